// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting on a desktop platform (X11 or Wayland) while the window keeps answering: the event loop
// runs the whole time, so that the window system's replies reach the window.
#pragma once

#include <functional>

namespace varimonde::desktop {

// Runs the event loop until `done` holds or `milliseconds` pass; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000);
// Runs the event loop for a while, for the window manager and the window to finish a change.
void settleFor(int milliseconds = 300);

}  // namespace varimonde::desktop
