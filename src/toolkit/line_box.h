// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only box of text lines for results that can run to two million lines (the item search's
// result box): it reads and writes like an edit box (a GBK text with CR LF line breaks, every
// write raising text-changed once, the text of the caret's line) but holds its text as one string
// and draws only the lines in view, so writing two million lines costs a few milliseconds and no
// per-line memory beyond a sparse index (LineText).
//
// The caret is a whole line: a click puts it on the clicked line (below the last line, on the
// last), Up, Down, Page Up, Page Down, Home and End move it, and a write puts it on the first line,
// as an edit box puts its caret at the start. A line is highlighted once the user has chosen it.
// Ctrl+C and the context menu copy the caret's line or the whole text. The vertical scroll bar
// moves by lines; the horizontal one reaches the widest line drawn so far. Assistive tools read
// the box as a read-only text.
#pragma once

#include <QAbstractScrollArea>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/control_events.h"
#include "toolkit/line_text.h"

namespace varimonde {

class LineBox : public QAbstractScrollArea {
    // Its own type to Qt, so that finding a window's line boxes finds no other scroll area.
    Q_OBJECT

  public:
    explicit LineBox(QWidget* parent = nullptr);

    std::string text() const { return lines_.text(); }
    const LineText& lines() const { return lines_; }
    void setText(std::string_view gbk);
    // Taken by value: appended to an empty box, a result of tens of megabytes is moved in.
    void appendText(std::string gbk);
    bool isEmpty() const { return lines_.text().empty(); }
    int lineCount() const { return static_cast<int>(lines_.lineCount()); }
    int caretLine() const { return static_cast<int>(caret_); }
    std::string caretLineText() const { return std::string(lines_.line(caret_)); }
    void scrollToTop();
    // Where a line is drawn, in the viewport's coordinates (outside it when scrolled away).
    QRect lineRect(int line) const;

    std::function<void()> textChanged;
    std::function<void()> leftPressed;  // after the caret has moved to the clicked line
    ControlEvents events;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void replaceText(std::string text);
    int lineHeight() const;
    // Whole lines the viewport shows (at least one).
    std::size_t visibleLines() const;
    std::size_t topLine() const;
    // The line under a viewport position, past the last line below it.
    std::size_t lineUnder(int y) const;
    void moveCaret(std::size_t line);
    void showCaret();
    // Fits the scroll bars to the lines and to the widest line in view.
    void updateScrollBars();
    void copyToClipboard(std::string_view gbk) const;

    LineText lines_;
    std::size_t caret_ = 0;
    bool chosen_ = false;   // the user has put the caret on a line: it is highlighted
    int widest_ = 0;        // the widest line measured since the last write, in pixels
    bool fitting_ = false;  // updateScrollBars is under way
};

}  // namespace varimonde
