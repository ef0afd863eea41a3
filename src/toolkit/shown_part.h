// SPDX-License-Identifier: GPL-3.0-or-later
// Where an edit box cuts a long text into the part it shows and the part it keeps hidden.
//
// Qt lays out a paragraph of megabytes in most of a second, several times over (wrapping,
// the scroll bar appearing, the caret), so a box shows only the opening characters of a long
// text and keeps the rest beside its document. The cut never falls inside a GBK character,
// between CR and LF, or between the two halves of a surrogate pair.
#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace varimonde {

// Characters a box shows at most of a text written or pasted into it.
constexpr std::size_t kShownCharacters = 50000;

// The byte length of the opening `characters` characters of a GBK box text (a CR LF pair
// counts as one character, as it is one line break in the box).
std::size_t shownBytesOf(std::string_view gbk, std::size_t characters);

// The number of UTF-16 units of the opening `characters` units of a Qt text, moved back off
// a low surrogate.
qsizetype shownUnitsOf(const QString& text, qsizetype characters);

// Characters of a GBK box text as the box counts them (CR LF as one).
std::size_t boxCharacterCount(std::string_view gbk);

}  // namespace varimonde
