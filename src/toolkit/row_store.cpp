// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/row_store.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <utility>

#include "core/process/fresh_pages.h"

namespace varimonde {

namespace {

// Blocks grow from small, for the short lists, to a size where a million rows take a few dozen.
constexpr std::size_t kFirstBlockSize = 4096;
// Each new block doubles the last size, clamped between 4096 bytes and 8 MiB, so a zero starting
// size is lifted to 4096. A text longer than the clamp gets a block of exactly its own length.
constexpr std::size_t kLargestBlockSize = std::size_t{8} << 20;
// Below this the unused bytes are left alone, so that editing a short list never packs it.
constexpr std::size_t kPackSlack = std::size_t{64} << 10;

// Compares identity, not content: true only when both views start at the same address with the
// same length. The copy uses it to find cells of a row that shared one run of bytes.
bool sameBytes(std::string_view a, std::string_view b) {
    return a.data() == b.data() && a.size() == b.size();
}

}  // namespace

// A negative column count gives a store with no columns.
RowStore::RowStore(int columns) : columns_(static_cast<std::size_t>(std::max(columns, 0))) {}

// Copies the counts and the lazily kept per-row arrays, but not the blocks or the owners.
// copyCellsFrom then writes every text into one fresh block, so the copy needs nothing kept alive
// for the original.
RowStore::RowStore(const RowStore& other)
    : rows_(other.rows_),
      columns_(other.columns_.size()),
      tags_(other.tags_),
      stateImages_(other.stateImages_),
      cellBytes_(other.cellBytes_) {
    copyCellsFrom(other);
}

RowStore& RowStore::operator=(const RowStore& other) {
    // Built as a full copy and then moved in, so an exception while copying leaves this store as
    // it was.
    if (this != &other) *this = RowStore(other);
    return *this;
}

// Block pointers move with their blocks, so views into the texts stay valid across the move. The
// source is left with no rows, columns or blocks. `placed_` is only scratch for one append or
// copy, so it is not moved.
RowStore::RowStore(RowStore&& other) noexcept
    : rows_(std::exchange(other.rows_, 0)),
      columns_(std::exchange(other.columns_, {})),
      tags_(std::exchange(other.tags_, {})),
      stateImages_(std::exchange(other.stateImages_, {})),
      blocks_(std::exchange(other.blocks_, {})),
      owners_(std::exchange(other.owners_, {})),
      heldBytes_(std::exchange(other.heldBytes_, 0)),
      cellBytes_(std::exchange(other.cellBytes_, 0)),
      nextBlockSize_(std::exchange(other.nextBlockSize_, 0)) {}

RowStore& RowStore::operator=(RowStore&& other) noexcept {
    if (this == &other) return *this;
    rows_ = std::exchange(other.rows_, 0);
    columns_ = std::exchange(other.columns_, {});
    tags_ = std::exchange(other.tags_, {});
    stateImages_ = std::exchange(other.stateImages_, {});
    blocks_ = std::exchange(other.blocks_, {});
    owners_ = std::exchange(other.owners_, {});
    heldBytes_ = std::exchange(other.heldBytes_, 0);
    cellBytes_ = std::exchange(other.cellBytes_, 0);
    nextBlockSize_ = std::exchange(other.nextBlockSize_, 0);
    return *this;
}

// Expects `columns_` to have as many entries as `other` and `rows_` to be set already. Cells that
// shared bytes take less room than `cellBytes_` counts, and a mirror's cells that read its source
// take none, so one block of `cellBytes_` bytes always holds the copy.
void RowStore::copyCellsFrom(const RowStore& other) {
    const std::size_t columnCount = other.columns_.size();
    for (std::size_t c = 0; c < columnCount; ++c) {
        const Column& from = other.columns_[c];
        Column& to = columns_[c];
        to.images = from.images;
        to.mirrored = from.mirrored;
        // A mirror keeps only its own cells. These are pushed below in row order, so they stay
        // sorted for the binary search in ownCellFrom.
        if (to.mirrored >= 0) {
            to.ownCells.reserve(from.ownCells.size());
            continue;
        }
        to.starts.resize(rows_);
        to.lengths.resize(rows_);
    }
    if (other.cellBytes_ > 0) {
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(other.cellBytes_), other.cellBytes_, 0});
        // The next block then doubles from the copied size, up to 8 MiB.
        nextBlockSize_ = std::min(other.cellBytes_, kLargestBlockSize);
    }
    std::vector<std::size_t> nextOwn(columnCount, 0);
    placed_.assign(columnCount, nullptr);
    for (std::size_t row = 0; row < rows_; ++row) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            const Column& source = other.columns_[c];
            Column& to = columns_[c];
            // Reset first, so a skipped mirror cell or an empty cell is never offered for sharing.
            placed_[c] = nullptr;
            std::string_view from;
            if (source.mirrored >= 0) {
                // A row the mirror reads from its source has nothing of its own to copy.
                if (nextOwn[c] == source.ownCells.size() || source.ownCells[nextOwn[c]].row != row) continue;
                const OwnCell& own = source.ownCells[nextOwn[c]++];
                from = {own.start, own.length};
            } else {
                from = other.cell(row, static_cast<int>(c));
            }
            // A cell that shared an earlier cell's bytes shares the copy of them.
            std::size_t earlier = 0;
            // Looks for an earlier column of this row whose bytes in `other` are the same run as
            // this cell's. A match takes the copy already made for it rather than a second one.
            while (earlier < c &&
                   (placed_[earlier] == nullptr || !sameBytes(other.cell(row, static_cast<int>(earlier)), from)))
                ++earlier;
            // Empty cells store a null start and use no block space.
            const char* start = from.empty() ? nullptr : earlier < c ? placed_[earlier] : keep(from);
            placed_[c] = start;
            const auto length = static_cast<std::uint32_t>(from.size());
            if (to.mirrored >= 0) {
                to.ownCells.push_back({static_cast<std::uint32_t>(row), length, start});
                continue;
            }
            to.starts[row] = start;
            to.lengths[row] = length;
        }
    }
}

