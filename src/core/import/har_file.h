// SPDX-License-Identifier: GPL-3.0-or-later
// A HAR file (the network panel's "Save all as HAR"): its entries listed for a chooser, and one
// entry's request or response read as a message. The JSON is read with simdjson, which reads a
// file of hundreds of megabytes in a fraction of a second; the parsed document is kept so that
// choosing an entry costs nothing more. Texts come out in GBK ("?" for characters GBK lacks).
// The browsers write the same fields with small differences: Chrome adds HTTP/2 pseudo-headers to
// the header lists, Safari may leave the Cookie header out and give only the cookie list, and a
// response's cookies may come only as the list; the messages built here fill those gaps.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/http_message.h"

namespace varimonde {

// One line of the chooser: what the entry's fields say, in GBK ("" where a field is missing).
struct HarEntry {
    std::string method;
    std::string url;
    std::string status;
    std::string started;  // startedDateTime as written (ISO 8601)
    bool operator==(const HarEntry&) const = default;
};

class HarFile {
  public:
    HarFile();
    ~HarFile();
    HarFile(HarFile&&) noexcept;
    HarFile& operator=(HarFile&&) noexcept;

    // Reads the UTF-8 JSON text of a HAR file. False, with a message in `error` (GBK), for a text
    // that is not JSON (a truncated file, a binary file), too large, or without log.entries.
    bool open(std::string json, std::string& error);

    const std::vector<HarEntry>& entries() const { return entries_; }

    // The request or the response of entry `index` (from 0, below entries().size()).
    HttpMessage request(std::size_t index) const;
    HttpMessage response(std::size_t index) const;

  private:
    struct Document;
    std::unique_ptr<Document> document_;
    std::vector<HarEntry> entries_;
};

// Whether a text looks like the JSON of a HAR file: an object whose first key is "log".
bool looksLikeHar(std::string_view text);

// The first entry whose URL holds `text` (GBK), or nothing.
std::optional<std::size_t> findHarEntryByUrl(const std::vector<HarEntry>& entries, std::string_view text);

// The largest HAR file read, in bytes; a larger one is refused with a message rather than
// taking the machine's memory.
inline constexpr std::size_t kLargestHarFile = std::size_t{2} << 30;

}  // namespace varimonde
