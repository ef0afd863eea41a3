// SPDX-License-Identifier: GPL-3.0-or-later
// The value report's two encoding checks as the regular expressions they are defined by, for
// the tests and the fuzz target to hold the scans of core/report/value_checks.h against. The
// regex engine may throw on long texts (about 100 KB of Base64); the callers keep to short ones.
#pragma once

#include <boost/regex.hpp>
#include <string_view>

namespace varimonde::reference {

// The whole text must match: a search would let "^" and "$" stop at line breaks inside it,
// so "abcd\n" is not Base64.
inline bool regexLooksBase64(std::string_view text) {
    static const boost::regex pattern("^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{4}|[A-Za-z0-9+/]{3}=|[A-Za-z0-9+/]{2}==)$");
    return boost::regex_match(text.data(), text.data() + text.size(), pattern);
}

inline bool regexLooksPercentEncoded(std::string_view text) {
    static const boost::regex pattern("((%[0-9A-Fa-f]{2}))+");
    return boost::regex_search(text.data(), text.data() + text.size(), pattern);
}

}  // namespace varimonde::reference