// `tags_` stays empty until a row gets a nonzero tag; until then every row reads 0.
int RowStore::tag(std::size_t row) const {
    return row < tags_.size() ? tags_[row] : 0;
}

void RowStore::setTag(std::size_t row, int tag) {
    if (row >= rows_) return;
    // Setting 0 on a store with no tags allocates nothing; the first nonzero tag allocates one
    // entry per row.
    if (tags_.empty()) {
        if (tag == 0) return;
        tags_.assign(rows_, 0);
    }
    tags_[row] = tag;
}

int RowStore::stateImage(std::size_t row) const {
    // State images work like tags, with -1 meaning none, so an empty array means every row reads
    // -1.
    return row < stateImages_.size() ? stateImages_[row] : -1;
}

void RowStore::setStateImage(std::size_t row, int image) {
    if (row >= rows_) return;
    if (stateImages_.empty()) {
        if (image == -1) return;
        stateImages_.assign(rows_, -1);
    }
    stateImages_[row] = image;
}

int RowStore::image(std::size_t row, int column) const {
    if (!holds(row, column)) return -1;
    const std::vector<int>& images = columns_[static_cast<std::size_t>(column)].images;
    // Images are kept per column and allocated only when a cell first gets one other than -1.
    return images.empty() ? -1 : images[row];
}

void RowStore::setImage(std::size_t row, int column, int image) {
    if (!holds(row, column)) return;
    std::vector<int>& images = columns_[static_cast<std::size_t>(column)].images;
    if (images.empty()) {
        if (image == -1) return;
        images.assign(rows_, -1);
    }
    images[row] = image;
}

void RowStore::reserveRows(std::size_t rows) {
    for (Column& column : columns_) {
        // Numbered and mirror columns keep no per-row starts and lengths, so there is nothing to
        // reserve for them.
        if (column.numbers != nullptr || column.mirrored >= 0) continue;
        column.starts.reserve(rows);
        column.lengths.reserve(rows);
    }
}

