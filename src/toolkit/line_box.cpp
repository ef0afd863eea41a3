// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/line_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

#include "core/text/gbk_literal.h"
#include "toolkit/accessible_factory.h"
#include "toolkit/qt_text.h"
#include "toolkit/window_services.h"

namespace varimonde {

namespace {

// Room left of a line's text, and between two lines, as a list gives its items.
constexpr int kTextMargin = 3;
// Added to the font's height to give each line's height.
constexpr int kLineSpacing = 2;

// The box as a read-only text, which is what it shows.
class LineBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // Reported as editable text but read-only, with the text interface below.
    explicit LineBoxAccessible(LineBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        // The box holds many lines, so it is reported as multi-line.
        state.multiLine = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        // The Value text is the whole text; other kinds keep the widget's defaults.
        return kind == QAccessible::Value ? whole() : QAccessibleWidget::text(kind);
    }

    // Start and end count UTF-16 units of the whole text, not GBK bytes.
    QString text(int start, int end) const override { return whole().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(whole().size()); }
    // The caret sits at the start of its line: the GBK bytes before that line are converted and
    // their characters counted.
    int cursorPosition() const override {
        const LineText& lines = box()->lines();
        const std::size_t start = lines.lineStart(static_cast<std::size_t>(box()->caretLine()));
        return static_cast<int>(toQString(std::string_view(lines.text()).substr(0, start)).size());
    }
    // The box has no selection or character geometry to report, so these do nothing or report
    // none.
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    LineBox* box() const { return static_cast<LineBox*>(widget()); }
    // The whole text, converted once per text the box holds.
    const QString& whole() const {
        // The text is converted again only when the box's text has a new revision; the initial
        // revision of -1 makes the first call convert.
        const LineText& lines = box()->lines();
        if (wholeRevision_ != lines.revision()) {
            whole_ = toQString(lines.text());
            wholeRevision_ = lines.revision();
        }
        return whole_;
    }

    mutable QString whole_;
    mutable std::size_t wholeRevision_ = static_cast<std::size_t>(-1);
};

}  // namespace

// The vertical scroll bar counts lines, not pixels, hence a single step of 1.
LineBox::LineBox(QWidget* parent) : QAbstractScrollArea(parent) {
    installAccessibleFactory<LineBox, LineBoxAccessible>();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBars();
}

void LineBox::setText(std::string_view gbk) {
    replaceText(std::string(gbk));
}

void LineBox::appendText(std::string gbk) {
    // Appending rebuilds and replaces the whole text, which also resets the caret and the scroll
    // position and raises textChanged.
    if (lines_.text().empty()) return replaceText(std::move(gbk));
    std::string text;
    text.reserve(lines_.text().size() + gbk.size());
    text.append(lines_.text()).append(gbk);
    replaceText(std::move(text));
}

void LineBox::replaceText(std::string text) {
    lines_.assign(std::move(text));
    caret_ = 0;
    chosen_ = false;
    // widest_ restarts at 0, so the horizontal range grows again from the new text's lines.
    widest_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    // Raised for every text set, even when it is the same text.
    if (textChanged) textChanged();
}

void LineBox::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

int LineBox::lineHeight() const {
    return fontMetrics().height() + kLineSpacing;
}

std::size_t LineBox::visibleLines() const {
    // At least one line, even when the viewport is shorter than a line.
    return static_cast<std::size_t>(std::max(1, viewport()->height() / lineHeight()));
}

std::size_t LineBox::topLine() const {
    // The vertical scroll bar's value is the index of the top line.
    return static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
}

QRect LineBox::lineRect(int line) const {
    // Lines are at least as wide as the viewport, or as the widest line measured so far plus both
    // margins.
    const int width = std::max(viewport()->width(), widest_ + 2 * kTextMargin);
    const int y = (line - static_cast<int>(topLine())) * lineHeight();
    // x follows the horizontal scroll; y is counted from the top line, so lines above it get
    // negative y.
    return {-horizontalScrollBar()->value(), y, width, lineHeight()};
}

std::size_t LineBox::lineUnder(int y) const {
    // A negative y counts as the top line; the result can be past the last line, which moveCaret
    // clamps.
    return topLine() + static_cast<std::size_t>(std::max(0, y) / lineHeight());
}

void LineBox::updateScrollBars() {
    // Changing a range can scroll, which comes back here: the first call does the work.
    if (fitting_) return;
    fitting_ = true;
    const std::size_t count = lines_.lineCount();
    const std::size_t shown = visibleLines();
    QScrollBar& vertical = *verticalScrollBar();
    vertical.setPageStep(static_cast<int>(shown));
    // 50 lines with 20 shown give a range of 0 to 30.
    vertical.setRange(0, static_cast<int>(count > shown ? count - shown : 0));
    // Measuring every line of a large result would cost more than writing it: the horizontal
    // range grows to each wider line as it comes into view.
    const QFontMetrics metrics(font());
    // One more line than fits, for the line cut off at the bottom.
    const std::size_t end = std::min(count, topLine() + shown + 1);
    for (std::size_t line = topLine(); line < end; ++line)
        widest_ = std::max(widest_, metrics.horizontalAdvance(toQString(lines_.line(line))));
    QScrollBar& horizontal = *horizontalScrollBar();
    horizontal.setSingleStep(std::max(1, metrics.averageCharWidth() * 2));
    horizontal.setPageStep(viewport()->width());
    // The range lets the widest line's right margin scroll into view.
    horizontal.setRange(0, std::max(0, widest_ + 2 * kTextMargin - viewport()->width()));
    fitting_ = false;
}

