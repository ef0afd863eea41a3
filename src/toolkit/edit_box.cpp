// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit_box.h"

#include <QAbstractUndoItem>
#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>
#include <optional>
#include <utility>

#include "toolkit/qt_text.h"
#include "toolkit/shown_part.h"

namespace varimonde {

namespace {

// A GBK text as it reads back from a box. A text of ASCII characters with every line break CR
// LF reads back as it is, which spares converting megabytes twice.
std::string boxRoundTrip(std::string_view gbk) {
    // Each byte is checked until the first one that breaks the rule: every byte below 0x80, every
    // CR followed by LF and every LF preceded by CR. For example "a\r\nb" stays plain, while
    // "a\nb" fails at its LF and is converted.
    bool plain = true;
    for (std::size_t i = 0; i < gbk.size() && plain; ++i) {
        const char c = gbk[i];
        plain = static_cast<unsigned char>(c) < 0x80 && (c != '\r' || (i + 1 < gbk.size() && gbk[i + 1] == '\n')) &&
                (c != '\n' || (i > 0 && gbk[i - 1] == '\r'));
    }
    // A text that is not plain goes through the same conversion to Qt and back as the shown part,
    // so the tail holds the bytes the document would give back had it held them.
    return plain ? std::string(gbk) : boxTextFromQt(boxTextToQt(gbk));
}

QString groupedNumber(std::size_t number) {
    // The locale adds digit groups, so that 1234567 reads "1,234,567" in the note.
    return QLocale(QLocale::Chinese, QLocale::China).toString(static_cast<qulonglong>(number));
}

}  // namespace

// One undo step's change of the hidden tail, joined to the document's edit of the same step.
class EditBox::TailChange : public QAbstractUndoItem {
  public:
    // Both tails are held by shared pointer, so an undo step keeps a tail alive after the box has
    // moved on to another.
    TailChange(EditBox& box, SharedText before, SharedText after)
        : box_(box), before_(std::move(before)), after_(std::move(after)) {}
    // Only the tail is swapped here; the document's own change in the same edit block is undone by
    // Qt beside it.
    void undo() override { box_.setHiddenTail(before_); }
    void redo() override { box_.setHiddenTail(after_); }

  private:
    EditBox& box_;
    SharedText before_;
    SharedText after_;
};

// Qt's textChanged is turned into the box's callback here, except during program writes, which
// raise the callback themselves once the tail is set too.
EditBox::EditBox(QWidget* parent) : QPlainTextEdit(parent) {
    // Plain Tab moves the focus; keyPressEvent lets Ctrl+Tab type a tab instead.
    setTabChangesFocus(true);
    // Word-boundary wrapping is quadratic on the long unbroken values this program shows.
    setWordWrapMode(QTextOption::WrapAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Any change of the document makes the cached GBK stale and drops the gap marks, as the
        // next text does.
        cacheValid_ = false;
        gapMarks_.clear();
        // Program writes raise the callback themselves after the tail is in place, so it comes
        // exactly once and sees the whole new text.
        if (!programWrite_) raiseTextChanged();
    });
    // The note is a child label that stays hidden until part of the text is hidden; it fills its
    // background so the colour set by setColors shows.
    tailNote_ = new QLabel(this);
    tailNote_->setAutoFillBackground(true);
    tailNote_->setToolTip(QStringLiteral("文本过长,只显示开头部分;全选、复制、剪切、粘贴覆盖和输入仍作用于全文"));
    tailNote_->hide();
    // An edit adds an undo step before the document reports the change; an undo or redo does
    // not, so only edits take the hidden tail along with a selection.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { userEditPending_ = true; });
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { dropTailWithSelection(from, removed, added); });
    // The selection is recorded on every change, because by the time contentsChange arrives the
    // edit has already collapsed it.
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { trackSelection(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { trackSelection(); });
}

EditBox::~EditBox() = default;

void EditBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // The note sits in the bottom margin under the viewport, so it is placed again whenever the
    // viewport's geometry changes.
    placeTailNote();
}

// One empty tail shared by every box without a tail; sharedText compares against it by pointer.
const EditBox::SharedText& EditBox::noText() {
    static const SharedText empty = tailOf({});
    return empty;
}

EditBox::SharedText EditBox::tailOf(std::string bytes) {
    // A fresh tail starts at byte 0 of its own owner.
    return std::make_shared<HiddenTail>(HiddenTail{std::make_shared<const std::string>(std::move(bytes)), 0});
}