void RowStore::makeRoom(std::size_t bytes) {
    // Only the last block is considered; room left at the end of earlier blocks is never reused.
    // For example, 20000 bytes with a next size of 4096 sets the size to 8192 and allocates a
    // block of 20000.
    if (!blocks_.empty() && blocks_.back().size - blocks_.back().used >= bytes) return;
    nextBlockSize_ = std::clamp(nextBlockSize_ * 2, kFirstBlockSize, kLargestBlockSize);
    const std::size_t size = std::max(nextBlockSize_, bytes);
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
}

const char* RowStore::keep(std::string_view text) {
    // No block is made for an empty text; its start is null.
    if (text.empty()) return nullptr;
    makeRoom(text.size());
    // `text` may lie in an earlier part of the blocks: they never move, and the room written is unused.
    Block& block = blocks_.back();
    char* at = block.bytes.get() + block.used;
    std::memcpy(at, text.data(), text.size());
    block.used += text.size();
    // `heldBytes_` counts every byte written into the blocks, whether or not a cell still uses it.
    // Set against `cellBytes_`, it shows how much space is waste.
    heldBytes_ += text.size();
    return at;
}

// `place` gives the start of a cell's bytes; a cell equal to an earlier one of the row shares its bytes.
template <class Place>
std::size_t RowStore::appendRowWith(std::span<const std::string_view> cells, Place place) {
    // A numbered column has no per-row arrays to append to, so every such column is turned into
    // ordinary cells first.
    materializeAll();
    const std::size_t row = rows_;
    // Missing cells read as empty, and cells beyond the column count are ignored.
    const auto textAt = [cells](std::size_t c) { return c < cells.size() ? cells[c] : std::string_view(); };
    placed_.assign(columns_.size(), nullptr);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::string_view text = textAt(c);
        Column& column = columns_[c];
        if (!column.images.empty()) column.images.push_back(-1);
        // Every cell counts toward `cellBytes_`, even one that shares bytes or reads from a
        // mirror's source. This matches what cell() would return, so pack and the copy stay in
        // step with it.
        cellBytes_ += text.size();
        const bool mirrors = column.mirrored >= 0;
        // A mirror cell whose text equals its source's gets no entry at all; reading it falls
        // through to the source.
        if (mirrors && sameText(text, textAt(static_cast<std::size_t>(column.mirrored)))) continue;
        std::size_t earlier = 0;
        // Sharing needs equal text in an earlier column that actually placed bytes, so empty cells
        // and mirror cells that read their source are never shared.
        while (earlier < c && (text.empty() || placed_[earlier] == nullptr || !sameText(textAt(earlier), text)))
            ++earlier;
        const char* start = earlier < c ? placed_[earlier] : place(text);
        placed_[c] = text.empty() ? nullptr : start;
        const auto length = static_cast<std::uint32_t>(text.size());
        if (mirrors) {
            column.ownCells.push_back({static_cast<std::uint32_t>(row), length, start});
            continue;
        }
        column.starts.push_back(start);
        column.lengths.push_back(length);
    }
    // Tag and state-image arrays grow only once they exist; new rows read the defaults.
    if (!tags_.empty()) tags_.push_back(0);
    if (!stateImages_.empty()) stateImages_.push_back(-1);
    ++rows_;
    return row;
}

std::size_t RowStore::appendRow(std::span<const std::string_view> cells) {
    return appendRowWith(cells, [this](std::string_view text) { return keep(text); });
}

// Owners keep alive the bytes that appendRowOfViews cells point into. Copies do not take them, and
// pack releases them, since by then every text is in the store's own blocks.
void RowStore::keepAlive(std::shared_ptr<const void> owner) {
    owners_.push_back(std::move(owner));
}

