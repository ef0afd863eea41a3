// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/value_windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/text/gbk_literal.h"
#include "toolkit/fixed_size_window.h"
#include "toolkit/qt_text.h"
#include "toolkit/window_services.h"
#include "windows/control_placement.h"

namespace varimonde {

// The 513×479 size set here is the one ValueViewWindow later freezes with keepSizeFixed(size());
// the owner's font is copied so the window's controls match the main window's.
DetailWindow::DetailWindow(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags) {
    setFont(owner->font());
    resize(513, 479);
}

void DetailWindow::closeEvent(QCloseEvent* event) {
    // The window lives as long as the program: a close only hides it.
    event->ignore();
    // Ignoring the event keeps the widget from closing, and hide() then takes it off screen, so
    // the next show finds the same controls and text.
    hide();
}

// Esc goes through close(), so it takes the same path as the close box: closeEvent ignores it and
// hides. Any other key goes on to QWidget's handler.
void DetailWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DetailWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised; only shows
    // the program asks for run the callback, and only if one is set.
    if (!event->spontaneous() && shown) shown();
}

void DetailWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move or resize may be the first moment the window manager's frame is known, so it is noted
    // each time.
    noteFrame();
}

void DetailWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    noteFrame();
}

void DetailWindow::noteFrame() {
    const QMargins frame = frameMarginsOf(*this);
    // Null margins, as for a window not yet framed, never overwrite a frame already seen, so
    // lastFrameOr keeps returning the last real one.
    if (!frame.isNull()) lastFrame_ = frame;
}

ValueViewWindow::ValueViewWindow(QWidget* owner)
    : DetailWindow(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    // A fixed size: the window manager offers neither resizing nor maximising.
    keepSizeFixed(*this, size());
    setWindowTitle(toQString(u8"Cookies[值]详细内容对比    快捷键:Esc返回"_gbk));
    编辑框1 = place<EditBox>(this, 0, 0, 460, 408);
    按钮2 = placeWithCaption<Button>(this, 588, 388, 18, 18, u8"小"_gbk);
    按钮2->clicked = [this] { hide(); };
    编辑框2 = place<EditBox>(this, 0, 0, 460, 408);
    编辑框2->setReadOnly(true);
    编辑框2->hide();
    选择框1 = placeWithCaption<CheckBox>(this, 480, 388, 100, 18, u8"解码视图"_gbk);
    // Ctrl+A selects the whole text; the handler returns true for every key, Ctrl+A or not.
    编辑框1->events.keyPressed = [this](const KeyPress& key) {
        if (key.key == kKeyA && key.modifiers == kCtrl) 编辑框1->selectWholeText();
        return true;
    };
}

ValueEditWindow::ValueEditWindow(QWidget* owner) : DetailWindow(owner, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(toQString(u8"Cookies[值]详细内容对比"_gbk));
    图片框1 = place<PictureBox>(this, 0, 0, 486, 459);
    编辑框1 = place<EditBox>(图片框1, 4, 21, 460, 408);
    透明标签1 = placeWithCaption<Label>(图片框1, 6, 438, 459, 12, u8"透明标签"_gbk);
    // Only the picture box and the label are filtered; presses in the edit box reach it
    // unfiltered, so they still place the caret and select text.
    图片框1->installEventFilter(this);
    透明标签1->installEventFilter(this);
}

bool ValueEditWindow::eventFilter(QObject* watched, QEvent* event) {
    // Without a title bar the window is dragged by its body.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Any other button is passed on unhandled.
        if (press->button() != Qt::LeftButton) return false;
        dragging_ = true;
        // The cursor's offset from the frame's top-left corner, kept for the drag: with the frame
        // at (100,200) and a press at (130,215), the offset is (30,15), and a move to (400,300)
        // puts the frame at (370,285).
        dragOffset_ = press->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    if (event->type() == QEvent::MouseMove && dragging_) {
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        return true;
    }
    // The release ends the drag, but it is not consumed.
    if (event->type() == QEvent::MouseButtonRelease) dragging_ = false;
    return QWidget::eventFilter(watched, event);
}

}  // namespace varimonde
