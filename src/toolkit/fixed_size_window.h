// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window of fixed size (its smallest size is its largest, so window managers and
// Wayland compositors that draw the frame offer neither resizing nor maximising) that still
// survives a maximise. Where the compositor draws no frame (Weston, GNOME), Qt draws the title bar
// itself, with a maximise button on every window; a compositor drops a client whose window keeps
// another size than the maximised or full-screen size it configured. So while the window system
// holds the window maximised or full screen its size is free, and it is fixed again, at the size
// it had, once the window is back to normal.
#pragma once

#include <QSize>

class QWidget;

namespace varimonde {

// Fixes `window`'s size at `size`, and keeps it fixed outside a maximised or full-screen state.
void keepSizeFixed(QWidget& window, QSize size);

// True while the window system holds `window` maximised or full screen: its size is the window
// system's to set, and a program's resize would contradict it.
bool sizeHeldByWindowSystem(const QWidget& window);

}  // namespace varimonde
