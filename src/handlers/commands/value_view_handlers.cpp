// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/value_view_handlers.h"

#include "windows/main_window.h"
#include "windows/value_window_placement.h"

namespace varimonde {

namespace {

constexpr int kActivateAgainMilliseconds = 100;

}  // namespace

void connectValueViewHandlers(MainWindow& window) {
    ValueViewWindow& view = *window.valueView;
    ReportList& values = *window.超级列表框值对比3;
    view.shown = [&window] { placeValueView(window, ViewPlacement::Shown); };
    values.doubleClicked = [&window, &view, &values] {
        // The double click reports the current item as side 1's row change does.
        if (window.超级列表框对比1->currentRowChanged) window.超级列表框对比1->currentRowChanged();
        if (values.rowCount() == 0) return;
        // Back from the taskbar, the view is placed and filled as at any show.
        if (view.isMinimized()) view.hide();
        bringToFront(view);
        // The click's release still goes to the main window, and a window manager may give it
        // the focus back: the view asks again once the click is over.
        runLater(&view, kActivateAgainMilliseconds, [&view] { bringToFront(view); });
    };
    values.events.keyPressed = [&view, &values](const KeyPress& key) {
        if (key.key == kKeyEscape) view.hide();
        // Enter on a row opens the view as a double click does: the keyboard's way to it.
        if (key.key != kKeyEnter || values.currentRow() < 0) return true;
        values.doubleClicked();
        return false;
    };
    window.按钮2->clicked = [&view] {
        if (view.isVisible())
            view.hide();
        else
            bringToFront(view);
    };
    window.编辑框5->textChanged = [&window, &view] {
        if (!view.isVisible()) return;
        // A report of the same item writes the same text again: the reader keeps their place.
        std::string text = window.编辑框5->text();
        if (text == view.编辑框1->text()) return;
        view.编辑框1->setText(text);
        putCaretAtEnd(*view.编辑框1);
    };
}

}  // namespace varimonde
