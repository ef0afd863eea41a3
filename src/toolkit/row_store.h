// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a report list in a compact form: a million rows cost a few large blocks, not
// several heap strings and vectors each.
//
// Each column keeps, per row, where its cell's bytes start and how many there are; the bytes
// live in blocks that never move, so a view of a cell stays valid until that cell changes or
// the row is removed, and a moved store keeps every view into it. A cell equal to an earlier
// cell of its row, when the row is appended, shares that cell's bytes. Rows may also be made
// of views into texts the store keeps alive for them (a parse's buffer), copying nothing.
// Writing a cell appends its new text and repoints the cell; once more than half of the bytes
// held belong to no cell, the store packs itself into one block of its own (which moves every
// cell and lets go of the texts kept alive). A copy is packed too.
//
// A column written by numberRows keeps no per-row arrays until a row of it changes: row r's
// cell is the number r + 1, read from the one block of all the numbers.
//
// A column may mirror another (mirrorColumn): it then keeps only the cells in which it differs
// from its source, by row, and reads the source's cell in every other row. A value's other form
// is most often the value itself, and a million such rows then cost nothing. Writing a source
// cell first keeps the mirror's old text as its own; swapping a mirror with its source exchanges
// only the rows where they differ.
//
// Beside the cells each row has an integer tag (0 unless set), a state image and one image
// per column (-1, none, unless set); these are kept only once one is set. Rows and columns
// count from 0; a column or row outside the store reads as an empty cell, tag 0 and image -1.
//
// A cell's length is kept in 32 bits: the texts the window takes in stay far below 4 GiB.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/items/text_column.h"

namespace varimonde {

class RowStore {
  public:
    explicit RowStore(int columns = 0);
    RowStore(const RowStore& other);
    RowStore& operator=(const RowStore& other);
    // A moved-from store is empty, with no columns.
    RowStore(RowStore&& other) noexcept;
    RowStore& operator=(RowStore&& other) noexcept;
    ~RowStore() = default;

    int columnCount() const { return static_cast<int>(columns_.size()); }
    std::size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }

    // Inline: the column fit, the comparison and the sort read every cell of a column.
    std::string_view cell(std::size_t row, int column) const {
        if (!holds(row, column)) return {};
        const Column& at = columns_[static_cast<std::size_t>(column)];
        if (at.numbers != nullptr) return {at.numbers + digitsUpTo(row), digitsOf(row + 1)};
        if (at.mirrored >= 0) return mirroredCell(row, at);
        return {at.starts[row], at.lengths[row]};
    }
    // A column's cells where the store keeps them, valid as long as views of its cells are. A
    // numbered or mirroring column keeps no per-row arrays and, like a column outside the store,
    // reads as no rows.
    TextColumn textColumn(int column) const;
    // Makes `column` mirror `source` from now on, keeping the cells it already has. Refused when
    // either is outside the store, when they are one column, or when `source` mirrors one itself.
    void mirrorColumn(int column, int source);
    int tag(std::size_t row) const;
    void setTag(std::size_t row, int tag);
    int stateImage(std::size_t row) const;
    void setStateImage(std::size_t row, int image);
    int image(std::size_t row, int column) const;
    void setImage(std::size_t row, int column, int image);

    // Room for this many rows in all, so that filling them moves no per-row arrays.
    void reserveRows(std::size_t rows);
    // Appends a row; cells past the last column are dropped, missing ones are empty. Returns its index.
    std::size_t appendRow(std::span<const std::string_view> cells);
    std::size_t appendRow(std::initializer_list<std::string_view> cells) {
        return appendRow(std::span<const std::string_view>(cells.begin(), cells.size()));
    }
    // Keeps `owner` alive as long as the store holds views into what it owns.
    void keepAlive(std::shared_ptr<const void> owner);
    // Appends a row whose cells are the views themselves, not copies: their bytes must be kept
    // alive by keepAlive. Otherwise as appendRow.
    std::size_t appendRowOfViews(std::span<const std::string_view> cells);
    std::size_t appendRowOfViews(std::initializer_list<std::string_view> cells) {
        return appendRowOfViews(std::span<const std::string_view>(cells.begin(), cells.size()));
    }
    // Fills an empty store with `count` rows of views, as appendRowOfViews would row by row but
    // one column after another: `cellOf(row, column)` gives a cell and is asked for the rows of a
    // column in ascending order. The column `numbered` is numbered as numberRows does instead of
    // being filled. A cell equal to an earlier cell of its row keeps its own view (the same text,
    // only not the same bytes). Does nothing to a store that holds rows.
    template <class CellOf>
    void fillWithViews(std::size_t count, const CellOf& cellOf, int numbered = -1);
    // `text` may be a view into this store.
    void setCell(std::size_t row, int column, std::string_view text);
    void removeRow(std::size_t row);
    // Exchanges two columns' texts in every row; the images stay where they are.
    void swapColumns(int a, int b);
    // Writes each row's 1-based position into `column`; a numbered column already holds them.
    void numberRows(int column);
    // Adds empty columns or drops the last ones.
    void setColumnCount(int columns);
    // Moves the rows to the places `placement` gives (entry q is the row that ends up at row q;
    // rows it does not name are dropped). Cells and tags move with their rows; an image or state
    // image of -1 (none) is not moved, so the place keeps the one it had. `renumbered`, when it
    // names a column, is numbered afresh after the move instead: a numbered one then stays as it
    // is, with no per-row arrays made for a million numbers only to be dropped.
    void reorder(const std::vector<std::size_t>& placement, int renumbered = -1);

