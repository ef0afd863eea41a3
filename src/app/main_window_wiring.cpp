// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window_wiring.h"

#include "app/startup_sequence.h"
#include "handlers/commands/analysis_commands.h"
#include "handlers/commands/clipboard_import.h"
#include "handlers/commands/difference_navigation.h"
#include "handlers/commands/har_import.h"
#include "handlers/commands/item_editor.h"
#include "handlers/commands/list_menu.h"
#include "handlers/commands/parse_input_box.h"
#include "handlers/commands/value_marks.h"
#include "handlers/commands/value_report_handlers.h"
#include "handlers/commands/value_view_decoding.h"
#include "handlers/commands/value_view_handlers.h"
#include "handlers/profiles/item_search.h"
#include "handlers/profiles/match_switches.h"
#include "handlers/profiles/profile_selection.h"
#include "handlers/window_behaviour/compact_mode.h"
#include "handlers/window_behaviour/focus_expansion.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// The input boxes' lambdas capture the window by reference; startMainWindow keeps it on the heap,
// so that address holds after the pointer is handed to the caller.
void connectHandlers(MainWindow& window) {
    // Each box reparses only its own side when its text changes.
    window.编辑框1->textChanged = [&window] { parseInputBox(window, Side::One); };
    window.编辑框2->textChanged = [&window] { parseInputBox(window, Side::Two); };
    connectProfileHandlers(window);
    connectMatchSwitches(window);
    connectItemSearch(window);
    connectAnalysisCommands(window);
    connectValueReportHandlers(window);
    connectFocusExpansion(window);
    connectCompactMode(window);
    connectListMenu(window);
    connectValueViewHandlers(window);
    connectValueMarks(window);
    connectValueViewDecoding(window);
    connectItemEditor(window);
    connectClipboardImport(window);
    connectHarDrops(window);
    // Last: F3 is taken before the keys the lists' other handlers set.
    connectDifferenceNavigation(window);
}

}  // namespace

std::unique_ptr<MainWindow> startMainWindow(SettingsFile settings) {
    auto window = std::make_unique<MainWindow>(std::move(settings));
    // Handlers are connected before the start-up sequence, which restores the profile, switches
    // and placeholders and shows the window with them already in place.
    connectHandlers(*window);
    // May wait in the thank-you dialog's own loop before the main window shows, when the start
    // count is due.
    runStartupSequence(*window);
    return window;
}

}  // namespace varimonde
