// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/row_table_model.h"

namespace varimonde {
namespace {

// Each row's cells joined by "|".
std::vector<std::string> textsOf(const RowStore& rows) {
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::string joined;
        for (int c = 0; c < rows.columnCount(); ++c) (joined += c ? "|" : "") += rows.cell(row, c);
        texts.push_back(joined);
    }
    return texts;
}

using Texts = std::vector<std::string>;

TEST(RowStoreTest, RowsTakeTheirColumnsAndUnsetFieldsReadAsNone) {
    RowStore rows(3);
    EXPECT_EQ(rows.appendRow({"1", "a"}), 0u);
    EXPECT_EQ(rows.appendRow({"2", "b", "c", "dropped"}), 1u);
    rows.appendRow({});
    EXPECT_EQ(textsOf(rows), (Texts{"1|a|", "2|b|c", "||"}));
    EXPECT_EQ(rows.cell(1, 3), "");
    EXPECT_EQ(rows.cell(3, 0), "");
    EXPECT_EQ(rows.cell(0, -1), "");
    EXPECT_EQ(rows.tag(1), 0);
    EXPECT_EQ(rows.image(1, 2), -1);
    EXPECT_EQ(rows.stateImage(1), -1);

    // Setting one row's field gives every row its own; rows appended later start with none.
    rows.setTag(1, 7);
    rows.setImage(0, 2, 4);
    rows.setStateImage(2, 1);
    rows.appendRow({"4"});
    EXPECT_EQ((std::vector<int>{rows.tag(0), rows.tag(1), rows.tag(3)}), (std::vector<int>{0, 7, 0}));
    EXPECT_EQ((std::vector<int>{rows.image(0, 2), rows.image(1, 2), rows.image(3, 2)}), (std::vector<int>{4, -1, -1}));
    EXPECT_EQ((std::vector<int>{rows.stateImage(2), rows.stateImage(3)}), (std::vector<int>{1, -1}));

    rows.setColumnCount(2);
    EXPECT_EQ(textsOf(rows), (Texts{"1|a", "2|b", "|", "4|"}));
    rows.setColumnCount(3);
    EXPECT_EQ(textsOf(rows), (Texts{"1|a|", "2|b|", "||", "4||"}));
}

TEST(RowStoreTest, WritingACellRepointsOnlyThatCell) {
    RowStore rows(4);
    // The value and its other form are equal and share their bytes.
    rows.appendRow({"1", "name", "value", "value"});
    rows.appendRow({"2", "other", "x", "y"});
    const std::string_view untouched = rows.cell(1, 1);

    rows.setCell(0, 3, "changed");
    rows.setCell(1, 2, rows.cell(1, 3));  // a view into the store itself
    rows.setCell(1, 3, rows.cell(1, 3).substr(0, 0));
    EXPECT_EQ(textsOf(rows), (Texts{"1|name|value|changed", "2|other|y|"}));
    EXPECT_EQ(untouched, "other");
    rows.setCell(2, 0, "no such row");
    rows.setCell(0, 4, "no such column");
    EXPECT_EQ(textsOf(rows), (Texts{"1|name|value|changed", "2|other|y|"}));
}

TEST(RowStoreTest, RewritingCellsPacksTheStoreOnceMostBytesAreUnused) {
    RowStore rows(2);
    for (int i = 0; i < 100; ++i) rows.appendRow({std::to_string(i), std::string(1000, 'a')});
    const std::size_t filled = rows.heldBytes();
    std::size_t highest = filled;
    for (int pass = 0; pass < 5; ++pass) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rows.setCell(row, 1, std::string(1000, static_cast<char>('b' + pass)));
            highest = std::max(highest, rows.heldBytes());
        }
    }
    EXPECT_LE(highest, 2 * filled + 1000);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows.cell(row, 0), std::to_string(row));
        EXPECT_EQ(rows.cell(row, 1), std::string(1000, 'f'));
    }
}

TEST(RowStoreTest, RowsOfViewsKeepTheirTextAliveUntilPackingCopiesIt) {
    auto text = std::make_shared<std::string>("alpha=1;beta=22");
    const std::weak_ptr<std::string> watch = text;
    const std::string_view all = *text;
    RowStore rows(4);
    rows.appendRowOfViews({{}, all.substr(0, 5), all.substr(6, 1), all.substr(6, 1)});
    rows.appendRowOfViews({{}, all.substr(8, 4), all.substr(13, 2), "literal"});
    rows.keepAlive(std::move(text));
    rows.numberRows(0);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(textsOf(rows), (Texts{"1|alpha|1|1", "2|beta|22|literal"}));
    EXPECT_EQ(rows.cell(0, 1).data(), all.data());

    // A copy owns its bytes; rewriting most cells packs the store, which then lets the text go.
    const RowStore copy = rows;
    for (int pass = 0; pass < 3 && !watch.expired(); ++pass)
        for (std::size_t row = 0; row < rows.size(); ++row) rows.setCell(row, 1, std::string(40000, 'n'));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(textsOf(copy), (Texts{"1|alpha|1|1", "2|beta|22|literal"}));
    EXPECT_EQ(rows.cell(1, 2), "22");
    EXPECT_EQ(rows.cell(0, 3), "1");
}

