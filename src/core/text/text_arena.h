// SPDX-License-Identifier: GPL-3.0-or-later
// Storage for the bytes that views point into: whole texts taken over, and small pieces copied
// into shared blocks, so that a million short texts do not cost a million allocations.
//
// Nothing it holds ever moves: a view into it stays valid as long as the arena lives, also when
// the arena itself is moved. It cannot be copied.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varimonde {

class TextArena {
  public:
    TextArena() = default;
    TextArena(TextArena&&) = default;
    TextArena& operator=(TextArena&&) = default;

    // Takes `text` over. The caller may still change it in place before taking views into it.
    std::string& adopt(std::string text);

    // A copy of `bytes` kept here.
    std::string_view keep(std::string_view bytes);

    // A piece of at most `most` bytes, written in place by `write(char* out)`, which returns how
    // many it wrote; the room it left unused is given back.
    template <class Write>
    std::string_view keepWritten(std::size_t most, Write write) {
        // A large piece gets a text of its own rather than leaving most of a block unused.
        if (most > kLargePiece) {
            std::string text(most, '\0');
            text.resize(write(text.data()));
            if (text.empty()) return {};
            // Escapes decoded can leave most of the room unused; a text kept apart holds only its bytes.
            if (text.capacity() - text.size() > kLargePiece) text.shrink_to_fit();
            return adopt(std::move(text));
        }
        char* const at = blockRoom(most);
        const std::size_t used = write(at);
        blockUsed_ += used;
        return {at, used};
    }

    // Room for `size` bytes, kept here and left as it comes, for a text written in place.
    char* room(std::size_t size);

  private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kLargePiece = kBlockSize / 8;

    // Room for a piece of at most `most` (no more than kLargePiece) bytes at the end of a block.
    char* blockRoom(std::size_t most);

    std::vector<std::unique_ptr<std::string>> texts_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> rooms_;
    std::size_t blockUsed_ = kBlockSize;  // no block yet: the first piece opens one
};

}  // namespace varimonde
