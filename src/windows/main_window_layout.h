// SPDX-License-Identifier: GPL-3.0-or-later
// Proportional layout of the main window.
//
// recordLayout measures every scaled control against the window's outer size; after a
// size change applyLayout places each control again at the same fractions, each product
// truncated toward zero. Controls inside a picture box are measured by their place in
// the box but divided by the window's size. A window frame that appears only after the
// recording (a window manager framing the mapped window) is left out of the scaling.
#pragma once

#include <QSize>

#include <vector>

#include "windows/program_state.h"

class QWidget;

namespace varimonde {

class MainWindow;

std::vector<LayoutRatio> measureLayout(const std::vector<QWidget*>& controls, int width, int height);
void placeLayout(const std::vector<QWidget*>& controls, const std::vector<LayoutRatio>& ratios, int width, int height);

// Also keeps the recorded size as the window's smallest.
void recordLayout(MainWindow& window);
// Records the controls' present places as the layout of a normal window of outer size
// `normalOuter` (frame as recorded before), which the window need not have: a layout changed
// while the window is maximised.
void recordLayoutAt(MainWindow& window, QSize normalOuter);
// `outer` made no larger than the work area of the window's screen.
QSize boundedByWorkArea(const MainWindow& window, QSize outer);
// On a work area smaller than the window (an 800 x 600 screen, a laptop at a large scale), the
// normal window shrinks to fit it, its layout scaled down as it is scaled up.
void fitOnScreen(MainWindow& window);
void centreOnScreen(MainWindow& window);
void applyLayout(MainWindow& window);

// Places the controls again and refits the list columns at once; the window state is stored
// under "窗口位置" once the burst of size changes has ended (writePendingWindowState).
void handleMainWindowResized(MainWindow& window);
// A window manager frames the window only once it is mapped, after start-up gave the design's
// outer size to the client area. The first frame of the normal window is given room in the
// client area: the outer size and every control's place stay. Later frames are not adopted.
void adoptWindowFrame(MainWindow& window);
// Adopts the frame once it is known, in the moments after the window is first shown.
void watchForWindowFrame(MainWindow& window);
void writePendingWindowState(MainWindow& window);
// Places the controls again when the outer size has changed since they were placed without a
// size change of the client area (a frame that changed on its own).
void checkLayoutSize(MainWindow& window);
void handleMainWindowMoved(MainWindow& window);

}  // namespace varimonde
