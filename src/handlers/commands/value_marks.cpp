// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/value_marks.h"

#include <string>

#include "core/diff/value_difference.h"
#include "toolkit/text_marks.h"
#include "windows/main_window.h"
#include "windows/value_windows.h"

namespace varimonde {

namespace {

// Marks `runs` of `value` in a box whose text begins with the item line of `name` and `value`;
// a box holding anything else (a note, an edited line) is left unmarked.
void markLine(EditBox& box, const std::string& valueSeparator, std::string_view name, std::string_view value,
              const std::vector<MarkedRun>& runs, const std::vector<std::size_t>& gaps) {
    const std::string line = std::string(name) + valueSeparator + std::string(value);
    if (box.text().compare(0, line.size(), line) != 0) {
        setTextMarks(box, {});
        return;
    }
    setTextMarks(box, runs, static_cast<long>(name.size() + valueSeparator.size()), gaps);
}

void copyMarksToView(MainWindow& window) {
    EditBox& view = *window.valueView->编辑框1;
    if (view.text() == window.编辑框5->text())
        setTextMarks(view, textMarks(*window.编辑框5), 0, gapMarks(*window.编辑框5));
    else
        setTextMarks(view, {});
}

}  // namespace

void markValueBoxes(MainWindow& window, std::string_view name1, std::string_view value1, std::string_view name2,
                    std::string_view value2) {
    const ValueMarks marks = markValueDifference(value1, value2);
    const std::string& separator = window.state().profile.valueSeparator;
    markLine(*window.编辑框5, separator, name1, value1, marks.side1, marks.gaps1);
    markLine(*window.编辑框6, separator, name2, value2, marks.side2, marks.gaps2);
    copyMarksToView(window);
}

void connectValueMarks(MainWindow& window) {
    ValueViewWindow& view = *window.valueView;
    std::function<void()> placed = view.shown;
    view.shown = [&window, placed] {
        if (placed) placed();
        copyMarksToView(window);
    };
}

}  // namespace varimonde