bool EditBox::holdsText(std::string_view gbk) const {
    // A stale cache answers false, so setText then rebuilds even an equal text; the size check
    // avoids comparing megabytes of text whose lengths differ.
    if (!cacheValid_ || gbk.size() != cachedShownText_.size() + tail().size()) return false;
    return gbk.substr(0, cachedShownText_.size()) == cachedShownText_ && gbk.substr(cachedShownText_.size()) == tail();
}

const std::string& EditBox::shownText() const {
    // The conversion runs once per document change; the textChanged handler clears cacheValid_.
    if (!cacheValid_) {
        cachedShownText_ = boxTextFromQt(toPlainText());
        cacheValid_ = true;
    }
    return cachedShownText_;
}

std::string EditBox::text() const {
    // Reserving both sizes first makes the concatenation a single allocation.
    std::string whole;
    whole.reserve(shownText().size() + tail().size());
    return whole.append(shownText()).append(tail());
}

std::shared_ptr<const std::string> EditBox::sharedText() const {
    const std::string& shown = shownText();
    HiddenTail& hidden = *hiddenTail_;
    // The owner already is the whole text when its bytes before the tail equal the shown text:
    // shown "ab" with a tail {owner "abcd", from 2} hands out the owner without a copy.
    if (hidden.from == shown.size() && std::string_view(*hidden.owner).substr(0, hidden.from) == shown)
        return hidden.owner;
    auto whole = std::make_shared<const std::string>(text());
    // The tail's bytes stay as they are; the old owner goes once no undo step holds it either.
    if (hiddenTail_ != noText()) hidden = {whole, shown.size()};
    return whole;
}

void EditBox::setGapMarks(std::vector<int> positions) {
    gapMarks_ = std::move(positions);
    // Only the viewport is repainted; the document and its layout stay as they are.
    viewport()->update();
}

void EditBox::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (gapMarks_.empty()) return;
    QPainter painter(viewport());
    // Wider than the caret and in the selection's colour, so that it is not taken for the caret.
    const QColor colour = palette().color(QPalette::Highlight);
    // characterCount counts the final paragraph separator, so the last position a cursor can take
    // is one less.
    const int end = document()->characterCount() - 1;
    for (const int position : gapMarks_) {
        QTextCursor at(document());
        // Positions outside the text are drawn at its nearest end rather than skipped.
        at.setPosition(std::clamp(position, 0, std::max(0, end)));
        const QRect place = cursorRect(at);
        // Only marks inside the area being repainted are drawn.
        if (!place.intersects(event->rect())) continue;
        // Three pixels wide, centred on the caret's x position.
        painter.fillRect(QRect(place.left() - 1, place.top(), 3, place.height()), colour);
    }
}

void EditBox::setText(std::string_view gbk) {
    // The same text again (a side re-parsed by writing its text back) leaves the document as it
    // is: rebuilding and laying out a text of megabytes would cost far more than the parse.
    if (holdsText(gbk)) {
        raiseTextChanged();
        return;
    }
    // The split point in bytes between the part the document shows and the tail.
    const std::size_t shownBytes = shownBytesOf(gbk, kShownCharacters);
    programWrite_ = true;
    // The tail is set before the document, and programWrite_ keeps the document's own change from
    // raising the callback; setPlainText also clears the undo stack, so no old tail step survives.
    setHiddenTail(tailOf(boxRoundTrip(gbk.substr(shownBytes))));
    setPlainText(boxTextToQt(gbk.substr(0, shownBytes)));
    programWrite_ = false;
    // Called after the document is filled, since the note counts the document's characters.
    updateTailNote();
    raiseTextChanged();
}

void EditBox::replaceText(std::string_view gbk) {
    if (holdsText(gbk)) {
        raiseTextChanged();
        return;
    }
    const std::size_t shownBytes = shownBytesOf(gbk, kShownCharacters);
    // changingTail_ keeps dropTailWithSelection from dropping the new tail while the whole
    // document is replaced.
    changingTail_ = true;
    programWrite_ = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // The tail first, as a paste over the whole text does: one undo brings back both.
    auto* change = new TailChange(*this, hiddenTail_, tailOf(boxRoundTrip(gbk.substr(shownBytes))));
    // The new tail takes effect now; appending the item to the open edit block puts it in the same
    // undo step as the insert.
    change->redo();
    cursor.select(QTextCursor::Document);
    cursor.insertText(boxTextToQt(gbk.substr(0, shownBytes)));
    document()->appendUndoItem(change);
    cursor.endEditBlock();
    programWrite_ = false;
    changingTail_ = false;
    // The undo-step flag set by this program edit is cleared, so the next contents change is not
    // taken for the user's edit.
    userEditPending_ = false;
    updateTailNote();
    raiseTextChanged();
}

