// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/text_arena.h"

#include <cstring>

namespace varimonde {

std::string& TextArena::adopt(std::string text) {
    texts_.push_back(std::make_unique<std::string>(std::move(text)));
    return *texts_.back();
}

std::string_view TextArena::keep(std::string_view bytes) {
    return keepWritten(bytes.size(), [&](char* out) {
        if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
        return bytes.size();
    });
}

char* TextArena::blockRoom(std::size_t most) {
    if (most == 0) return nullptr;
    if (kBlockSize - blockUsed_ < most) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        blockUsed_ = 0;
    }
    return blocks_.back().get() + blockUsed_;
}

char* TextArena::room(std::size_t size) {
    rooms_.push_back(std::make_unique_for_overwrite<char[]>(size));
    return rooms_.back().get();
}

}  // namespace varimonde