std::size_t RowStore::appendRowOfViews(std::span<const std::string_view> cells) {
    // The cells point straight at the caller's bytes, which must outlive the store unless kept
    // alive through keepAlive.
    return appendRowWith(cells, [this](std::string_view text) {
        // Counted as held, so that rewriting these cells shows up as waste.
        heldBytes_ += text.size();
        return text.data();
    });
}

void RowStore::dropCell(std::size_t row, int column) {
    // Only the count goes down; the bytes stay in their block until pack.
    cellBytes_ -= cell(row, column).size();
}

TextColumn RowStore::textColumn(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return {};
    const Column& at = columns_[static_cast<std::size_t>(column)];
    // Only plain columns hand out their arrays directly. Numbered and mirror columns give an empty
    // view, and callers read them cell by cell.
    if (at.numbers != nullptr || at.mirrored >= 0) return {};
    return {at.starts.data(), at.lengths.data(), rows_};
}

void RowStore::mirrorColumn(int column, int source) {
    const auto inStore = [this](int c) { return c >= 0 && c < columnCount(); };
    // A column cannot mirror itself or mirror a column outside the store. A column that already
    // mirrors stays as it is, and a mirror is never used as a source.
    if (column == source || !inStore(column) || !inStore(source)) return;
    Column& at = columns_[static_cast<std::size_t>(column)];
    if (at.mirrored >= 0 || columns_[static_cast<std::size_t>(source)].mirrored >= 0) return;
    // A column that others mirror does not mirror one in turn.
    if (std::any_of(columns_.begin(), columns_.end(), [column](const Column& c) { return c.mirrored == column; }))
        return;
    materialize(at);
    std::vector<OwnCell> own;
    for (std::size_t row = 0; row < rows_; ++row) {
        // Rows where the texts match are left out, so only differing rows use own cells. Those are
        // built in row order, which keeps them sorted.
        if (sameText({at.starts[row], at.lengths[row]}, cell(row, source))) continue;
        own.push_back({static_cast<std::uint32_t>(row), at.lengths[row], at.starts[row]});
    }
    at.ownCells = std::move(own);
    at.mirrored = source;
    // Swapping with empty vectors frees their capacity, which clear() would not.
    std::vector<const char*>().swap(at.starts);
    std::vector<std::uint32_t>().swap(at.lengths);
}

namespace {

// Binary search by row, relying on each mirror's own cells being sorted by row.
template <class OwnCells>
auto ownCellFrom(OwnCells& cells, std::size_t row) {
    return std::lower_bound(cells.begin(), cells.end(), row,
                            [](const auto& cell, std::size_t r) { return cell.row < r; });
}

}  // namespace

std::string_view RowStore::mirroredCell(std::size_t row, const Column& column) const {
    const auto own = ownCellFrom(column.ownCells, row);
    if (own != column.ownCells.end() && own->row == row) return {own->start, own->length};
    return cell(row, column.mirrored);
}

RowStore::OwnCell* RowStore::ownCellAt(Column& column, std::size_t row) {
    const auto own = ownCellFrom(column.ownCells, row);
    return own != column.ownCells.end() && own->row == row ? &*own : nullptr;
}

// The texts are not copied: each row takes the start and length it already reads, either from its
// own cell or from the source. The own cells are walked in step with the rows, since both run in
// row order.
void RowStore::unmirror(std::size_t column) {
    Column& at = columns_[column];
    if (at.mirrored < 0) return;
    std::vector<const char*> starts(rows_);
    std::vector<std::uint32_t> lengths(rows_);
    auto own = at.ownCells.begin();
    for (std::size_t row = 0; row < rows_; ++row) {
        std::string_view text;
        if (own != at.ownCells.end() && own->row == row) {
            text = {own->start, own->length};
            ++own;
        } else {
            text = cell(row, at.mirrored);
        }
        starts[row] = text.data();
        lengths[row] = static_cast<std::uint32_t>(text.size());
    }
    at.starts = std::move(starts);
    at.lengths = std::move(lengths);
    at.mirrored = -1;
    std::vector<OwnCell>().swap(at.ownCells);
}

