// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/window_behaviour/compact_mode.h"

#include "core/text/gbk_literal.h"
#include "toolkit/window_system_reports.h"
#include "windows/main_window.h"
#include "windows/main_window_layout.h"

namespace varimonde {

namespace {

void setLeft(QWidget& control, int left) {
    control.move(left, control.y());
}

void unfold(MainWindow& window) {
    window.按钮3->setCaption(">");
    window.按钮4->hide();
    window.图片框1->show();
    setLeft(*window.图片框1, 7);
    setLeft(*window.图片框2, 197);
    window.setOuterSize(832, 590);
    window.分隔条1->resize(window.outerWidth() - 2 * window.分隔条1->x(), window.分隔条1->height());
    setLeft(*window.超级列表框值对比3, window.图片框2->x() + window.超级列表框对比1->x());
    setLeft(*window.编辑框5, window.超级列表框值对比3->x());
    window.settings().writeSetting(SettingKey::Compact, switchValue(false));
}

void fold(MainWindow& window) {
    window.按钮3->setCaption("<");
    window.按钮4->show();
    // Over the side headings it overlaps, so that its caption reads and it takes the clicks.
    window.按钮4->raise();
    window.图片框1->hide();
    setLeft(*window.图片框1, -window.图片框1->width());
    setLeft(*window.图片框2, 7);
    window.setOuterSize(642, window.outerHeight());
    window.分隔条1->resize(window.outerWidth() - 2 * window.分隔条1->x(), window.分隔条1->height());
    setLeft(*window.超级列表框值对比3, window.分隔条1->x());
    setLeft(*window.编辑框5, window.分隔条1->x());
    window.settings().writeSetting(SettingKey::Compact, switchValue(true));
}

}  // namespace

void toggleCompact(MainWindow& window) {
    ProgramState& state = window.state();
    state.layoutRatios.clear();
    state.guards.layoutSuspended = true;
    // The smallest size is the recorded one; the compact width is below it until recorded again.
    window.setMinimumSize(0, 0);
    if (window.按钮3->caption() != ">")
        unfold(window);
    else
        fold(window);
    setLeft(*window.编辑框6, window.编辑框5->x());
    state.guards.layoutSuspended = false;
    recordLayout(window);
}

void connectCompactMode(MainWindow& window) {
    window.按钮3->clicked = [&window] {
        if (!window.isMaximized()) {
            toggleCompact(window);
            return;
        }
        // Toggled at the normal size, then maximised again: the new layout is scaled up. A
        // window manager restores the window in its own time; the toggle must not measure
        // the maximised window.
        RedrawSuspension suspension(&window);
        window.showNormal();
        waitForWindowManager([&window] {
            const QMargins normalFrame = window.state().normalFrame;
            return !window.isMaximized() && (normalFrame.isNull() || frameMarginsOf(window) == normalFrame);
        });
        // The size the layout was recorded at, which Qt's own idea of the normal size (taken
        // with the maximised frame) may miss by the frame.
        const ProgramState& state = window.state();
        window.setOuterSize(state.recordedWidth, state.recordedHeight);
        // Sizes passed through on the way may have placed the controls last.
        checkLayoutSize(window);
        const QSize before = window.size();
        toggleCompact(window);
        // Maximised over a resize the window manager has not carried out yet, the window can
        // stay at the old size inside a maximised frame.
        if (window.size() != before) waitForReportedSize(window, window.size());
        window.showMaximized();
    };
}

}  // namespace varimonde
