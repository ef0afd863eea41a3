// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the window system to report a top-level window at a size asked for. A window
// manager takes a resize and a maximise from the same window in its own order: asked to
// maximise while a resize is still pending, it may maximise the frame and leave the window's
// own idea of its size at the old one. A handler that resizes and then maximises waits here in
// between.
#pragma once

#include <QSize>

class QWidget;

namespace varimonde {

// Lets pending window events run until the X server reports `window`'s client area at `size`
// (in the window's own pixels), or `milliseconds` pass. Off X (offscreen, Wayland) there is no
// such report to wait for, and it returns at once. True when the report came.
bool waitForReportedSize(QWidget& window, QSize size, int milliseconds = 1000);

}  // namespace varimonde
