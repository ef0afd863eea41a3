// SPDX-License-Identifier: GPL-3.0-or-later
// The texts varimonde-cli reads: a file, or standard input for "-", made into the text an input
// box would hold (GBK, CR LF line breaks). UTF-8 input that is not valid is refused unless the
// user accepts "?" in place of the bad bytes: a GBK file given without --gbk would otherwise
// turn into question marks without a word.
#pragma once

#include <string>

namespace varimonde {

// How the bytes of an input are read.
struct InputForm {
    bool gbk = false;                // GBK already, not UTF-8
    bool substituteInvalid = false;  // UTF-8 that is not valid becomes "?" instead of an error
};

// False, with the reason in `error`, when the file cannot be read (a folder, a file without
// permission, a read that fails half-way) or, unless substituted, is not valid UTF-8.
bool readInputText(const std::string& file, const InputForm& form, std::string& text, std::string& error);

// The two steps of readInputText: the file's bytes as they are, and those bytes made into the text
// (a HAR file is JSON and is read from its bytes).
bool readInputBytes(const std::string& file, std::string& bytes, std::string& error);
bool inputTextFromBytes(const std::string& file, const InputForm& form, std::string bytes, std::string& text,
                        std::string& error);

}  // namespace varimonde