TEST(RowStoreTest, RemovingSwappingNumberingAndReorderingKeepEachRowWhole) {
    RowStore rows(3);
    for (const char* name : {"a", "b", "c", "d"}) rows.appendRow({"", name, std::string(name) + "-value"});
    rows.setTag(2, 5);
    rows.setImage(2, 1, 3);
    rows.setStateImage(3, 8);

    rows.removeRow(1);
    rows.removeRow(9);
    EXPECT_EQ(textsOf(rows), (Texts{"|a|a-value", "|c|c-value", "|d|d-value"}));
    EXPECT_EQ(rows.tag(1), 5);
    EXPECT_EQ(rows.image(1, 1), 3);
    EXPECT_EQ(rows.stateImage(2), 8);

    rows.numberRows(0);
    EXPECT_EQ(textsOf(rows), (Texts{"1|a|a-value", "2|c|c-value", "3|d|d-value"}));

    // The texts change columns; the images stay in theirs.
    rows.swapColumns(1, 2);
    rows.swapColumns(1, 3);
    EXPECT_EQ(textsOf(rows), (Texts{"1|a-value|a", "2|c-value|c", "3|d-value|d"}));
    EXPECT_EQ(rows.image(1, 1), 3);

    // Row q becomes the old row placement[q]; the numbers move with their rows until renumbered.
    // Tags move with their rows; an image of -1 leaves the one that was in its new place.
    rows.reorder({2, 0, 1});
    EXPECT_EQ(textsOf(rows), (Texts{"3|d-value|d", "1|a-value|a", "2|c-value|c"}));
    EXPECT_EQ((std::vector<int>{rows.tag(0), rows.tag(1), rows.tag(2)}), (std::vector<int>{0, 0, 5}));
    EXPECT_EQ((std::vector<int>{rows.image(0, 1), rows.image(1, 1), rows.image(2, 1)}), (std::vector<int>{-1, 3, 3}));
    EXPECT_EQ((std::vector<int>{rows.stateImage(0), rows.stateImage(1), rows.stateImage(2)}),
              (std::vector<int>{8, -1, 8}));
    rows.numberRows(0);
    EXPECT_EQ(textsOf(rows), (Texts{"1|d-value|d", "2|a-value|a", "3|c-value|c"}));
}