void LineBox::moveCaret(std::size_t line) {
    // Lines past the last one land on the last line; chosen_ makes the highlight show.
    caret_ = std::min(line, lines_.lineCount() - 1);
    chosen_ = true;
    showCaret();
    viewport()->update();
}

void LineBox::showCaret() {
    const std::size_t top = topLine();
    const std::size_t shown = visibleLines();
    // The view scrolls only as far as needed: a caret above the top becomes the top line, one
    // below the view becomes the bottom line.
    if (caret_ < top)
        verticalScrollBar()->setValue(static_cast<int>(caret_));
    else if (caret_ >= top + shown)
        verticalScrollBar()->setValue(static_cast<int>(caret_ + 1 - shown));
}

void LineBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // An inactive window draws with the inactive colours.
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const std::size_t end = std::min(lines_.lineCount(), topLine() + visibleLines() + 1);
    for (std::size_t line = topLine(); line < end; ++line) {
        const QRect rect = lineRect(static_cast<int>(line));
        const bool highlighted = chosen_ && line == caret_;
        if (highlighted) painter.fillRect(rect, palette().brush(group, QPalette::Highlight));
        painter.setPen(palette().color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(rect.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         toQString(lines_.line(line)));
        // The focus frame goes around the caret line while the box has focus, even when no line is
        // chosen.
        if (line != caret_ || !hasFocus()) continue;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect;
        focus.backgroundColor = palette().color(group, highlighted ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void LineBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The contents are drawn from the scroll values rather than moved by pixels, so a scroll repaints
// everything and measures the lines coming into view.
void LineBox::scrollContentsBy(int, int) {
    updateScrollBars();
    viewport()->update();
}

void LineBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    if (events.gotFocus && changesFocus(*event)) events.gotFocus();
}

void LineBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    if (events.lostFocus && changesFocus(*event)) events.lostFocus();
}

void LineBox::keyPressEvent(QKeyEvent* event) {
    if (events.keyPressed && !events.keyPressed(keyPressFrom(*event))) return;
    // The standard Copy key copies the caret's line only.
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard(caretLineText());
        return;
    }
    const std::size_t last = lines_.lineCount() - 1;
    // A page moves one line less than is shown, keeping one line in view, and at least one line.
    const std::size_t page = std::max<std::size_t>(1, visibleLines() - 1);
    switch (event->key()) {
        case Qt::Key_Up:
            return moveCaret(caret_ > 0 ? caret_ - 1 : 0);
        case Qt::Key_Down:
            return moveCaret(std::min(caret_ + 1, last));
        case Qt::Key_PageUp:
            return moveCaret(caret_ > page ? caret_ - page : 0);
        case Qt::Key_PageDown:
            return moveCaret(std::min(caret_ + page, last));
        case Qt::Key_Home:
            return moveCaret(0);
        case Qt::Key_End:
            return moveCaret(last);
        case Qt::Key_Left:
            // Left and Right scroll horizontally, since the box has no caret within a line.
            return horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Right:
            return horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void LineBox::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // Other buttons go to the scroll area's handling.
    if (button != Qt::LeftButton && button != Qt::RightButton) return QAbstractScrollArea::mousePressEvent(event);
    const int y = event->position().toPoint().y();
    // Below the last line a left click puts the caret on the last line, as in an edit box; a
    // right click there leaves it for the menu.
    const std::size_t line = lineUnder(y);
    if (button == Qt::LeftButton || line < lines_.lineCount()) moveCaret(line);
    // leftPressed comes after the caret has moved, so it sees the line clicked.
    if (button == Qt::LeftButton && leftPressed) leftPressed();
}

void LineBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the left button held moves the caret with the pointer; other moves go to the
    // scroll area.
    if ((event->buttons() & Qt::LeftButton) == 0) return QAbstractScrollArea::mouseMoveEvent(event);
    moveCaret(lineUnder(event->position().toPoint().y()));
}

void LineBox::contextMenuEvent(QContextMenuEvent* event) {
    // exec runs the menu modally, so the menu can live on the stack.
    QMenu menu(this);
    // The captions are GBK literals and are converted for Qt.
    menu.addAction(toQString(u8"复制此行"_gbk), this, [this] { copyToClipboard(caretLineText()); });
    menu.addAction(toQString(u8"复制全部"_gbk), this, [this] { copyToClipboard(text()); });
    menu.exec(event->globalPos());
}

void LineBox::copyToClipboard(std::string_view gbk) const {
    // The text is handed over as GBK to the window services' clipboard.
    setClipboardText(gbk);
}

}  // namespace varimonde
