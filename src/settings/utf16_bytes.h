// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-16 file bytes as an 8-bit text the INI reader can work on, and back, without losing a bit.
//
// A settings file in UTF-16 may hold what strict UTF-8 cannot carry: a surrogate without its
// partner (a file cut or edited by a careless tool). Each 16-bit unit therefore becomes a
// generalised UTF-8 sequence: a surrogate pair one four-byte sequence as in UTF-8, a lone
// surrogate the three-byte form of its own value (ED A0..BF xx). Converting back gives the same
// units, so a line the program does not change is written back as it was. Every other text
// in these sequences is plain UTF-8, and strict UTF-8 readers see a lone surrogate as invalid.
#pragma once

#include <string>
#include <string_view>

namespace varimonde {

enum class ByteOrder { LittleEndian, BigEndian };

// `bytes` must hold whole units (an even count).
std::string utf8FromUtf16Bytes(std::string_view bytes, ByteOrder order);

// The inverse of utf8FromUtf16Bytes. A byte that starts no sequence, or a sequence cut short or
// overlong, stands for U+FFFD (such bytes never come from utf8FromUtf16Bytes nor from valid UTF-8).
std::string utf16BytesFromUtf8(std::string_view text, ByteOrder order);

}  // namespace varimonde
