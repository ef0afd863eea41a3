/*
 * Ties the value view window to the value list, 按钮2 and 编辑框5. The view is placed when shown, and a
 * double click runs side 1's row-change handler before showing the view if the list has rows.
 * Escape hides the view, the button toggles it, and 编辑框5's text is copied into it while it is
 * visible.
 */
#include "commands/value_view_handlers.h"

#include "ui/main_window.h"
#include "ui/value_window_placement.h"

namespace varimonde {

void connectValueViewHandlers(MainWindow& window) {
    ValueViewWindow& view = *window.valueView;
    ReportList& values = *window.超级列表框值对比3;
    view.shown = [&window] { placeValueView(window, ViewPlacement::Shown); };
    values.doubleClicked = [&window, &view, &values] {
        // The double click reports the current item as side 1's row change does.
        if (window.超级列表框对比1->currentRowChanged) window.超级列表框对比1->currentRowChanged();
        if (values.rowCount() > 0) view.show();
    };
    values.events.keyPressed = [&view](const KeyPress& key) {
        if (key.key == kKeyEscape) view.hide();
        return true;
    };
    window.按钮2->clicked = [&view] { view.setVisible(!view.isVisible()); };
    window.编辑框5->textChanged = [&window, &view] {
        if (view.isVisible()) view.编辑框1->setText(window.编辑框5->text());
    };
}

}  // namespace varimonde