// A sort that numbers the rows afresh: the other columns move, the numbers stay 1 to the row
// count, whether the column was numbered before or written row by row, and when rows are dropped.
TEST(RowStoreTest, AReorderThatRenumbersLeavesTheNumbersInOrder) {
    for (const bool writtenBefore : {false, true}) {
        SCOPED_TRACE(writtenBefore ? "numbers written as cells" : "numbered column");
        RowStore rows(2);
        for (int i = 0; i < 12; ++i) rows.appendRow({"", std::string(1, static_cast<char>('a' + i))});
        rows.numberRows(0);
        if (writtenBefore) rows.setCell(3, 0, "x");
        rows.setImage(11, 0, 4);
        rows.reorder({11, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0);
        EXPECT_EQ(textsOf(rows),
                  (Texts{"1|l", "2|k", "3|a", "4|b", "5|c", "6|d", "7|e", "8|f", "9|g", "10|h", "11|i", "12|j"}));
        EXPECT_EQ(rows.image(0, 0), 4);
        rows.reorder({5, 4, 0}, 0);
        EXPECT_EQ(textsOf(rows), (Texts{"1|d", "2|c", "3|l"}));
        // The numbers stay readable through a copy, which packs the store.
        const RowStore copy = rows;
        EXPECT_EQ(textsOf(copy), (Texts{"1|d", "2|c", "3|l"}));
    }
}

// A numbered column reads its numbers from one block until a change to its rows.
TEST(RowStoreTest, ANumberedColumnTakesEveryChangeAsAWrittenOne) {
    RowStore rows(2);
    for (int i = 0; i < 12; ++i) rows.appendRow({"", std::string(1, static_cast<char>('a' + i))});
    rows.numberRows(0);
    EXPECT_EQ(rows.cell(8, 0), "9");
    EXPECT_EQ(rows.cell(9, 0), "10");
    EXPECT_EQ(rows.cell(11, 0), "12");
    const RowStore copy = rows;

    rows.swapColumns(0, 1);
    rows.swapColumns(0, 1);
    rows.setCell(10, 0, "x");
    rows.removeRow(0);
    rows.appendRow({"new", "m"});
    rows.reorder({10, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11});
    EXPECT_EQ(textsOf(rows),
              (Texts{"12|l", "x|k", "2|b", "3|c", "4|d", "5|e", "6|f", "7|g", "8|h", "9|i", "10|j", "new|m"}));
    rows.numberRows(0);
    rows.numberRows(0);
    EXPECT_EQ(rows.cell(11, 0), "12");
    EXPECT_EQ(rows.cell(12, 0), "");
    EXPECT_EQ(copy.cell(9, 0), "10");
    EXPECT_EQ(copy.cell(11, 1), "l");
}

// The other form of a value mirrors the value: it keeps only the texts that differ, and every
// change to either column reads as if both kept every cell.
TEST(RowStoreTest, AMirroringColumnReadsAsAColumnOfItsOwn) {
    RowStore rows(4);
    rows.mirrorColumn(3, 2);
    rows.appendRow({"", "a", "v", "v"});
    rows.appendRow({"", "b", "x%41", "xA"});
    rows.appendRow({"", "c", "w"});  // the other form left empty differs from the value
    EXPECT_EQ(textsOf(rows), (Texts{"|a|v|v", "|b|x%41|xA", "|c|w|"}));
    EXPECT_EQ(rows.textColumn(3).size(), 0u);  // no per-row arrays
    EXPECT_EQ(rows.textColumn(2).size(), 3u);

    rows.swapColumns(2, 3);  // the decode switch
    EXPECT_EQ(textsOf(rows), (Texts{"|a|v|v", "|b|xA|x%41", "|c||w"}));
    EXPECT_EQ(rows.textColumn(2)[1], "xA");
    rows.setCell(0, 2, "edited");  // the mirror keeps what it showed
    EXPECT_EQ(textsOf(rows), (Texts{"|a|edited|v", "|b|xA|x%41", "|c||w"}));

    // Refused: a column mirroring itself, a chain of mirrors, columns outside the store.
    rows.mirrorColumn(2, 2);
    rows.mirrorColumn(2, 3);
    rows.mirrorColumn(1, 3);
    rows.mirrorColumn(0, 9);
    EXPECT_EQ(rows.textColumn(2).size(), 3u);
    EXPECT_EQ(rows.textColumn(1).size(), 3u);
}

// Random edits of a store whose last column mirrors the value column, checked after each one
// against the same edits of plain rows.
TEST(RowStoreTest, AMirroringColumnFollowsEveryEditAsPlainRowsDo) {
    std::mt19937 random(7);
    const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    const std::vector<std::string> words = {"", "v", "w", "x%41", "xA", "long value text"};
    const auto word = [&] { return words[pick(words.size())]; };
    for (int round = 0; round < 20; ++round) {
        RowStore rows(4);
        rows.mirrorColumn(3, 2);
        std::vector<std::vector<std::string>> plain;
        for (int step = 0; step < 150; ++step) {
            const std::size_t action = pick(10);
            const std::size_t row = plain.empty() ? 0 : pick(plain.size());
            if (action <= 2 || plain.empty()) {
                const std::string name = word();
                const std::string value = word();
                const std::string other = pick(2) == 0 ? value : word();
                rows.appendRow({"", name, value, other});
                plain.push_back({"", name, value, other});
            } else if (action <= 4) {
                const int column = static_cast<int>(pick(4));
                const std::string text = pick(3) == 0 ? std::string(rows.cell(row, 5 - column)) : word();
                rows.setCell(row, column, text);
                plain[row][static_cast<std::size_t>(column)] = text;
            } else if (action == 5) {
                rows.removeRow(row);
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(row));
            } else if (action == 6) {
                const int a = static_cast<int>(1 + pick(3));
                const int b = static_cast<int>(1 + pick(3));
                rows.swapColumns(a, b);
                for (auto& cells : plain)
                    std::swap(cells[static_cast<std::size_t>(a)], cells[static_cast<std::size_t>(b)]);
            } else if (action == 7) {
                std::vector<std::size_t> placement(plain.size());
                std::iota(placement.begin(), placement.end(), 0);
                std::shuffle(placement.begin(), placement.end(), random);
                placement.resize(plain.size() - pick(2));
                const bool renumbered = pick(2) == 0;
                rows.reorder(placement, renumbered ? 0 : -1);
                std::vector<std::vector<std::string>> moved;
                for (std::size_t from : placement) moved.push_back(plain[from]);
                plain = moved;
                for (std::size_t q = 0; renumbered && q < plain.size(); ++q) plain[q][0] = std::to_string(q + 1);
            } else if (action == 8) {
                const std::size_t column = pick(2) == 0 ? 0 : 2;
                rows.numberRows(static_cast<int>(column));
                for (std::size_t q = 0; q < plain.size(); ++q) plain[q][column] = std::to_string(q + 1);
            } else {
                rows = RowStore(rows);  // a copy, packed
            }
            Texts expected;
            for (const auto& cells : plain)
                expected.push_back(cells[0] + "|" + cells[1] + "|" + cells[2] + "|" + cells[3]);
            ASSERT_EQ(textsOf(rows), expected) << "round " << round << ", step " << step << ", action " << action;
        }
    }
}

