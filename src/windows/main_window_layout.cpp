// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_window_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "core/text/gbk_literal.h"
#include "windows/main_window.h"
#include "windows/value_window_placement.h"

namespace varimonde {

namespace {

int scaled(double fraction, int size) {
    return static_cast<int>(fraction * size);
}

// The frame counted in the recorded outer size. A window manager adds its frame only once the
// window is mapped, after start-up has recorded the layout; a frame that appears later must
// not stretch the controls, so the layout goes by the client size plus the recorded frame.
// That is the outer size whenever the frame has not changed since the recording.

QSize frameOf(const MainWindow& window) {
    return {window.outerWidth() - window.width(), window.outerHeight() - window.height()};
}

// Once the window manager has framed the window, Qt knows its frame in every state (a maximised
// window has a thinner one); until a normal window is framed the recorded frame stands in. A
// window started maximised is framed maximised first, and that frame is its own.
QSize layoutSizeOf(MainWindow& window, QSize clientSize) {
    const ProgramState& state = window.state();
    if (state.windowFramed || window.windowState() != Qt::WindowNoState) return clientSize + frameOf(window);
    return clientSize + QSize(state.recordedFrameWidth, state.recordedFrameHeight);
}

// The outer size of the normal window whose client area is `clientSize`.
QSize normalOuterSizeOf(MainWindow& window, QSize clientSize) {
    const ProgramState& state = window.state();
    return clientSize + QSize(state.recordedFrameWidth, state.recordedFrameHeight);
}

// The status bar is not scaled: it stays docked along the bottom edge.
void dockStatusBar(MainWindow& window) {
    constexpr int kHeight = 20;
    window.状态条1->setGeometry(0, window.height() - kHeight, window.width(), kHeight);
    window.状态条1->raise();
}

// Each list's columns depend on that list alone, so fitting list by list ends as fitting
// column 0 of all four, then column 1 of all four, then the value columns.
void fitListColumns(MainWindow& window) {
    window.超级列表框对比1->fitItemColumns();
    window.超级列表框对比2->fitItemColumns();
    window.超级列表框结果1->fitResultColumns();
    window.超级列表框结果2->fitResultColumns();
}

// A scaled control's width while the window has its normal size. Maximising moves a window
// before it resizes it on Windows, so the value columns of a maximised window were always
// taken from the list's normal width; Qt reports the move after the resize, when the list
// has already grown, and two columns of the grown width each would overflow the list.
int normalWidthOf(MainWindow& window, const QWidget& control) {
    const std::vector<QWidget*>& controls = window.layoutControls();
    const std::vector<LayoutRatio>& ratios = window.state().layoutRatios;
    const auto found = std::find(controls.begin(), controls.end(), &control);
    const auto index = static_cast<std::size_t>(found - controls.begin());
    if (index >= ratios.size()) return control.width();
    const QSize normalSize = window.normalGeometry().size();
    if (normalSize.width() <= 0) return control.width();
    const QSize pending = window.state().normalSizeAfterRestore;
    const int normalOuterWidth = pending.isValid() ? pending.width() : normalOuterSizeOf(window, normalSize).width();
    return scaled(ratios[index].width, normalOuterWidth);
}

// A layout made while the window was maximised is for a normal size the window has not had yet:
// the restored window takes it, once the window manager has given it its normal frame again.
void takeNormalSizeAfterRestore(MainWindow& window) {
    ProgramState& state = window.state();
    if (!state.normalSizeAfterRestore.isValid() || window.windowState() != Qt::WindowNoState) return;
    const QSize outer = std::exchange(state.normalSizeAfterRestore, QSize());
    runLater(&window, 0, [&window, outer] {
        ProgramState& state = window.state();
        if (window.windowState() != Qt::WindowNoState) {
            // Maximised again before the restore was carried out: the size waits for the next one.
            if (!state.normalSizeAfterRestore.isValid()) state.normalSizeAfterRestore = outer;
            return;
        }
        waitForWindowManager(
            [&window, &state] { return state.normalFrame.isNull() || window.frame() == state.normalFrame; });
        const QSize fitting = boundedByWorkArea(window, outer);
        if (window.windowState() == Qt::WindowNoState) window.setOuterSize(fitting.width(), fitting.height());
    });
}

// Below the size the layout was made for, texts overlap and are cut; but never more than the
// screen's work area, which a maximised window must fit (an 800 x 600 screen is smaller than the
// design).
void keepRecordedSizeAsMinimum(MainWindow& window) {
    const ProgramState& state = window.state();
    QSize smallest(state.recordedWidth, state.recordedHeight);
    const QRect workArea = workAreaOf(window);
    if (workArea.isValid()) smallest = smallest.boundedTo(workArea.size());
    window.setMinimumSize(std::max(0, smallest.width() - state.recordedFrameWidth),
                          std::max(0, smallest.height() - state.recordedFrameHeight));
}

}  // namespace

std::vector<LayoutRatio> measureLayout(const std::vector<QWidget*>& controls, int width, int height) {
    std::vector<LayoutRatio> ratios;
    if (width <= 0 || height <= 0) return ratios;
    ratios.reserve(controls.size());
    for (const QWidget* control : controls) {
        const QRect place = control->geometry();
        ratios.push_back({static_cast<double>(place.y()) / height, static_cast<double>(place.x()) / width,
                          static_cast<double>(place.height()) / height, static_cast<double>(place.width()) / width});
    }
    return ratios;
}

void placeLayout(const std::vector<QWidget*>& controls, const std::vector<LayoutRatio>& ratios, int width, int height) {
    for (std::size_t i = 0; i < controls.size() && i < ratios.size(); ++i) {
        const LayoutRatio& ratio = ratios[i];
        controls[i]->setGeometry(scaled(ratio.left, width), scaled(ratio.top, height), scaled(ratio.width, width),
                                 scaled(ratio.height, height));
    }
}

void recordLayout(MainWindow& window) {
    ProgramState& state = window.state();
    const QSize frame = frameOf(window);
    state.recordedFrameWidth = frame.width();
    state.recordedFrameHeight = frame.height();
    recordLayoutAt(window, {window.outerWidth(), window.outerHeight()});
}

void recordLayoutAt(MainWindow& window, QSize normalOuter) {
    ProgramState& state = window.state();
    state.layoutRatios = measureLayout(window.layoutControls(), normalOuter.width(), normalOuter.height());
    state.recordedWidth = normalOuter.width();
    state.recordedHeight = normalOuter.height();
    keepRecordedSizeAsMinimum(window);
}

QSize boundedByWorkArea(const MainWindow& window, QSize outer) {
    const QRect workArea = workAreaOf(window);
    return workArea.isValid() ? outer.boundedTo(workArea.size()) : outer;
}

void fitOnScreen(MainWindow& window) {
    if (window.windowState() != Qt::WindowNoState) return;
    const QSize outer(window.outerWidth(), window.outerHeight());
    const QSize fitting = boundedByWorkArea(window, outer);
    if (fitting == outer) return;
    window.setOuterSize(fitting.width(), fitting.height());
    applyLayout(window);
}

void centreOnScreen(MainWindow& window) {
    const QRect available = workAreaOf(window);
    if (!available.isValid()) return;
    moveOuterTo(window, {available.left() + (available.width() - window.outerWidth()) / 2,
                         available.top() + (available.height() - window.outerHeight()) / 2});
}

void adoptWindowFrame(MainWindow& window) {
    ProgramState& state = window.state();
    // Once only: later frame changes come and go with maximising and restoring, in steps that
    // the window manager may report in any order, and must never resize the window.
    if (state.windowFramed || !state.guards.rescaleOnSizeChange || window.windowState() != Qt::WindowNoState) return;
    // The state can change before the size: the frame read now may still be the maximised one.
    if (window.size() == state.maximisedClientSize) return;
    const QSize frame = frameOf(window);
    if (frame.width() < 0 || frame.height() < 0) return;
    if (frame == QSize(state.recordedFrameWidth, state.recordedFrameHeight)) return;
    const QSize outer = layoutSizeOf(window, window.size());
    state.recordedFrameWidth = frame.width();
    state.recordedFrameHeight = frame.height();
    state.normalFrame = window.frame();
    keepRecordedSizeAsMinimum(window);
    // Qt may not know the window's place yet when the frame arrives (it then reads 0,0), and a
    // resize would move the window there: the window is centred again, as it was placed, with
    // its real outer size.
    state.windowFramed = true;
    window.resize(outer - frame);
    centreOnScreen(window);
}

void watchForWindowFrame(MainWindow& window) {
    // Qt learns the frame when the window manager reparents the window, with no event to the
    // window itself; look for it a few times after the window is shown.
    constexpr int kLooks = 40;
    constexpr int kIntervalMilliseconds = 50;
    auto* timer = new QTimer(&window);
    timer->setInterval(kIntervalMilliseconds);
    QObject::connect(timer, &QTimer::timeout, &window, [&window, timer, looks = 0]() mutable {
        // A frame drawn unseen is there from the first show on, and never comes later.
        if (!window.state().frameUnseen && frameDrawnUnseen(window)) window.state().frameUnseen = true;
        adoptWindowFrame(window);
        const bool framed = window.state().recordedFrameWidth > 0 || window.state().recordedFrameHeight > 0;
        if (!framed && ++looks < kLooks) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

void applyLayout(MainWindow& window) {
    const QSize size = layoutSizeOf(window, window.size());
    placeLayout(window.layoutControls(), window.state().layoutRatios, size.width(), size.height());
    window.state().placedWidth = size.width();
    window.state().placedHeight = size.height();
}

void checkLayoutSize(MainWindow& window) {
    // A window started maximised is framed as a normal window only at its first restore, once
    // the window manager's steps have settled.
    adoptWindowFrame(window);
    const ProgramState& state = window.state();
    if (!state.guards.rescaleOnSizeChange || state.guards.layoutSuspended) return;
    if (layoutSizeOf(window, window.size()) == QSize(state.placedWidth, state.placedHeight)) return;
    handleMainWindowResized(window);
}

void handleMainWindowResized(MainWindow& window) {
    dockStatusBar(window);
    if (!window.state().guards.rescaleOnSizeChange) return;
    {
        RedrawSuspension suspension(&window);
        window.setFocus();
        if (!window.state().guards.layoutSuspended) applyLayout(window);
        if (window.valueEditor->isVisible()) layOutValueEditor(window);
        fitListColumns(window);
    }
    takeNormalSizeAfterRestore(window);
    // A minimised window writes nothing, so the state asked for last before it stays due.
    if (window.isMaximized()) {
        window.state().maximisedClientSize = window.size();
        window.pendingWindowState = "3";
    } else if (!window.isMinimized()) {
        window.pendingWindowState = "1";
    }
    if (!window.pendingWindowState.empty()) window.windowStateWrite.request();
    window.layoutCheck.request();
}

void writePendingWindowState(MainWindow& window) {
    if (window.pendingWindowState.empty()) return;
    window.settings().writeSetting(SettingKey::WindowState, window.pendingWindowState);
    window.pendingWindowState.clear();
}

void handleMainWindowMoved(MainWindow& window) {
    if (window.state().guards.rescaleOnSizeChange) window.layoutCheck.request();
    if (window.超级列表框值对比3->hasFocus()) window.setFocus();
    ReportList& values = *window.超级列表框值对比3;
    int width = 215;
    if (window.isMaximized()) {
        // Both value columns show: on a screen of 1280 pixels or less, the list's maximised width
        // has no room for two columns taken from its normal width.
        const int room = (values.viewport()->width() - values.columnWidthOf(0) - values.columnWidthOf(1)) / 2;
        width = std::min(static_cast<int>(normalWidthOf(window, values) / 1.4), std::max(room, 1));
    }
    values.setColumnWidthOf(2, width);
    values.setColumnWidthOf(3, width);
    // The view follows the window down and up; its left stays where it is.
    ValueViewWindow& view = *window.valueView;
    moveOuterTo(view, {outerRectOf(view).x(), window.outerTop() + 30});
}

}  // namespace varimonde
