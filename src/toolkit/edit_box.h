// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-line edit box holding a GBK text with CR LF line breaks.
//
// Every program write of the text, even of the same text, raises the text-changed
// callback exactly once, synchronously, as a user edit does; the program relies on that
// to re-parse a side by writing its text back. A write of the text the box already holds
// changes nothing else (caret and view stay). Offsets and counts are GBK bytes; the GBK
// text is kept until the box's text changes, so reading it again costs nothing.
//
// A text longer than a box shows at once (see shown_part.h) is cut: the document holds its
// opening part and the box keeps the rest, the hidden tail, beside it; a note under the text
// states the full size. The box's text is always the whole text. A selection that is not empty
// and reaches the end of the shown part takes the hidden tail along: it is copied with it, and
// typing, pasting over, cutting or deleting it replaces the tail too, as one undo step. A
// paste that would make the shown part too long moves its overflow into the tail.
//
// The context menu is Qt's own (its entries and their translated texts) with the box's own
// commands after them; a command's shortcut shows in the menu and runs it while the box has the
// focus. A file dropped on the box goes to `fileDropped` when `takesFile` accepts it, once the
// drop has ended (the drag source is not kept waiting for what the file starts); any other drop
// inserts its text as usual.
#pragma once

#include <QColor>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control_events.h"
#include "toolkit/window_services.h"

namespace varimonde {

class EditBox : public QPlainTextEdit {
    // Its own type to Qt, so that finding a window's edit boxes finds no other text edit.
    Q_OBJECT

  public:
    explicit EditBox(QWidget* parent = nullptr);
    ~EditBox() override;

    std::string text() const;
    // The whole text, shared rather than copied where the box can: a reader that keeps it (a
    // parse whose rows point into it) costs no second copy of a long text. The box itself goes on
    // holding its hidden tail inside the string handed out, so both hold one copy between them.
    std::shared_ptr<const std::string> sharedText() const;
    void setText(std::string_view gbk);
    // As setText, as one edit on the box's undo stack: for a program write that replaces what the
    // user had in the box (an import), which Ctrl+Z then brings back.
    void replaceText(std::string_view gbk);
    // As setText of the box's own text (text-changed raised, nothing else changed), without
    // reading the text: a text of megabytes is neither copied nor compared.
    void rewriteText() { raiseTextChanged(); }
    void appendText(std::string_view gbk);
    bool isEmpty() const { return document()->isEmpty() && tail().empty(); }
    // Whether part of the text is hidden behind the note (the text is longer than a box shows).
    bool showsPartOnly() const { return !tail().empty(); }

    // -1 as start puts the caret at the end; -1 as count selects everything from start.
    long selectionStart() const;
    long selectionLength() const;
    void setSelection(long start, long count);
    void selectWholeText() { setSelection(0, -1); }
    void scrollToTop();
    void scrollToBottom();

    void setColors(const QColor& background, const QColor& text);

    // Adds a command of the box's own to its context menu (GBK caption).
    QAction* addMenuCommand(std::string_view caption, const QKeySequence& shortcut, std::function<void()> run);

    std::function<void()> textChanged;
    std::function<void()> mouseReleased;
    std::function<void()> mouseMoved;
    // Whether a dropped local file (its path) is for `fileDropped` rather than a text drop.
    std::function<bool(const QString&)> takesFile;
    std::function<void(const QString&)> fileDropped;
    ControlEvents events;
    // Thin marks between characters (positions in the box's text, in characters): where the
    // other side has characters this text lacks. Drawn over the text like the marks of runs,
    // and gone with the next text.
    void setGapMarks(std::vector<int> positions);
    const std::vector<int>& gapMarks() const { return gapMarks_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool runsMenuCommand(const QKeyEvent& event);
    // The dropped local file that `fileDropped` takes, or an empty path.
    QString takenFile(const QMimeData* data) const;
    std::vector<QAction*> menuCommands_;
    class TailChange;
    // The hidden tail: the bytes of `owner` from `from` on. Once the whole text has been read
    // the owner holds the shown part before the tail, and is handed out as the whole text.
    struct HiddenTail {
        std::shared_ptr<const std::string> owner;
        std::size_t from = 0;
        std::string_view bytes() const { return std::string_view(*owner).substr(from); }
    };
    // A tail is shared by the box and the undo steps that bring it back; its owner may be
    // replaced by one holding the same bytes, which every sharer then sees.
    using SharedText = std::shared_ptr<HiddenTail>;
    static const SharedText& noText();
    static SharedText tailOf(std::string bytes);
    std::string_view tail() const { return hiddenTail_->bytes(); }
    const std::string& shownText() const;
    bool holdsText(std::string_view gbk) const;

    void trackSelection();
    void dropTailWithSelection(int from, int removed, int added);
    void setHiddenTail(SharedText hidden);
    void updateTailNote();
    struct BoundedEdit {
        int start = 0;  // the document's range to replace
        int end = 0;
        QString shownText;
        SharedText tail;
    };
    std::optional<BoundedEdit> boundedEditFor(QString inserted) const;
    void applyBoundedEdit(BoundedEdit edit);
    void placeTailNote();
    bool selectionTakesTail() const;

    SharedText hiddenTail_ = noText();  // GBK, CR LF: the text after the shown part
    std::size_t tailCharacters_ = 0;
    QLabel* tailNote_ = nullptr;
    std::vector<int> gapMarks_;
    bool selectionReachedEnd_ = false;  // before the edit under way
    bool userEditPending_ = false;      // a new undo step: an edit, not an undo or redo
    bool changingTail_ = false;
    void raiseTextChanged();
    bool programWrite_ = false;
    mutable std::string cachedShownText_;  // GBK of the document
    mutable bool cacheValid_ = false;
};

}  // namespace varimonde
