// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser of a HAR file's entry: the entries listed (number, method, URL, status, start
// time) under a filter box that narrows the list as the user types, and whether the entry's
// request or its response is taken. Enter, a double click on a row or "确定" takes the current
// row; Esc or "取消" takes nothing. The chooser only lists and filters: what the chosen entry
// fills is the caller's.
#pragma once

#include <QDialog>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/import/har_file.h"
#include "toolkit/report_list.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varimonde {

struct HarChoice {
    std::size_t entry = 0;  // from 0, in the file's order
    bool response = false;
};

class HarEntryChooser : public QDialog {
  public:
    // `title` and `note` (GBK): the window title and the line above the list.
    HarEntryChooser(QWidget* owner, std::string_view title, std::string_view note,
                    const std::vector<HarEntry>& entries);

    // Shows the chooser modally over its owner.
    std::optional<HarChoice> choose();

    QLineEdit* filterBox;
    // How many entries the filter leaves of how many.
    QLabel* countLine;
    ReportList* entryList;
    QRadioButton* requestButton;
    QRadioButton* responseButton;
    QPushButton* okButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyFilter();
    void fitColumns();
    void takeCurrentRow();

    const std::vector<HarEntry>& entries_;
    std::vector<std::size_t> shownEntries_;  // the entry of each row
    std::optional<HarChoice> choice_;
};

}  // namespace varimonde
