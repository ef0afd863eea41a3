// A multi-line edit box holding a GBK text with CR LF line breaks.
//
// Every program write of the text, even of the same text, raises the text-changed
// callback exactly once, synchronously, as a user edit does; the program relies on that
// to re-parse a side by writing its text back. A write of the text the box already holds
// changes nothing else (caret and view stay). Offsets and counts are GBK bytes; the GBK
// text is kept until the box's text changes, so reading it again costs nothing.
//
// Re-wrapping a text of megabytes to a new width takes a good part of a second, so a box
// holding such a text re-wraps once a burst of width changes (a drag on the window's edge)
// has ended, not on every step; meanwhile it keeps its lines as they were.
#pragma once

#include <QColor>
#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <string_view>

#include "ui/toolkit/control_events.h"
#include "ui/toolkit/window_services.h"

namespace varimonde {

class EditBox : public QPlainTextEdit {
  public:
    explicit EditBox(QWidget* parent = nullptr);
    ~EditBox() override;

    std::string text() const;
    void setText(std::string_view gbk);
    void appendText(std::string_view gbk);
    bool isEmpty() const { return document()->isEmpty(); }

    // -1 as start puts the caret at the end; -1 as count selects everything from start.
    long selectionStart() const;
    long selectionLength() const;
    void setSelection(long start, long count);
    void selectWholeText() { setSelection(0, -1); }
    void scrollToTop();
    void scrollToBottom();

    void setColors(const QColor& background, const QColor& text);

    std::function<void()> textChanged;
    std::function<void()> mouseReleased;
    std::function<void()> mouseMoved;
    ControlEvents events;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rewrapToWidth();
    CoalescedAction deferredRewrap_;
    void raiseTextChanged();
    bool programWrite_ = false;
    mutable std::string cachedText_;
    mutable bool cacheValid_ = false;
};

}  // namespace varimonde
