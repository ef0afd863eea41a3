#include "app/main_window_wiring.h"

#include "commands/analysis_commands.h"
#include "commands/difference_navigation.h"
#include "commands/item_editor.h"
#include "commands/list_menu.h"
#include "commands/parse_side.h"
#include "commands/value_marks.h"
#include "commands/value_report_handlers.h"
#include "commands/value_view_decoding.h"
#include "commands/value_view_handlers.h"
#include "profiles/item_search.h"
#include "profiles/match_switches.h"
#include "profiles/profile_selection.h"
#include "profiles/startup_sequence.h"
#include "ui/main_window.h"
#include "window_behaviour/compact_mode.h"
#include "window_behaviour/focus_expansion.h"

namespace varimonde {

namespace {

void connectHandlers(MainWindow& window) {
    window.编辑框1->textChanged = [&window] { parseSide(window, Side::One); };
    window.编辑框2->textChanged = [&window] { parseSide(window, Side::Two); };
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
    // Last: F3 is taken before the keys the lists' other handlers set.
    connectDifferenceNavigation(window);
}

}  // namespace

std::unique_ptr<MainWindow> startMainWindow(SettingsFile settings) {
    auto window = std::make_unique<MainWindow>(std::move(settings));
    connectHandlers(*window);
    runStartupSequence(*window);
    return window;
}

}  // namespace varimonde
