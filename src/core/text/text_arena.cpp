// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/text_arena.h"

#include <cstring>

namespace varimonde {

std::string& TextArena::adopt(std::string text) {
    texts_.push_back(std::make_unique<std::string>(std::move(text)));
    return *texts_.back();
}

std::string_view TextArena::keep(std::string_view bytes) {
    if (bytes.empty()) return {};
    // A large piece gets a text of its own rather than leaving most of a block unused.
    if (bytes.size() > kBlockSize / 8) return adopt(std::string(bytes));
    if (kBlockSize - blockUsed_ < bytes.size()) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        blockUsed_ = 0;
    }
    char* const at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, bytes.data(), bytes.size());
    blockUsed_ += bytes.size();
    return {at, bytes.size()};
}

char* TextArena::room(std::size_t size) {
    rooms_.push_back(std::make_unique_for_overwrite<char[]>(size));
    return rooms_.back().get();
}

}  // namespace varimonde
