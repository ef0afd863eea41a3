// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/row_store.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <utility>

namespace varimonde {

namespace {

// Blocks grow from small, for the short lists, to a size where a million rows take a few dozen.
constexpr std::size_t kFirstBlockSize = 4096;
constexpr std::size_t kLargestBlockSize = std::size_t{8} << 20;
// Below this the unused bytes are left alone, so that editing a short list never packs it.
constexpr std::size_t kPackSlack = std::size_t{64} << 10;

bool sameBytes(std::string_view a, std::string_view b) {
    return a.data() == b.data() && a.size() == b.size();
}

// Most equal cells of a row are one view twice (a value and its other form): no bytes compared.
bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}

}  // namespace

RowStore::RowStore(int columns) : columns_(static_cast<std::size_t>(std::max(columns, 0))) {}

RowStore::RowStore(const RowStore& other)
    : rows_(other.rows_),
      columns_(other.columns_.size()),
      tags_(other.tags_),
      stateImages_(other.stateImages_),
      cellBytes_(other.cellBytes_) {
    copyCellsFrom(other);
}

RowStore& RowStore::operator=(const RowStore& other) {
    if (this != &other) *this = RowStore(other);
    return *this;
}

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

void RowStore::copyCellsFrom(const RowStore& other) {
    const std::size_t columnCount = other.columns_.size();
    for (std::size_t c = 0; c < columnCount; ++c) {
        columns_[c].starts.resize(rows_);
        columns_[c].lengths.resize(rows_);
        columns_[c].images = other.columns_[c].images;
    }
    if (other.cellBytes_ > 0) {
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(other.cellBytes_), other.cellBytes_, 0});
        nextBlockSize_ = std::min(other.cellBytes_, kLargestBlockSize);
    }
    for (std::size_t row = 0; row < rows_; ++row) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            const std::string_view from = other.cell(row, static_cast<int>(c));
            if (from.empty()) continue;
            columns_[c].lengths[row] = static_cast<std::uint32_t>(from.size());
            // A cell that shared an earlier cell's bytes shares the copy of them.
            std::size_t earlier = 0;
            while (earlier < c && !sameBytes(other.cell(row, static_cast<int>(earlier)), from)) ++earlier;
            columns_[c].starts[row] = earlier < c ? columns_[earlier].starts[row] : keep(from);
        }
    }
}

int RowStore::tag(std::size_t row) const {
    return row < tags_.size() ? tags_[row] : 0;
}

void RowStore::setTag(std::size_t row, int tag) {
    if (row >= rows_) return;
    if (tags_.empty()) {
        if (tag == 0) return;
        tags_.assign(rows_, 0);
    }
    tags_[row] = tag;
}

int RowStore::stateImage(std::size_t row) const {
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
        if (column.numbers != nullptr) continue;
        column.starts.reserve(rows);
        column.lengths.reserve(rows);
    }
}

void RowStore::makeRoom(std::size_t bytes) {
    if (!blocks_.empty() && blocks_.back().size - blocks_.back().used >= bytes) return;
    nextBlockSize_ = std::clamp(nextBlockSize_ * 2, kFirstBlockSize, kLargestBlockSize);
    const std::size_t size = std::max(nextBlockSize_, bytes);
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
}

const char* RowStore::keep(std::string_view text) {
    if (text.empty()) return nullptr;
    makeRoom(text.size());
    // `text` may lie in an earlier part of the blocks: they never move, and the room written is unused.
    Block& block = blocks_.back();
    char* at = block.bytes.get() + block.used;
    std::memcpy(at, text.data(), text.size());
    block.used += text.size();
    heldBytes_ += text.size();
    return at;
}

// `place` gives the start of a cell's bytes; a cell equal to an earlier one of the row shares its bytes.
template <class Place>
std::size_t RowStore::appendRowWith(std::span<const std::string_view> cells, Place place) {
    materializeAll();
    const std::size_t row = rows_;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::string_view text = c < cells.size() ? cells[c] : std::string_view();
        std::size_t earlier = 0;
        while (earlier < c && (text.empty() || !sameText(cells[earlier], text))) ++earlier;
        Column& column = columns_[c];
        column.starts.push_back(earlier < c ? columns_[earlier].starts[row] : place(text));
        column.lengths.push_back(static_cast<std::uint32_t>(text.size()));
        if (!column.images.empty()) column.images.push_back(-1);
        cellBytes_ += text.size();
    }
    if (!tags_.empty()) tags_.push_back(0);
    if (!stateImages_.empty()) stateImages_.push_back(-1);
    ++rows_;
    return row;
}

std::size_t RowStore::appendRow(std::span<const std::string_view> cells) {
    return appendRowWith(cells, [this](std::string_view text) { return keep(text); });
}

void RowStore::keepAlive(std::shared_ptr<const void> owner) {
    owners_.push_back(std::move(owner));
}