void EditBox::appendText(std::string_view gbk) {
    if (showsPartOnly()) {
        // While part of the text is hidden, appended text goes only into the tail: the document
        // and its layout stay as they are, and the old tail is copied into the new one.
        setHiddenTail(tailOf(std::string(tail()) + boxRoundTrip(gbk)));
        raiseTextChanged();
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The document's change raises no callback of its own; the call below raises it once.
    programWrite_ = true;
    cursor.insertText(boxTextToQt(gbk));
    programWrite_ = false;
    raiseTextChanged();
}

void EditBox::raiseTextChanged() {
    if (textChanged) textChanged();
}

long EditBox::selectionStart() const {
    // The cursor's character position is converted to a GBK byte offset in the shown text.
    return byteOffsetOf(toPlainText(), textCursor().selectionStart());
}

long EditBox::selectionLength() const {
    const QTextCursor cursor = textCursor();
    const QString plain = toPlainText();
    // A selection reaching the end of the shown part counts the whole tail: with shown "ab", a
    // 10-byte tail and "b" selected, the length is 1 + 10 = 11.
    const long tailBytes = selectionTakesTail() ? static_cast<long>(tail().size()) : 0;
    return byteOffsetOf(plain, cursor.selectionEnd()) - byteOffsetOf(plain, cursor.selectionStart()) + tailBytes;
}

bool EditBox::selectionTakesTail() const {
    const QTextCursor cursor = textCursor();
    // The selection must be non-empty and end at the last position of the shown text, and some
    // text must be hidden.
    return showsPartOnly() && cursor.hasSelection() && cursor.selectionEnd() >= document()->characterCount() - 1;
}

void EditBox::trackSelection() {
    const QTextCursor cursor = textCursor();
    // Stored for dropTailWithSelection, which needs the selection as it was before the edit.
    selectionReachedEnd_ = cursor.hasSelection() && cursor.selectionEnd() >= document()->characterCount() - 1;
}

void EditBox::dropTailWithSelection(int from, int removed, int added) {
    // The flag is taken on every change, so an undo or redo that follows never counts as an edit.
    const bool userEdit = std::exchange(userEditPending_, false);
    updateTailNote();
    // The tail goes only with a user edit that removed characters while the selection reached the
    // end, and not while replaceText or a bounded paste sets the tail itself.
    if (!userEdit || changingTail_ || !showsPartOnly() || !selectionReachedEnd_ || removed == 0) return;
    // The document's end before the edit: shown 100 characters, 90..100 selected and "x" typed
    // give 91 + 10 - 1 = 100.
    const int oldShownEnd = document()->characterCount() - 1 + removed - added;
    // An edit that stopped short of the old end leaves the tail in place.
    if (from + removed < oldShownEnd) return;
    // Joined to the edit's own undo step, so one undo brings back the text and its tail.
    QTextCursor cursor(document());
    // joinPreviousEditBlock merges the tail change into the edit's own undo step.
    cursor.joinPreviousEditBlock();
    auto* change = new TailChange(*this, hiddenTail_, noText());
    change->redo();
    document()->appendUndoItem(change);
    cursor.endEditBlock();
    userEditPending_ = false;
}

void EditBox::setHiddenTail(SharedText hidden) {
    hiddenTail_ = std::move(hidden);
    // The tail's characters are counted only when it changes, so updating the note never rescans a
    // long tail.
    tailCharacters_ = boxCharacterCount(tail());
    updateTailNote();
}

void EditBox::updateTailNote() {
    const bool shown = showsPartOnly();
    if (shown) {
        // The count of shown characters excludes the document's final separator.
        const std::size_t shownCharacters = static_cast<std::size_t>(std::max(0, document()->characterCount() - 1));
        tailNote_->setText(QStringLiteral("只显示前 %1 字,全文 %2 字")
                               .arg(groupedNumber(shownCharacters), groupedNumber(shownCharacters + tailCharacters_)));
    }
    // The text above is refreshed on every call; the margin and placement change only when the
    // visibility does.
    if (shown == !tailNote_->isHidden()) return;
    tailNote_->setVisible(shown);
    placeTailNote();
}

void EditBox::placeTailNote() {
    // A hidden note gives its margin back to the text.
    const int height = tailNote_->isHidden() ? 0 : fontMetrics().height() + 2;
    setViewportMargins(0, 0, 0, height);
    const QRect view = viewport()->geometry();
    // The note fills the bottom margin just under the viewport, across its width.
    tailNote_->setGeometry(view.left(), view.bottom() + 1, view.width(), height);
}

QMimeData* EditBox::createMimeDataFromSelection() const {
    // Other selections use Qt's copy; a selection that takes the tail copies plain text only, the
    // shown selection followed by the whole tail.
    if (!selectionTakesTail()) return QPlainTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText() + boxTextToQt(tail()));
    return data;
}

