// SPDX-License-Identifier: GPL-3.0-or-later
// What the X server reports of a top-level window that Qt does not pass on to the widget:
// - that the window manager has carried out a size asked for. It takes a resize and a maximise
//   from the same window in its own order: asked to maximise while a resize is still pending,
//   it may maximise the frame and leave the window's own idea of its size at the old one. A
//   handler that resizes and then maximises waits for the report in between.
// - that one of the window's properties changed, its frame among them: a window manager may
//   change the frame after the window's last resize, and no widget event follows.
#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace varimonde {

// Lets pending window events run until the X server reports `window`'s client area at `size`
// (in the window's own pixels), or `milliseconds` pass. True when the report came, and at once off
// X (offscreen, Wayland) or for a hidden window, where there is no such report to wait for.
bool waitForReportedSize(QWidget& window, QSize size, int milliseconds = 1000);

// Runs `action`, after the event, each time the X server reports a property of the shown
// `window` changed, for as long as `window` lives. Off X nothing is watched.
void watchPropertyChanges(QWidget& window, std::function<void()> action);

}  // namespace varimonde
