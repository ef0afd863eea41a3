// The texts varimonde-cli reads: a file, or standard input for "-", made into the text an input
// box would hold (GBK, CR LF line breaks).
#pragma once

#include <string>

namespace varimonde {

// False, with the reason in `error`, when the file cannot be read (a folder, a file without
// permission, a read that fails half-way). `gbkInput`: the bytes are GBK already, not UTF-8.
bool readInputText(const std::string& file, bool gbkInput, std::string& text, std::string& error);

}  // namespace varimonde
