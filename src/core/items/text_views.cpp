// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/text_views.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/text/byte_scan.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The cleaning replayed over the text, beside the cleaned copy: text[0, from) cleans to
// cleaned[0, to). It only moves forward.
class CleaningWalk {
  public:
    CleaningWalk(std::string_view text, bool lineBreaksToo) : text_(text), lineBreaksToo_(lineBreaksToo) {}

    // Where the cleaned byte `to` came from in the text; none when the walk has passed it or
    // it is the second byte of a character.
    const char* sourceOf(std::size_t to) {
        if (to < to_) return nullptr;
        if (const char* source = sourceInAsciiWords(to)) return source;
        while (to_ < to && from_ < text_.size()) step();
        if (to_ != to) return nullptr;
        // The characters removed before the byte are passed too.
        while (from_ < text_.size() && keptBytes(from_) == 0) from_ += charLength(text_, from_);
        return text_.data() + from_;
    }

  private:
    // Words of eight ASCII bytes, each a character of its own, passed whole while they clean to
    // bytes before `to`; the source of `to` when it lies in one of them, else none, the walk left
    // at the first word it cannot pass whole.
    const char* sourceInAsciiWords(std::size_t to) {
        while (from_ + 8 <= text_.size()) {
            std::uint64_t word;
            std::memcpy(&word, text_.data() + from_, sizeof word);
            if ((word & kHighBits) != 0) return nullptr;
            std::uint64_t keptMask = ~droppedAsciiBytes(word, lineBreaksToo_) & kHighBits;
            // One high bit per kept byte: their count, added up in the top byte.
            const auto kept = static_cast<std::size_t>(((keptMask >> 7) * 0x0101010101010101ULL) >> 56);
            if (to_ + kept > to) {
                // The kept byte `to` is the one after as many kept bytes of the word as lie before it.
                for (std::size_t before = to - to_; before > 0; --before) keptMask &= keptMask - 1;
                from_ += static_cast<std::size_t>(std::countr_zero(keptMask)) / 8;
                to_ = to;
                return text_.data() + from_;
            }
            from_ += 8;
            to_ += kept;
        }
        return nullptr;
    }

    std::size_t keptBytes(std::size_t at) const { return keptBytesOfCharacter(text_, at, lineBreaksToo_); }

    void step() {
        to_ += keptBytes(from_);
        from_ += charLength(text_, from_);
    }

    std::string_view text_;
    bool lineBreaksToo_;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
};

class ViewMover {
  public:
    ViewMover(ParsedSide& side, std::string_view cleaned, std::string_view text, bool lineBreaksToo)
        : side_(side), cleaned_(cleaned), text_(text), walk_(text, lineBreaksToo) {}

    void move(std::string_view& view) {
        if (!inCleaned(view)) return;
        // An empty view keeps no pointer into the copy.
        if (view.empty()) {
            view = {};
            return;
        }
        const char* source = walk_.sourceOf(static_cast<std::size_t>(view.data() - cleaned_.data()));
        const std::size_t room = source ? static_cast<std::size_t>(text_.data() + text_.size() - source) : 0;
        if (source == nullptr || room < view.size() || std::memcmp(source, view.data(), view.size()) != 0) {
            view = side_.storage.keep(view);
            return;
        }
        view = {source, view.size()};
    }

  private:
    bool inCleaned(std::string_view view) const {
        const std::less_equal<const char*> notAfter;
        return notAfter(cleaned_.data(), view.data()) && notAfter(view.data(), cleaned_.data() + cleaned_.size());
    }

    ParsedSide& side_;
    std::string_view cleaned_;
    std::string_view text_;
    CleaningWalk walk_;
};

}  // namespace

void pointViewsIntoText(ParsedSide& side, std::string_view cleaned, std::string_view text, bool lineBreaksToo) {
    ViewMover mover(side, cleaned, text, lineBreaksToo);
    std::size_t next = 0;
    for (std::size_t row = 0; row < side.size(); ++row) {
        mover.move(side.rows.names[row]);
        // A row's value as written is its value or its other form, whichever is shown.
        mover.move(side.rows.values[row]);
        for (; next < side.alternates.size() && side.alternates[next].row <= row; ++next)
            mover.move(side.alternates[next].value);
    }
}

}  // namespace varimonde