void RowStore::unmirrorAround(std::size_t column) {
    // Undoes the column's own mirroring and that of every column mirroring it, so afterwards no
    // mirror link touches it.
    unmirror(column);
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].mirrored == static_cast<int>(column)) unmirror(c);
}

std::size_t RowStore::columnBytes(std::size_t column) const {
    const Column& at = columns_[column];
    // A numbered column holds the digits of 1 to `rows_` written back to back, and this is their
    // total length.
    if (at.numbers != nullptr) return digitsUpTo(rows_);
    if (at.mirrored < 0) return std::accumulate(at.lengths.begin(), at.lengths.end(), std::size_t{0});
    // Mirrors never chain, so this recursion goes one level deep. Each own cell swaps the source's
    // length for its own at that row.
    std::size_t bytes = columnBytes(static_cast<std::size_t>(at.mirrored));
    for (const OwnCell& own : at.ownCells) bytes = bytes + own.length - cell(own.row, at.mirrored).size();
    return bytes;
}

// The numbers lie back to back, so each row starts where the last one ended. For rows 1 to 12 the
// bytes are "123456789101112", and row 9 (number 10) starts at offset 9 with length 2.
void RowStore::materialize(Column& column) {
    if (column.numbers == nullptr) return;
    column.starts.resize(rows_);
    column.lengths.resize(rows_);
    const char* at = column.numbers;
    for (std::size_t row = 0; row < rows_; ++row) {
        const auto length = static_cast<std::uint32_t>(digitsOf(row + 1));
        column.starts[row] = at;
        column.lengths[row] = length;
        at += length;
    }
    column.numbers = nullptr;
}

void RowStore::materializeAll() {
    for (Column& column : columns_) materialize(column);
}

void RowStore::setCell(std::size_t row, int column, std::string_view text) {
    if (!holds(row, column)) return;
    // A mirror of the column keeps the text it showed as its own before the source cell changes.
    for (Column& mirror : columns_) {
        if (mirror.mirrored != column || ownCellAt(mirror, row) != nullptr) continue;
        const std::string_view shown = cell(row, column);
        const OwnCell own{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(shown.size()), shown.data()};
        mirror.ownCells.insert(ownCellFrom(mirror.ownCells, row), own);
    }
    // Kept before the old cell is dropped: `text` may be that cell, and packing would move it.
    const char* start = keep(text);
    dropCell(row, column);
    Column& at = columns_[static_cast<std::size_t>(column)];
    const auto length = static_cast<std::uint32_t>(text.size());
    cellBytes_ += text.size();
    if (at.mirrored >= 0) {
        if (OwnCell* own = ownCellAt(at, row))
            *own = {own->row, length, start};
        else
            at.ownCells.insert(ownCellFrom(at.ownCells, row), {static_cast<std::uint32_t>(row), length, start});
        // Packing can move every text, so views taken before setCell may no longer be valid
        // afterwards.
        packIfWasteful();
        return;
    }
    materialize(at);
    at.starts[row] = start;
    at.lengths[row] = length;
    packIfWasteful();
}

void RowStore::removeRow(std::size_t row) {
    if (row >= rows_) return;
    // The numbers below the row keep their texts: they are not renumbered.
    materializeAll();
    const auto erase = [row](auto& perRow) {
        if (!perRow.empty()) perRow.erase(perRow.begin() + static_cast<std::ptrdiff_t>(row));
    };
    // All cells are counted out first: a mirror reads its source's row until that row is gone.
    for (int c = 0; c < columnCount(); ++c) dropCell(row, c);
    for (Column& column : columns_) {
        erase(column.starts);
        erase(column.lengths);
        erase(column.images);
        if (column.mirrored < 0) continue;
        // Own cells below the removed row move up by one. Their order is kept, so the binary
        // search still works.
        auto own = ownCellFrom(column.ownCells, row);
        if (own != column.ownCells.end() && own->row == row) own = column.ownCells.erase(own);
        for (; own != column.ownCells.end(); ++own) --own->row;
    }
    erase(tags_);
    erase(stateImages_);
    --rows_;
    packIfWasteful();
}

