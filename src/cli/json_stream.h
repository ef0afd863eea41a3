// SPDX-License-Identifier: GPL-3.0-or-later
// JSON written to the output as it is made, for lists of a million items.
//
// Every name, value and item is made and escaped by nlohmann-json; this class only adds the
// brackets, colons and commas between them, so the whole document is never held at once. Each
// item of an array goes on a line of its own. Texts of the core are GBK: jsonText gives one as
// a JSON string when it reads as characters, else as {"gbk_base64": "..."} with its bytes.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/output_buffer.h"

namespace varimonde {

// A GBK text as a JSON string (UTF-8) when converting it to UTF-8 and back gives the same
// bytes; otherwise (bytes that are no GBK character, with --gbk) an object holding the bytes
// in Base64: {"gbk_base64": "..."}.
nlohmann::ordered_json jsonText(std::string_view gbk);

class JsonStream {
  public:
    explicit JsonStream(OutputBuffer& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    void value(const nlohmann::ordered_json& value);

    // The document's end: a line break after the last bracket.
    void finish() { out_.push('\n'); }

  private:
    void beforeValue();

    OutputBuffer& out_;
    struct Level {
        bool array;
        bool empty = true;
    };
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace varimonde
