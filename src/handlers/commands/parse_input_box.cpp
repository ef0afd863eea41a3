// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/parse_input_box.h"

#include <memory>

#include "core/items/parsed_side.h"
#include "core/process/heap_reuse.h"
#include "core/text/gbk_literal.h"
#include "toolkit/busy_feedback.h"
#include "toolkit/message_box.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// The rows are the parse's views themselves, into the box's text and the parse's storage: the
// list keeps both alive instead of copying every name and value out of them. The other form
// mirrors the value, so only the values it differs from take room of their own, unless nearly
// every value has another form: a mirror's own cell costs a third more than a column's.
RowStore listRowsFrom(ParsedSide& parsed, std::shared_ptr<const std::string> text) {
    RowStore rows(4);
    if (parsed.alternates.size() * 4 < parsed.size() * 3) rows.mirrorColumn(column::kOtherForm, column::kValue);
    AlternateCursor alternates(parsed);
    rows.fillWithViews(
        parsed.size(),
        [&parsed, &alternates](std::size_t row, int field) -> std::string_view {
            if (field == column::kName) return parsed.rows.names[row];
            if (field == column::kValue) return parsed.rows.values[row];
            if (field == column::kOtherForm) return alternates.valueOf(row);
            return {};
        },
        column::kNumber);
    rows.keepAlive(std::move(text));
    rows.keepAlive(std::make_shared<const TextArena>(std::move(parsed.storage)));
    return rows;
}

}  // namespace

void reparseSides(MainWindow& window) {
    window.编辑框1->rewriteText();
    window.编辑框2->rewriteText();
}

void parseInputBox(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    const ParseOptions options{.decode = window.选择框8->isChecked(), .autoSort = window.选择框7->isChecked()};
    const auto confirm = [&window](const ParseQuestion& question) {
        return askFromWork(
            &window,
            [&] {
                return MessageBox::show(&window, question.text, question.title, kWarningYesNo) == MessageAnswer::Yes;
            },
            false);
    };
    // The box's own text: the rows point into it, and it stays the box's while the list keeps it.
    const std::shared_ptr<const std::string> text = window.inputBox(side).sharedText();
    auto parsed = std::make_shared<ParsedSide>();
    if (text->size() <= kLargeText) {
        list.removeAllRows();
        *parsed = parseSideInKeptText(*text, window.state().profile, side, options, confirm);
    } else {
        releaseFreedHeapPages();
        // A large text is parsed beside the window; a cancel leaves the list as it was. The
        // parse shares its text and owns its result, which outlive a cancel.
        const bool done = runBesideWindow(&window, u8"分析数据"_gbk,
                                          u8"正在分析 "_gbk + (side == Side::One ? u8"1号"_gbk : u8"2号"_gbk) + " ...",
                                          [parsed, text, profile = window.state().profile, side, options, confirm] {
                                              *parsed = parseSideInKeptText(*text, profile, side, options, confirm);
                                          });
        if (!done) {
            window.状态条1->setText(u8"操作提示:已取消分析,列表未改变。"_gbk);
            return;
        }
        list.removeAllRows();
    }
    ParsedSide& result = *parsed;
    if (result.resultText) window.分析结果编辑框1->setText(*result.resultText);
    if (result.stop != ParseStop::Completed) return;

    const std::size_t count = result.size();
    list.replaceRows(listRowsFrom(result, text));
    window.状态条1->setText(result.statusText);
    window.itemBox(side).setText(result.itemBoxText);
    list.fitItemColumns();
    list.setColumnTitle(column::kNumber, std::to_string(count));
}

}  // namespace varimonde