void RowStore::swapColumns(int a, int b) {
    if (a < 0 || b < 0 || a >= columnCount() || b >= columnCount() || a == b) return;
    Column& first = columns_[static_cast<std::size_t>(a)];
    Column& second = columns_[static_cast<std::size_t>(b)];
    if (first.mirrored == b || second.mirrored == a) {
        // Elsewhere the two read alike: only the rows where the mirror has a cell of its own change.
        Column& mirror = first.mirrored == b ? first : second;
        Column& source = first.mirrored == b ? second : first;
        // The source's per-row arrays must exist before they can be swapped row by row with the
        // mirror's own cells.
        materialize(source);
        for (OwnCell& own : mirror.ownCells) {
            std::swap(own.start, source.starts[own.row]);
            std::swap(own.length, source.lengths[own.row]);
        }
        return;
    }
    // Only texts and their links move; each column keeps its images.
    std::swap(first.numbers, second.numbers);
    std::swap(first.mirrored, second.mirrored);
    first.starts.swap(second.starts);
    first.lengths.swap(second.lengths);
    first.ownCells.swap(second.ownCells);
    // A mirror follows its source's texts to their new column.
    for (Column& column : columns_) {
        if (column.mirrored == a)
            column.mirrored = b;
        else if (column.mirrored == b)
            column.mirrored = a;
    }
}

void RowStore::numberRows(int column) {
    // An empty store or a column that is already numbered is left alone.
    if (column < 0 || column >= columnCount() || rows_ == 0) return;
    Column& at = columns_[static_cast<std::size_t>(column)];
    if (at.numbers != nullptr) return;
    // A numbered column neither mirrors nor is mirrored, so links on both sides are dissolved
    // first.
    unmirrorAround(static_cast<std::size_t>(column));
    for (std::size_t row = 0; row < rows_; ++row) dropCell(row, column);
    writeNumbers(at);
    packIfWasteful();
}

void RowStore::prepareFreshRows(Column& column, std::size_t count) {
    emptyWithResidentRoom(column.starts, count);
    emptyWithResidentRoom(column.lengths, count);
}

void RowStore::writeNumbers(Column& column) {
    // Every number is written anew, one after another in one block, which the column then reads
    // in place of its per-row arrays: after a sort, reading the old numbers to keep those still
    // right would cost a cache miss a row.
    const std::size_t bytes = digitsUpTo(rows_);
    makeRoom(bytes);
    Block& block = blocks_.back();
    char* out = block.bytes.get() + block.used;
    char* const end = out + bytes;
    column.numbers = out;
    populateForWriting(out, bytes);
    // Writes each number in decimal with no separators, using exactly the `digitsUpTo(rows_)`
    // bytes reserved above.
    for (std::size_t row = 0; row < rows_; ++row) out = std::to_chars(out, end, row + 1).ptr;
    // The per-row arrays are freed; cells are read from `numbers` from now on.
    std::vector<const char*>().swap(column.starts);
    std::vector<std::uint32_t>().swap(column.lengths);
    block.used += bytes;
    heldBytes_ += bytes;
    cellBytes_ += bytes;
}

void RowStore::setColumnCount(int columns) {
    const auto count = static_cast<std::size_t>(std::max(columns, 0));
    // A column that stays keeps its texts when the column it mirrors goes.
    for (std::size_t c = 0; c < std::min(count, columns_.size()); ++c)
        if (columns_[c].mirrored >= static_cast<int>(count)) unmirror(c);
    for (std::size_t c = count; c < columns_.size(); ++c)
        for (std::size_t row = 0; row < rows_; ++row) dropCell(row, static_cast<int>(c));
    const std::size_t before = columns_.size();
    columns_.resize(count);
    for (std::size_t c = before; c < count; ++c) {
        // New columns start with every cell empty, with a null start and length 0.
        columns_[c].starts.assign(rows_, nullptr);
        columns_[c].lengths.assign(rows_, 0);
    }
    packIfWasteful();
}

