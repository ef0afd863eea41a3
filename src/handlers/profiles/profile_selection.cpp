// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/profiles/profile_selection.h"

#include <QColor>
#include <QTextDocument>

#include "core/items/parse_items.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "handlers/commands/focus_tags.h"
#include "handlers/commands/parse_input_box.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// Custom, and any value not listed in the switch, falls through to 选择框9.
CheckBox* profileCheckBox(MainWindow& window, AnalysisProfile profile) {
    switch (profile) {
        case AnalysisProfile::Cookies:
            return window.选择框3;
        case AnalysisProfile::Http:
            return window.选择框4;
        case AnalysisProfile::Query:
            return window.选择框6;
        case AnalysisProfile::Custom:
            break;
    }
    return window.选择框9;
}

// Makes the four boxes act as one choice: only the box mapped to the profile stays checked.
// Clicking an already checked box leaves it checked, because the click handler reselects the
// profile.
void checkOnly(MainWindow& window, AnalysisProfile profile) {
    for (CheckBox* box : {window.选择框3, window.选择框4, window.选择框6, window.选择框9})
        box->setChecked(box == profileCheckBox(window, profile));
}

// Profile word, captions, labels, menu texts and column titles.
void relabel(MainWindow& window, const ProfileLabels& labels) {
    // This stored word is what the input boxes' focus handlers compare with a box's text to spot a
    // placeholder. It therefore changes along with the captions.
    window.state().profile.profileWord = labels.profileWord;
    window.按钮1->setCaption(u8"分析"_gbk + labels.profileWord);
    window.按钮4->setCaption(u8"分析"_gbk + labels.profileWord);
    window.透明标签1->setCaption(labels.sideHeading1);
    window.透明标签2->setCaption(labels.sideHeading2);
    window.透明标签7->setCaption(u8"[1号2号中值不同的项](双击浏览)"_gbk);
    window.透明标签8->setCaption(labels.valueHeading);
    PopupMenu::setCaption(window.listMenuItem(ListMenuItem::CopySide1), labels.copySide1Menu);
    PopupMenu::setCaption(window.listMenuItem(ListMenuItem::CopySide2), labels.copySide2Menu);
    window.超级列表框对比1->setColumnTitle(column::kName, labels.sideNameColumn);
    window.超级列表框对比2->setColumnTitle(column::kName, labels.sideNameColumn);
    window.超级列表框结果1->setColumnTitle(column::kName, labels.missingColumn);
    window.超级列表框结果2->setColumnTitle(column::kName, labels.missingColumn);
    window.超级列表框值对比3->setColumnTitle(column::kName, labels.differsColumn);
}

void colourSeparatorBoxes(MainWindow& window, const QColor& background, const QColor& text) {
    window.编辑框行分隔6->setColors(background, text);
    window.编辑框值分隔7->setColors(background, text);
}

void reparseShownSides(MainWindow& window) {
    if (window.isVisible()) reparseSides(window);
}

// Steps run in this order: store the profile, set both separator boxes and the parsing separators,
// show 选择框8 if the profile asks for it, then relabel. Placeholders are replaced before reparsing,
// so the parse already uses the new separators. Black text on white marks a built-in profile.
void selectBuiltInProfile(MainWindow& window, AnalysisProfile profile) {
    const ProfileLabels& labels = labelsOf(profile);
    window.settings().writeSetting(SettingKey::Profile, profileCode(profile));
    window.编辑框行分隔6->setText(labels.rowBoxText);
    window.编辑框值分隔7->setText(labels.valueBoxText);
    window.state().profile.rowSeparator = separatorFromDisplay(labels.rowBoxText);
    window.state().profile.valueSeparator = separatorFromDisplay(labels.valueBoxText);
    window.选择框8->setVisible(labels.showDecodeSwitch);
    checkOnly(window, profile);
    relabel(window, labels);
    for (Side side : {Side::One, Side::Two}) {
        EditBox& box = window.inputBox(side);
        // Only a box still showing a placeholder (it contains the marker text) gets the new one;
        // user data stays. Going from Http to Query with box 1 on its placeholder and box 2
        // holding data changes box 1 only.
        if (containsText(*box.sharedText(), u8"请填入"_gbk)) box.setText(placeholderText(labels.profileWord, side));
    }
    reparseShownSides(window);
    colourSeparatorBoxes(window, QColor(255, 255, 255), QColor(0, 0, 0));
}

// A stored custom separator: empty falls back to the key's default.
std::string storedBoxText(MainWindow& window, SettingKey key) {
    std::string stored = window.settings().readSetting(key);
    return stored.empty() ? std::string(definitionOf(key).defaultValue) : stored;
}

