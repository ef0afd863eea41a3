// SPDX-License-Identifier: GPL-3.0-or-later
// The application layer's one meeting point: it creates the main window, connects every
// control event to its handler in the subsystem folders, and runs the start-up sequence.
// The window itself only creates and places its controls.
#pragma once

#include <memory>

#include "settings/settings_file.h"

namespace varimonde {

class MainWindow;

// The main window with all its handlers, started against `settings` and shown.
std::unique_ptr<MainWindow> startMainWindow(SettingsFile settings);

}  // namespace varimonde
