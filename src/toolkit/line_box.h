// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only box of text lines for results that can run to 200k lines (the item search's
// result box): it reads and writes like an edit box (a GBK text with CR LF line breaks, every
// write raising text-changed once, the text of the caret's line) but holds its text as one
// string with line offsets and shows only the lines in view, so writing 200k lines costs a
// few milliseconds where a text document needs most of a second.
//
// The caret is a whole line: a click puts it on the clicked line, Up and Down move it (Down
// on the last line keeps it there), and a write puts it on the first line, as an edit box
// puts its caret at the start. Ctrl+C and the context menu copy the caret's line or the
// whole text.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control_events.h"

namespace varimonde {

// The lines of a LineBox: one GBK text and where each line starts.
class LineModel : public QAbstractListModel {
  public:
    explicit LineModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::string_view line(int row) const;

  private:
    std::string text_;
    // One per line; an empty text is one empty line. 32 bits: the results shown stay far below 4 GiB.
    std::vector<std::uint32_t> lineStarts_;
};

class LineBox : public QListView {
  public:
    explicit LineBox(QWidget* parent = nullptr);

    std::string text() const { return model_->text(); }
    void setText(std::string_view gbk);
    // Taken by value: appended to an empty box, a result of tens of megabytes is moved in.
    void appendText(std::string gbk);
    bool isEmpty() const { return model_->text().empty(); }
    int lineCount() const { return model_->rowCount(); }
    int caretLine() const;
    std::string caretLineText() const;

    std::function<void()> textChanged;
    std::function<void()> leftPressed;  // after the caret has moved to the clicked line
    ControlEvents events;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void replaceText(std::string text);
    void putCaretOnFirstLine();
    void copyToClipboard(std::string_view gbk) const;

    LineModel* model_;
};

}  // namespace varimonde