std::size_t RowStore::appendRowOfViews(std::span<const std::string_view> cells) {
    return appendRowWith(cells, [this](std::string_view text) {
        // Counted as held, so that rewriting these cells shows up as waste.
        heldBytes_ += text.size();
        return text.data();
    });
}

void RowStore::dropCell(std::size_t row, int column) {
    cellBytes_ -= cell(row, column).size();
}

TextColumn RowStore::textColumn(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return {};
    const Column& at = columns_[static_cast<std::size_t>(column)];
    if (at.numbers != nullptr) return {};
    return {at.starts.data(), at.lengths.data(), rows_};
}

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
    // Kept before the old cell is dropped: `text` may be that cell, and packing would move it.
    const char* start = keep(text);
    dropCell(row, column);
    Column& at = columns_[static_cast<std::size_t>(column)];
    materialize(at);
    at.starts[row] = start;
    at.lengths[row] = static_cast<std::uint32_t>(text.size());
    cellBytes_ += text.size();
    packIfWasteful();
}

void RowStore::removeRow(std::size_t row) {
    if (row >= rows_) return;
    // The numbers below the row keep their texts: they are not renumbered.
    materializeAll();
    const auto erase = [row](auto& perRow) {
        if (!perRow.empty()) perRow.erase(perRow.begin() + static_cast<std::ptrdiff_t>(row));
    };
    for (int c = 0; c < columnCount(); ++c) {
        dropCell(row, c);
        Column& column = columns_[static_cast<std::size_t>(c)];
        erase(column.starts);
        erase(column.lengths);
        erase(column.images);
    }
    erase(tags_);
    erase(stateImages_);
    --rows_;
    packIfWasteful();
}

void RowStore::swapColumns(int a, int b) {
    if (a < 0 || b < 0 || a >= columnCount() || b >= columnCount()) return;
    Column& first = columns_[static_cast<std::size_t>(a)];
    Column& second = columns_[static_cast<std::size_t>(b)];
    std::swap(first.numbers, second.numbers);
    first.starts.swap(second.starts);
    first.lengths.swap(second.lengths);
}

void RowStore::numberRows(int column) {
    if (column < 0 || column >= columnCount() || rows_ == 0) return;
    Column& at = columns_[static_cast<std::size_t>(column)];
    if (at.numbers != nullptr) return;
    // Every number is written anew, one after another in one block, which the column then reads
    // in place of its per-row arrays: after a sort, reading the old numbers to keep those still
    // right would cost a cache miss a row.
    const std::size_t bytes = digitsUpTo(rows_);
    for (std::size_t row = 0; row < rows_; ++row) dropCell(row, column);
    makeRoom(bytes);
    Block& block = blocks_.back();
    char* out = block.bytes.get() + block.used;
    char* const end = out + bytes;
    at.numbers = out;
    for (std::size_t row = 0; row < rows_; ++row) out = std::to_chars(out, end, row + 1).ptr;
    std::vector<const char*>().swap(at.starts);
    std::vector<std::uint32_t>().swap(at.lengths);
    block.used += bytes;
    heldBytes_ += bytes;
    cellBytes_ += bytes;
    packIfWasteful();
}

void RowStore::setColumnCount(int columns) {
    const auto count = static_cast<std::size_t>(std::max(columns, 0));
    for (std::size_t c = count; c < columns_.size(); ++c)
        for (std::size_t row = 0; row < rows_; ++row) dropCell(row, static_cast<int>(c));
    const std::size_t before = columns_.size();
    columns_.resize(count);
    for (std::size_t c = before; c < count; ++c) {
        columns_[c].starts.assign(rows_, nullptr);
        columns_[c].lengths.assign(rows_, 0);
    }
    packIfWasteful();
}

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
            out[q] = image != -1 ? image : (q < images.size() ? images[q] : -1);
        }
        return out;
    };
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Column& column = columns_[c];
        if (!column.images.empty()) column.images = movedImages(column.images);
        if (keepsNumbers(c)) continue;
        column.starts = moved(column.starts);
        column.lengths = moved(column.lengths);
    }
    if (!tags_.empty()) tags_ = moved(tags_);
    if (!stateImages_.empty()) stateImages_ = movedImages(stateImages_);
    rows_ = count;
    cellBytes_ = 0;
    for (const Column& column : columns_) {
        cellBytes_ += column.numbers != nullptr ? digitsUpTo(rows_) : 0;
        cellBytes_ = std::accumulate(column.lengths.begin(), column.lengths.end(), cellBytes_);
    }
    if (renumbered >= 0) numberRows(renumbered);
    packIfWasteful();
}

void RowStore::packIfWasteful() {
    const std::size_t unused = heldBytes_ - std::min(heldBytes_, cellBytes_);
    if (heldBytes_ > kPackSlack && unused > heldBytes_ / 2) pack();
}

void RowStore::pack() {
    RowStore packed(*this);
    *this = std::move(packed);
}

}  // namespace varimonde
