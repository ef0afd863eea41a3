// SPDX-License-Identifier: GPL-3.0-or-later
// The two encoding checks of the value report.
//
// looksBase64: the whole text is standard Base64 (length a multiple of 4, one or two "="
// only at the very end); looksPercentEncoded: some "%" is followed by two hex digits.
// Both are the answers of the regular expressions
//   ^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{4}|[A-Za-z0-9+/]{3}=|[A-Za-z0-9+/]{2}==)$   (whole text)
//   ((%[0-9A-Fa-f]{2}))+                                                            (anywhere)
// decided by one linear scan, for texts of any length: a regex engine gives up on long texts.
// The tests hold the scan equal to the expressions (tests/reference/regex_checks.h).
#pragma once

#include <string_view>

namespace varimonde {

bool looksBase64(std::string_view text);
bool looksPercentEncoded(std::string_view text);

}  // namespace varimonde
