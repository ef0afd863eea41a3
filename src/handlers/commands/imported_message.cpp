// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/imported_message.h"

#include <optional>
#include <string>
#include <vector>

#include "core/import/input_form.h"
#include "core/text/gbk_literal.h"
#include "toolkit/choice_menu.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// The part to take: the only one, or the one the user picks; nothing when the user closes the
// menu without a choice.
std::optional<ImportChoice> chosenPart(EditBox& box, std::vector<ImportChoice> choices) {
    // A single choice is taken without asking.
    if (choices.size() == 1) return std::move(choices.front());
    std::vector<std::string> captions;
    // Captions are pushed in the order of `choices`, so the index the menu returns maps straight
    // back into `choices`.
    for (const ImportChoice& choice : choices) captions.push_back(importPartLabel(choice.part));
    const QRect caret = box.cursorRect();
    const std::optional<std::size_t> picked =
        askChoice(*box.viewport(), QPoint(caret.left(), caret.bottom()), u8"导入哪一部分:"_gbk, captions);
    // A closed menu gives nothing, and the caller reports this as a cancelled import.
    if (!picked) return std::nullopt;
    return std::move(choices[*picked]);
}

}  // namespace

AnalysisProfile activeProfile(MainWindow& window) {
    // The switches are tested in this order and the first one that is on wins. With none on, the
    // profile is Cookies.
    if (window.选择框4->isChecked()) return AnalysisProfile::Http;
    if (window.选择框6->isChecked()) return AnalysisProfile::Query;
    if (window.选择框9->isChecked()) return AnalysisProfile::Custom;
    return AnalysisProfile::Cookies;
}

std::string_view sideWord(Side side) {
    // Static, so the returned view stays valid after the call.
    static const std::string one = u8"1号"_gbk;
    static const std::string two = u8"2号"_gbk;
    return side == Side::One ? one : two;
}

bool fillSideFromMessage(MainWindow& window, Side side, const HttpMessage& message, std::string_view origin) {
    // The suffix shared by both failure messages, e.g. ",1号未改变。".
    const std::string unchanged = u8","_gbk + std::string(sideWord(side)) + u8"未改变。"_gbk;
    const AnalysisProfile profile = activeProfile(window);
    std::vector<ImportChoice> choices = importChoices(message, profile);
    if (choices.empty()) {
        window.状态条1->setText(u8"操作提示:"_gbk + std::string(origin) + u8":"_gbk +
                                nothingToImportText(message, profile) + unchanged);
        return false;
    }
    EditBox& box = window.inputBox(side);
    const std::optional<ImportChoice> part = chosenPart(box, std::move(choices));
    if (!part) {
        window.状态条1->setText(u8"操作提示:已取消导入"_gbk + unchanged);
        return false;
    }
    // The parse that the write starts may state its own findings; the note goes before them.
    const std::string before = window.状态条1->text();
    box.replaceText(part->text);
    const std::string parsed = window.状态条1->text();
    const std::string note = u8"操作提示:已将"_gbk + std::string(origin) + u8"的"_gbk + importPartLabel(part->part) +
                             u8"填入"_gbk + std::string(sideWord(side)) + u8"。"_gbk;
    window.状态条1->setText(parsed != before && !parsed.empty() ? note + "  " + parsed : note);
    return true;
}

}  // namespace varimonde