void EditBox::insertFromMimeData(const QMimeData* source) {
    // Read-only boxes and data without text are left to Qt.
    if (isReadOnly() || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    // The pasted text and its copies end with this statement: the edit's text-changed then
    // parses the side without them.
    std::optional<BoundedEdit> edit = boundedEditFor(withBoxLineBreaks(source->text()));
    // Without a result the insert fits the document whole, and Qt pastes it as usual.
    if (!edit) return QPlainTextEdit::insertFromMimeData(source);
    applyBoundedEdit(std::move(*edit));
}

// The selection replaced by `inserted`, the document keeping at most the characters it shows:
// what follows them (the rest of the insert and of the shown text) goes before the hidden tail.
// None when the document can take the insert whole.
std::optional<EditBox::BoundedEdit> EditBox::boundedEditFor(QString inserted) const {
    const QTextCursor cursor = textCursor();
    const int shownEnd = document()->characterCount() - 1;
    // The document's length after the paste: 100 characters with 10 selected and 30 inserted give
    // 120.
    const qsizetype shownAfter = shownEnd - (cursor.selectionEnd() - cursor.selectionStart()) + inserted.size();
    if (shownAfter <= static_cast<qsizetype>(kShownCharacters)) return std::nullopt;
    // The range to replace runs from the selection's start to the document's end, since text after
    // the selection may be pushed into the tail.
    BoundedEdit edit{cursor.selectionStart(), shownEnd, {}, {}};
    QTextCursor rest(document());
    rest.setPosition(cursor.selectionEnd());
    rest.setPosition(shownEnd, QTextCursor::KeepAnchor);
    // What follows the selection's start after the paste: the inserted text, then the document's
    // text after the selection.
    const QString following = rest.hasSelection() ? inserted + rest.selection().toPlainText() : std::move(inserted);
    // The characters still free from the start up to the limit; 0 when the start is already past
    // it.
    const qsizetype room = std::max<qsizetype>(0, static_cast<qsizetype>(kShownCharacters) - edit.start);
    // As many units of `following` as the room takes are shown; the rest goes into the tail.
    const qsizetype shown = shownUnitsOf(following, room);
    edit.shownText = following.left(shown);
    // The tail is kept behind the text the document will show, so that the whole text is handed
    // out without a copy (sharedText).
    QTextCursor before(document());
    before.setPosition(edit.start, QTextCursor::KeepAnchor);
    // The owner begins with the GBK of everything the document will show, so tailStart is where
    // the tail's bytes begin.
    std::string whole = boxTextFromQt(before.selection().toPlainText() + edit.shownText);
    const std::size_t tailStart = whole.size();
    const QStringView tailPart = QStringView(following).mid(shown);
    // The old tail stays behind the new overflow unless the selection takes it, in which case it
    // is replaced.
    const std::string_view keptTail = selectionTakesTail() ? std::string_view() : tail();
    whole.reserve(tailStart + static_cast<std::size_t>(tailPart.size()) + keptTail.size());
    appendBoxTextFromQt(whole, tailPart);
    whole.append(keptTail);
    edit.tail =
        std::make_shared<HiddenTail>(HiddenTail{std::make_shared<const std::string>(std::move(whole)), tailStart});
    return edit;
}

void EditBox::applyBoundedEdit(BoundedEdit edit) {
    // changingTail_ stops dropTailWithSelection from dropping the tail this edit sets.
    changingTail_ = true;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // The tail first: the document's change raises text-changed, which reads the whole text.
    auto* change = new TailChange(*this, hiddenTail_, std::move(edit.tail));
    // The new tail is applied before the insert, whose text-changed reads the whole text.
    change->redo();
    cursor.setPosition(edit.start);
    cursor.setPosition(edit.end, QTextCursor::KeepAnchor);
    cursor.insertText(edit.shownText);
    // Appended inside the edit block, so one undo brings back both the document's text and the old
    // tail.
    document()->appendUndoItem(change);
    cursor.endEditBlock();
    changingTail_ = false;
    // The caret lands at the end of the inserted shown text.
    setTextCursor(cursor);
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
    // A negative start puts the selection at the end; otherwise the byte offset is turned into a
    // character position in the shown text.
    const int from = start < 0 ? end : positionOfByteOffset(plain, start);
    // The end is counted from the byte offset of the position actually reached, so `count` bytes
    // follow the start; a negative count runs to the end.
    const int to = count < 0 ? end : positionOfByteOffset(plain, byteOffsetOf(plain, from) + count);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // The view scrolls so the new caret is visible.
    ensureCursorVisible();
}

void EditBox::setColors(const QColor& background, const QColor& text) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    setPalette(palette);
    QPalette notePalette = tailNote_->palette();
    notePalette.setColor(QPalette::Window, background);
    // The note keeps the box's background with a grey text.
    notePalette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    tailNote_->setPalette(notePalette);
}

void EditBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // The callback runs only when changesFocus accepts the event.
    if (events.gotFocus && changesFocus(*event)) events.gotFocus();
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (events.lostFocus && changesFocus(*event)) events.lostFocus();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    // A keyPressed callback returning false swallows the key.
    if (events.keyPressed && !events.keyPressed(keyPressFrom(*event))) return;
    // The box's own shortcuts run before Qt's key bindings, so they take precedence over them.
    if (runsMenuCommand(*event)) return;
    // Tab moves the focus on, as everywhere on the desktop; Ctrl+Tab still types a tab.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        // Plain Tab reaches Qt's handling below, which moves the focus because tabChangesFocus is
        // set.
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

QAction* EditBox::addMenuCommand(std::string_view caption, const QKeySequence& shortcut, std::function<void()> run) {
    // The caption is GBK and is converted; the box owns the action.
    auto* command = new QAction(toQString(caption), this);
    command->setShortcut(shortcut);
    command->setShortcutVisibleInContextMenu(true);
    connect(command, &QAction::triggered, this, [run = std::move(run)] {
        // An empty function leaves the command doing nothing.
        if (run) run();
    });
    menuCommands_.push_back(command);
    return command;
}

bool EditBox::runsMenuCommand(const QKeyEvent& event) {
    const QKeySequence pressed(event.keyCombination());
    for (QAction* command : menuCommands_) {
        // The first enabled command with the pressed shortcut runs; a disabled one lets the key go
        // on to Qt.
        if (command->shortcut() != pressed || !command->isEnabled()) continue;
        command->trigger();
        return true;
    }
    return false;
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The box's own commands follow Qt's entries after a separator.
    if (!menuCommands_.empty()) menu->addSeparator();
    for (QAction* command : menuCommands_) menu->addAction(command);
    menu->popup(event->globalPos());
}

QString EditBox::takenFile(const QMimeData* data) const {
    if (!takesFile || !fileDropped || data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    // Only exactly one local file is taken; several files or a remote link fall back to a text
    // drop.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    return takesFile(path) ? path : QString();
}

void EditBox::dragEnterEvent(QDragEnterEvent* event) {
    if (takenFile(event->mimeData()).isEmpty()) return QPlainTextEdit::dragEnterEvent(event);
    // Accepting both the drag's entry and its moves shows the drop as possible.
    event->acceptProposedAction();
}

void EditBox::dragMoveEvent(QDragMoveEvent* event) {
    if (takenFile(event->mimeData()).isEmpty()) return QPlainTextEdit::dragMoveEvent(event);
    event->acceptProposedAction();
}

void EditBox::dropEvent(QDropEvent* event) {
    const QString path = takenFile(event->mimeData());
    if (path.isEmpty()) return QPlainTextEdit::dropEvent(event);
    event->acceptProposedAction();
    // The callback runs once the drop event has returned, so the drag source is not kept waiting.
    runAfterCurrentEvent(this, [this, path] { fileDropped(path); });
}

}  // namespace varimonde
