// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/window_behaviour/compact_mode.h"

#include "core/text/gbk_literal.h"
#include "windows/main_window.h"
#include "windows/main_window_layout.h"

namespace varimonde {

namespace {

void setLeft(QWidget& control, int left) {
    control.move(left, control.y());
}

// Each places the controls of the normal window for the other layout, starting from their places
// in the normal window's present layout, and returns the normal window's outer size in that layout.
QSize unfold(MainWindow& window) {
    const QSize outer(832, 590);
    window.按钮3->setCaption(">");
    window.按钮4->hide();
    window.图片框1->show();
    setLeft(*window.图片框1, 7);
    setLeft(*window.图片框2, 197);
    window.分隔条1->resize(outer.width() - 2 * window.分隔条1->x(), window.分隔条1->height());
    setLeft(*window.超级列表框值对比3, window.图片框2->x() + window.超级列表框对比1->x());
    setLeft(*window.编辑框5, window.超级列表框值对比3->x());
    window.settings().writeSetting(SettingKey::Compact, switchValue(false));
    return outer;
}

QSize fold(MainWindow& window, int normalOuterHeight) {
    const QSize outer(642, normalOuterHeight);
    window.按钮3->setCaption("<");
    window.按钮4->show();
    // Over the side headings it overlaps, so that its caption reads and it takes the clicks.
    window.按钮4->raise();
    window.图片框1->hide();
    setLeft(*window.图片框1, -window.图片框1->width());
    setLeft(*window.图片框2, 7);
    window.分隔条1->resize(outer.width() - 2 * window.分隔条1->x(), window.分隔条1->height());
    setLeft(*window.超级列表框值对比3, window.分隔条1->x());
    setLeft(*window.编辑框5, window.分隔条1->x());
    window.settings().writeSetting(SettingKey::Compact, switchValue(true));
    return outer;
}

QSize placeForOtherLayout(MainWindow& window, int normalOuterHeight) {
    const QSize outer = window.按钮3->caption() != ">" ? unfold(window) : fold(window, normalOuterHeight);
    setLeft(*window.编辑框6, window.编辑框5->x());
    return outer;
}

// The other layout is made from the present one at its recorded size: on a work area smaller than
// that (an 800 x 600 screen) the controls are scaled down, and the new layout made from them would
// be scaled down a second time. Before any layout is recorded (a compact start) the controls are
// at their design places.
QSize placeForOtherLayoutAtRecordedSize(MainWindow& window) {
    ProgramState& state = window.state();
    const bool recorded = !state.layoutRatios.empty() && state.recordedHeight > 0;
    if (recorded) placeLayout(window.layoutControls(), state.layoutRatios, state.recordedWidth, state.recordedHeight);
    const QSize outer = placeForOtherLayout(window, recorded ? state.recordedHeight : window.outerHeight());
    recordLayoutAt(window, outer);
    return outer;
}

// A maximised window stays maximised: a Wayland compositor drops a client that resizes a window it
// has configured maximised, and a window manager asked to restore and maximise again in one moment
// may leave the window restored. The new layout is made at the normal size, without showing it, and
// scaled up to the maximised one; the normal window takes its new size once it is restored.
void toggleCompactMaximised(MainWindow& window) {
    ProgramState& state = window.state();
    state.guards.layoutSuspended = true;
    const QSize outer = placeForOtherLayoutAtRecordedSize(window);
    state.guards.layoutSuspended = false;
    state.normalSizeAfterRestore = outer;
    handleMainWindowResized(window);
}

}  // namespace

void toggleCompact(MainWindow& window) {
    if (window.isMaximized() || window.isFullScreen()) {
        toggleCompactMaximised(window);
        return;
    }
    ProgramState& state = window.state();
    state.guards.layoutSuspended = true;
    // The smallest size is the recorded one; the compact width is below it until recorded again.
    window.setMinimumSize(0, 0);
    const QSize outer = placeForOtherLayoutAtRecordedSize(window);
    // A work area smaller than the layout's own size gives the window less, and the layout is
    // scaled down to it.
    const QSize fitting = boundedByWorkArea(window, outer);
    window.setOuterSize(fitting.width(), fitting.height());
    state.guards.layoutSuspended = false;
    handleMainWindowResized(window);
}

void connectCompactMode(MainWindow& window) {
    window.按钮3->clicked = [&window] { toggleCompact(window); };
}

}  // namespace varimonde
