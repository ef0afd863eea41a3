#include "ui/toolkit/edit_box.h"

#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

#include "ui/toolkit/qt_text.h"

namespace varimonde {

namespace {

// Texts up to this many characters re-wrap at once on every width change.
constexpr int kLiveRewrapCharacters = 100000;
constexpr int kRewrapQuietMilliseconds = 150;

}  // namespace

EditBox::EditBox(QWidget* parent)
    : QPlainTextEdit(parent), deferredRewrap_(kRewrapQuietMilliseconds, [this] { rewrapToWidth(); }) {
    setTabChangesFocus(true);
    // Word-boundary wrapping is quadratic on the long unbroken values this program shows.
    setWordWrapMode(QTextOption::WrapAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        cacheValid_ = false;
        if (!programWrite_) raiseTextChanged();
    });
}

EditBox::~EditBox() {
    deferredRewrap_.cancel();
}

void EditBox::resizeEvent(QResizeEvent* event) {
    const bool widthChanged = event->oldSize().width() != event->size().width();
    if (widthChanged && document()->characterCount() > kLiveRewrapCharacters) {
        deferredRewrap_.request();
        return;
    }
    QPlainTextEdit::resizeEvent(event);
}

void EditBox::rewrapToWidth() {
    // An old size of no width tells the box that its width changed.
    QResizeEvent resized(size(), QSize());
    QPlainTextEdit::resizeEvent(&resized);
}

std::string EditBox::text() const {
    if (!cacheValid_) {
        cachedText_ = boxTextFromQt(toPlainText());
        cacheValid_ = true;
    }
    return cachedText_;
}

void EditBox::setText(std::string_view gbk) {
    // The same text again (a side re-parsed by writing its text back) leaves the document as it
    // is: rebuilding and laying out a text of megabytes would cost far more than the parse.
    if (cacheValid_ && gbk == cachedText_) {
        raiseTextChanged();
        return;
    }
    programWrite_ = true;
    setPlainText(boxTextToQt(gbk));
    programWrite_ = false;
    raiseTextChanged();
}

void EditBox::appendText(std::string_view gbk) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    programWrite_ = true;
    cursor.insertText(boxTextToQt(gbk));
    programWrite_ = false;
    raiseTextChanged();
}

void EditBox::raiseTextChanged() {
    if (textChanged) textChanged();
}

long EditBox::selectionStart() const {
    return byteOffsetOf(toPlainText(), textCursor().selectionStart());
}

long EditBox::selectionLength() const {
    const QTextCursor cursor = textCursor();
    const QString plain = toPlainText();
    return byteOffsetOf(plain, cursor.selectionEnd()) - byteOffsetOf(plain, cursor.selectionStart());
}

void EditBox::scrollToTop() {
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void EditBox::scrollToBottom() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void EditBox::setSelection(long start, long count) {
    const QString plain = toPlainText();
    const int end = static_cast<int>(plain.size());
    const int from = start < 0 ? end : positionOfByteOffset(plain, start);
    const int to = count < 0 ? end : positionOfByteOffset(plain, byteOffsetOf(plain, from) + count);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void EditBox::setColors(const QColor& background, const QColor& text) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    setPalette(palette);
}

void EditBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (events.gotFocus && changesFocus(*event)) events.gotFocus();
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (events.lostFocus && changesFocus(*event)) events.lostFocus();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (events.keyPressed && !events.keyPressed(keyPressFrom(*event))) return;
    // Tab moves the focus on, as everywhere on the desktop; Ctrl+Tab still types a tab.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        insertPlainText("\t");
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (mouseReleased) mouseReleased();
}

void EditBox::mouseMoveEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseMoveEvent(event);
    if (mouseMoved) mouseMoved();
}

}  // namespace varimonde