    // The bytes the blocks and the viewed texts hold, cells' and no longer used alike.
    std::size_t heldBytes() const { return heldBytes_; }

  private:
    // A cell a mirroring column holds of its own. Rows count in 32 bits: the lists count theirs in int.
    struct OwnCell {
        std::uint32_t row;
        std::uint32_t length;
        const char* start;
    };
    struct Column {
        const char* numbers = nullptr;    // the numbers 1 to the row count one after another, or none
        int mirrored = -1;                // the column this one mirrors, or -1
        std::vector<const char*> starts;  // none while the column is numbered or mirrors another
        std::vector<std::uint32_t> lengths;
        std::vector<OwnCell> ownCells;  // a mirroring column's own cells, by row
        std::vector<int> images;        // one per row, or none while no row of the column has one
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };

    // The digits of the numbers 1 to `count` written one after another.
    static std::size_t digitsUpTo(std::size_t count) {
        std::size_t digits = 0;
        for (std::size_t width = 1, first = 1; first <= count; ++width, first *= 10)
            digits += width * (std::min(count, first * 10 - 1) - first + 1);
        return digits;
    }
    static std::size_t digitsOf(std::size_t number) {
        std::size_t digits = 1;
        for (; number >= 10; number /= 10) ++digits;
        return digits;
    }
    // Most equal cells of a row are one view twice (a value and its other form): no bytes compared.
    static bool sameText(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.data() == b.data() || a == b);
    }
    // Makes `column` read the numbers 1 to the row count from one block written for them.
    void writeNumbers(Column& column);
    // Empties `column`'s per-row arrays and gives them resident room for `count` rows.
    static void prepareFreshRows(Column& column, std::size_t count);
    // Gives a numbered column its per-row arrays again, before a change to its rows.
    void materialize(Column& column);
    void materializeAll();
    std::string_view mirroredCell(std::size_t row, const Column& column) const;
    // The own cell of a mirroring column at `row`, or null.
    static OwnCell* ownCellAt(Column& column, std::size_t row);
    // Gives a mirroring column per-row arrays of all its cells and ends the mirroring.
    void unmirror(std::size_t column);
    // Ends the mirroring of `column` and of every column that mirrors it.
    void unmirrorAround(std::size_t column);
    // Sum of the lengths of a column's cells.
    std::size_t columnBytes(std::size_t column) const;
    bool holds(std::size_t row, int column) const {
        return row < rows_ && column >= 0 && static_cast<std::size_t>(column) < columns_.size();
    }
    void makeRoom(std::size_t bytes);
    const char* keep(std::string_view text);
    void dropCell(std::size_t row, int column);
    void packIfWasteful();
    void pack();
    void copyCellsFrom(const RowStore& other);
    template <class Place>
    std::size_t appendRowWith(std::span<const std::string_view> cells, Place place);

    std::size_t rows_ = 0;
    std::vector<Column> columns_;
    std::vector<int> tags_;         // one per row, or none while every tag is 0
    std::vector<int> stateImages_;  // one per row, or none while no row has one
    std::vector<Block> blocks_;
    std::vector<std::shared_ptr<const void>> owners_;  // of the texts that rows of views point into
    std::size_t heldBytes_ = 0;  // bytes taken in the blocks, and those of the viewed texts' cells
    std::size_t cellBytes_ = 0;  // the cells' lengths added up; shared bytes count once per cell
    std::size_t nextBlockSize_ = 0;
    std::vector<const char*> placed_;  // scratch of an append: where each cell of the row starts
};

template <class CellOf>
void RowStore::fillWithViews(std::size_t count, const CellOf& cellOf, int numbered) {
    if (rows_ != 0) return;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (static_cast<int>(c) == numbered) continue;
        Column& at = columns_[c];
        const int column = static_cast<int>(c);
        if (at.mirrored >= 0) {
            for (std::size_t row = 0; row < count; ++row) {
                const std::string_view text = cellOf(row, column);
                cellBytes_ += text.size();
                if (sameText(text, cellOf(row, at.mirrored))) continue;
                heldBytes_ += text.size();
                at.ownCells.push_back(
                    {static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(text.size()), text.data()});
            }
            continue;
        }
        at.numbers = nullptr;
        prepareFreshRows(at, count);
        for (std::size_t row = 0; row < count; ++row) {
            const std::string_view text = cellOf(row, column);
            at.starts.push_back(text.data());
            at.lengths.push_back(static_cast<std::uint32_t>(text.size()));
            cellBytes_ += text.size();
            heldBytes_ += text.size();
        }
    }
    rows_ = count;
    if (numbered >= 0 && numbered < columnCount() && count > 0)
        writeNumbers(columns_[static_cast<std::size_t>(numbered)]);
}

}  // namespace varimonde