// A list filled from a parse's views at once reads as the same list filled row by row, its
// number column numbered and its mirror keeping only the cells that differ.
TEST(RowStoreTest, FillingWithViewsReadsAsAppendingThemRowByRow) {
    const std::vector<std::vector<std::string>> cells = {
        {"", "a", "x%41", "xA"}, {"", "b", "b", "b"}, {"", "", "", ""}, {"", "c", "v", "v"}};
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "other form mirrored" : "other form a column");
        RowStore byRow(4);
        RowStore filled(4);
        if (mirrored) {
            byRow.mirrorColumn(3, 2);
            filled.mirrorColumn(3, 2);
        }
        for (const auto& row : cells) byRow.appendRowOfViews({row[0], row[1], row[2], row[3]});
        byRow.numberRows(0);
        filled.fillWithViews(
            cells.size(), [&cells](std::size_t row, int column) -> std::string_view { return cells[row][column]; }, 0);
        EXPECT_EQ(textsOf(filled), textsOf(byRow));
        EXPECT_EQ(textsOf(filled), (Texts{"1|a|x%41|xA", "2|b|b|b", "3|||", "4|c|v|v"}));
        EXPECT_EQ(filled.textColumn(3).size(), mirrored ? 0u : 4u);
        filled.swapColumns(2, 3);
        EXPECT_EQ(textsOf(filled), (Texts{"1|a|xA|x%41", "2|b|b|b", "3|||", "4|c|v|v"}));
        // A store that holds rows is left as it is.
        filled.fillWithViews(1, [](std::size_t, int) { return std::string_view("z"); });
        EXPECT_EQ(filled.size(), 4u);
    }
}

TEST(RowStoreTest, ACopyIsEqualAndIndependent) {
    RowStore rows(3);
    rows.appendRow({"1", "same", "same"});
    rows.appendRow({"2", "n", "v"});
    rows.setTag(1, 9);
    RowStore copy = rows;
    EXPECT_EQ(textsOf(copy), textsOf(rows));
    EXPECT_EQ(copy.tag(1), 9);
    copy.setCell(0, 2, "other");
    EXPECT_EQ(textsOf(copy), (Texts{"1|same|other", "2|n|v"}));
    EXPECT_EQ(textsOf(rows), (Texts{"1|same|same", "2|n|v"}));

    RowStore moved = std::move(rows);
    EXPECT_EQ(textsOf(moved), (Texts{"1|same|same", "2|n|v"}));
    EXPECT_TRUE(rows.empty());  // a moved-from store is empty, with no columns
    EXPECT_EQ(rows.columnCount(), 0);
}

TEST(RowTableModelTest, HandedOverRowsKeepTheirViewsWhileTheModelGoesOn) {
    RowTableModel model;
    model.setColumnTitles({"-", "name", "value"});
    RowStore rows(3);
    rows.appendRow({"1", "a", "x"});
    rows.appendRow({"2", "b", "y"});
    model.replaceRows(std::move(rows));
    const std::string_view name = model.rows().cell(1, 1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const RowStore handed = model.handOverRows();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(textsOf(model.rows()), textsOf(handed));
    model.setCell(1, 1, "changed");
    model.removeRow(0);
    model.replaceRows(RowStore(3));
    EXPECT_EQ(name, "b");
    EXPECT_EQ(name.data(), handed.cell(1, 1).data());
}

TEST(RowTableModelTest, EditsReachTheViewAsTheTextsShown) {
    RowTableModel model;
    model.setColumnTitles({"-", "name", "value", "other"});
    RowStore rows(2);  // fewer columns than titles: the missing ones are empty
    rows.appendRow({"", "a"});
    rows.appendRow({"", "b"});
    model.replaceRows(std::move(rows));
    model.appendRow(std::vector<std::string_view>{"", "c", "v", "w", "dropped"});
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.numberRows(0);
    model.swapColumns(2, 3);
    model.setCell(0, 2, std::string(5000, 'z'));
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(textsOf(model.rows()), (Texts{"1|a|" + std::string(5000, 'z') + "|", "2|b||", "3|c|w|v"}));
    // A long cell is shown cut; the row keeps all of it.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString().size(),
              static_cast<qsizetype>(RowTableModel::kShownBytes));
    EXPECT_EQ(model.data(model.index(2, 2), Qt::DisplayRole).toString(), QStringLiteral("w"));
}

}  // namespace
}  // namespace varimonde