// `placement[q]` names the old row that goes to new row q. A placement shorter than the store
// drops the rows it leaves out. For example, {2, 0} on three rows moves old row 2 to row 0 and old
// row 0 to row 1, and drops old row 1.
void RowStore::reorder(const std::vector<std::size_t>& placement, int renumbered) {
    // Its numbers 1 to `count` are the first of those it holds: placement names no row twice.
    const auto keepsNumbers = [this, renumbered](std::size_t c) {
        return static_cast<int>(c) == renumbered && columns_[c].numbers != nullptr;
    };
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!keepsNumbers(c)) materialize(columns_[c]);
    const std::size_t count = placement.size();
    const auto moved = [&placement, count](const auto& perRow) {
        std::remove_cvref_t<decltype(perRow)> out(count);
        for (std::size_t q = 0; q < count; ++q) out[q] = perRow[placement[q]];
        return out;
    };
    // An image of -1 moved to a place leaves that place's image.
    const auto movedImages = [&placement, count](const std::vector<int>& images) {
        std::vector<int> out(count, -1);
        for (std::size_t q = 0; q < count; ++q) {
            const int image = images[placement[q]];
            // For example, if old row 2 (image -1) goes to place 0, place 0 keeps the image it had
            // before.
            out[q] = image != -1 ? image : (q < images.size() ? images[q] : -1);
        }
        return out;
    };
    // A mirror's own cells go to the new places of their rows, still by row.
    const auto movedOwnCells = [this, &placement, count](const std::vector<OwnCell>& cells) {
        constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
        // Maps each old row to its own cell, so the cells come out sorted by new row without a
        // sort.
        std::vector<std::uint32_t> ownIndex(rows_, kNone);
        for (std::size_t k = 0; k < cells.size(); ++k) ownIndex[cells[k].row] = static_cast<std::uint32_t>(k);
        std::vector<OwnCell> out;
        out.reserve(cells.size());
        for (std::size_t q = 0; q < count; ++q) {
            const std::uint32_t k = ownIndex[placement[q]];
            if (k != kNone) out.push_back({static_cast<std::uint32_t>(q), cells[k].length, cells[k].start});
        }
        return out;
    };
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Column& column = columns_[c];
        if (!column.images.empty()) column.images = movedImages(column.images);
        if (keepsNumbers(c)) continue;
        if (column.mirrored >= 0) {
            column.ownCells = movedOwnCells(column.ownCells);
            continue;
        }
        column.starts = moved(column.starts);
        column.lengths = moved(column.lengths);
    }
    if (!tags_.empty()) tags_ = moved(tags_);
    if (!stateImages_.empty()) stateImages_ = movedImages(stateImages_);
    // `rows_` must already be `count` here: columnBytes sizes a numbered column from it, and
    // numberRows numbers that many rows.
    rows_ = count;
    cellBytes_ = 0;
    for (std::size_t c = 0; c < columns_.size(); ++c) cellBytes_ += columnBytes(c);
    // If the column kept its numbers, numberRows returns at once and the first `count` numbers
    // already in place stay. Otherwise it writes new ones.
    if (renumbered >= 0) numberRows(renumbered);
    packIfWasteful();
}

void RowStore::packIfWasteful() {
    // Packs only once more than 64 KiB is held and over half of it is unused. For example, 200 KiB
    // held with 90 KiB of cells leaves 110 KiB unused, which is over 100, so the store packs.
    const std::size_t unused = heldBytes_ - std::min(heldBytes_, cellBytes_);
    if (heldBytes_ > kPackSlack && unused > heldBytes_ / 2) pack();
}

void RowStore::pack() {
    // The copy puts every text into one block of exactly the needed size. Moving it in frees the
    // old blocks and owners, and every view taken earlier into the store's texts stops being
    // valid.
    RowStore packed(*this);
    *this = std::move(packed);
}

}  // namespace varimonde