// Unlike a built-in profile, this always clears both inputs and restores the separators last
// stored under their keys. It also always shows 选择framework8 and sets the number column title to
// "-".
void selectCustomProfile(MainWindow& window) {
    const ProfileLabels& labels = labelsOf(AnalysisProfile::Custom);
    // Both input texts are discarded; these writes are still parsed under the previous profile.
    window.编辑框1->setText(u8"请填入自定义数据"_gbk);
    window.编辑框2->setText(u8"请填入自定义数据"_gbk);
    window.settings().writeSetting(SettingKey::Profile, profileCode(AnalysisProfile::Custom));
    const std::string rowText = storedBoxText(window, SettingKey::RowSeparator);
    const std::string valueText = storedBoxText(window, SettingKey::ValueSeparator);
    window.编辑框行分隔6->setText(rowText);
    window.state().profile.rowSeparator = separatorFromDisplay(rowText);
    window.编辑框值分隔7->setText(valueText);
    window.state().profile.valueSeparator = separatorFromDisplay(valueText);
    window.选择框8->setVisible(true);
    checkOnly(window, AnalysisProfile::Custom);
    relabel(window, labels);
    for (Side side : {Side::One, Side::Two}) {
        window.inputBox(side).setText(placeholderText(labels.profileWord, side));
        // Only this path sets the number column title. relabel sets the name column alone.
        window.sideList(side).setColumnTitle(column::kNumber, "-");
    }
    reparseShownSides(window);
    // White text on black sets the custom separator boxes apart from the black-on-white of
    // built-in profiles.
    colourSeparatorBoxes(window, QColor(0, 0, 0), QColor(255, 255, 255));
}

// The edit handling shared by both separator boxes; an emptied box means the key's default.
void separatorBoxEdited(MainWindow& window, EditBox& box, std::string& separator, SettingKey key) {
    // A box holding nothing but a line break becomes the display word for a line break.
    if (box.text() == "\r\n") box.setText(u8"换行"_gbk);
    // Pending events run first, so the text read next includes any change they make.
    runPendingEvents();
    const std::string text = box.text();
    // Line breaks typed within other text are removed: "a\r\nb" becomes "ab".
    if (containsText(text, "\r\n")) box.setText(replaceAll(text, "\r\n", ""));
    const std::string now = box.text();
    // The display text is what gets stored, and the parsing separator is derived from it. An empty
    // box stores the key's default, not the empty text.
    const std::string stored = now.empty() ? std::string(definitionOf(key).defaultValue) : now;
    separator = separatorFromDisplay(stored);
    window.settings().writeSetting(key, stored);
}

void connectSeparatorBox(MainWindow& window, EditBox& box, std::string& separator, SettingKey key) {
    // A box 22 pixels high holds one short line: scroll bars and the usual margin would hide it.
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.document()->setDocumentMargin(1);
    // separator is a field of the window's profile state, so each edit updates the separator the
    // parser uses directly.
    box.textChanged = [&window, &box, &separator, key] { separatorBoxEdited(window, box, separator, key); };
    // Selecting the whole text on focus or click means typing replaces the separator instead of
    // extending it.
    box.events.gotFocus = [&box] { box.selectWholeText(); };
    box.mouseReleased = [&box] { box.selectWholeText(); };
}

// "分析 此条Cookies": the value of the row the menu was opened on goes to that side's input
// box, and both sides are parsed again as Cookies.
void analyseItemAsCookies(MainWindow& window) {
    const ReportList* list = window.state().activeList;
    // With no active list the value is empty, and the box is still overwritten.
    const std::string value = list ? list->cellText(list->currentRow(), column::kValue) : std::string();
    // Side 1 is chosen only when the focus tag is side 1's list tag. Any other tag writes to 编辑框2.
    EditBox& input = window.state().focusTag == sideListTag(Side::One) ? *window.编辑框1 : *window.编辑框2;
    input.setText(value);
    // The built-in path keeps text that is not a placeholder, so the copied value survives and is
    // parsed as Cookies.
    selectProfile(window, AnalysisProfile::Cookies);
}

}  // namespace

void selectProfile(MainWindow& window, AnalysisProfile profile) {
    if (profile == AnalysisProfile::Custom) {
        selectCustomProfile(window);
        return;
    }
    selectBuiltInProfile(window, profile);
}

void connectProfileHandlers(MainWindow& window) {
    // profileCheckBox holds the mapping, so each box's handler and checkOnly agree on which box
    // belongs to which profile.
    for (AnalysisProfile profile :
         {AnalysisProfile::Cookies, AnalysisProfile::Http, AnalysisProfile::Query, AnalysisProfile::Custom})
        profileCheckBox(window, profile)->clicked = [&window, profile] { selectProfile(window, profile); };
    PopupMenu::setCommand(window.listMenuItem(ListMenuItem::AnalyseItem), [&window] { analyseItemAsCookies(window); });
    ProfileTexts& profile = window.state().profile;
    connectSeparatorBox(window, *window.编辑框行分隔6, profile.rowSeparator, SettingKey::RowSeparator);
    connectSeparatorBox(window, *window.编辑框值分隔7, profile.valueSeparator, SettingKey::ValueSeparator);
    EditBox& valueBox = *window.编辑框值分隔7;
    // Enter always sets the value box to the line-break word. Clearing it first makes that write a
    // change even when the word is already shown. Returning false stops the key there, while every
    // other key returns true.
    valueBox.events.keyPressed = [&valueBox](const KeyPress& press) {
        if (press.key != kKeyEnter) return true;
        valueBox.setText("");
        valueBox.setText(u8"换行"_gbk);
        return false;
    };
}

}  // namespace varimonde
