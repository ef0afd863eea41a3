// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/value_view_decoding.h"

#include <functional>
#include <string>

#include "core/decode/encoded_value.h"
#include "windows/main_window.h"
#include "windows/value_windows.h"

namespace varimonde {

namespace {

// The current side 1 value as written: with the decode switch on, the lists show the decoded
// form in the value column and the written one beside it.
std::string writtenSide1Value(MainWindow& window) {
    const ReportList& side1 = *window.超级列表框对比1;
    const int row = side1.currentRow();
    if (row < 0) return {};
    return side1.cellText(row, window.选择框8->isChecked() ? column::kOtherForm : column::kValue);
}

void showDecodedView(MainWindow& window) {
    ValueViewWindow& view = *window.valueView;
    const bool decoded = view.选择框1->isChecked();
    if (decoded) {
        view.编辑框2->setGeometry(view.编辑框1->geometry());
        view.编辑框2->setText(readEncodedValue(writtenSide1Value(window)).text);
    }
    view.编辑框2->setVisible(decoded);
    view.编辑框1->setVisible(!decoded);
}

}  // namespace

void connectValueViewDecoding(MainWindow& window) {
    ValueViewWindow& view = *window.valueView;
    view.选择框1->clicked = [&window] { showDecodedView(window); };
    // A new report, or the view shown again, brings the decoded view up to date.
    std::function<void()> shown = view.shown;
    view.shown = [&window, shown] {
        if (shown) shown();
        showDecodedView(window);
    };
    std::function<void()> reported = window.编辑框5->textChanged;
    window.编辑框5->textChanged = [&window, reported] {
        if (reported) reported();
        if (window.valueView->isVisible() && window.valueView->选择框1->isChecked()) showDecodedView(window);
    };
}

}  // namespace varimonde
