// SPDX-License-Identifier: GPL-3.0-or-later
// One key of a settings file looked up in, or written into, the file's whole bytes.
//
// The form of the file (encoding, byte order mark, UTF-16, line breaks) is taken from its
// bytes and kept; every line but the one key line written comes back byte for byte. Section,
// key and value are GBK texts; the key and value must be ones a key line can hold (see
// iniKeyName and iniValueText).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varimonde {

// The key's value in GBK; nothing when the section or key is absent, or the file is in a form
// the program does not read (see isSupported).
std::optional<std::string> iniFileValue(std::string_view fileBytes, std::string_view section, std::string_view key);

// The file's bytes with the key set to the value. No bytes at all stand for a new file, which
// becomes UTF-8 with LF. Nothing when the file is in a form the program does not write.
std::optional<std::string> iniFileWithValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                                            std::string_view value);

}  // namespace varimonde
