// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_stream.h"

#include "core/decode/base64_codec.h"
#include "core/text/code_page.h"

namespace varimonde {

nlohmann::ordered_json jsonText(std::string_view gbk) {
    // ASCII text is the same in GBK and UTF-8, so it is returned without conversion. Any other
    // text is kept as a string only if UTF-8 and back gives the same bytes; otherwise its raw
    // bytes go out in Base64.
    if (isAscii(gbk)) return std::string(gbk);
    std::string utf8 = utf8FromGbk(gbk);
    if (gbkFromUtf8(utf8) == gbk) return utf8;
    return nlohmann::ordered_json{{"gbk_base64", encodeBase64(gbk)}};
}

// A value right after a key needs no separator, and nor does a top-level value. Inside a level, a
// comma precedes every item but the first, and array items start a new line: two items give
// "[\na,\nb\n]".
void JsonStream::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_.push(',');
    if (level.array) out_.push('\n');
    level.empty = false;
}

void JsonStream::beginObject() {
    beforeValue();
    out_.push('{');
    levels_.push_back({false});
}

void JsonStream::endObject() {
    levels_.pop_back();
    out_.push('}');
}

void JsonStream::beginArray() {
    beforeValue();
    out_.push('[');
    levels_.push_back({true});
}

void JsonStream::endArray() {
    // A non-empty array closes on a line of its own, as its items stand on theirs.
    if (!levels_.back().empty) out_.push('\n');
    levels_.pop_back();
    out_.push(']');
}

void JsonStream::key(std::string_view name) {
    beforeValue();
    // The key goes through nlohmann's dump so that it is quoted and escaped like any string.
    out_.append(nlohmann::ordered_json(std::string(name)).dump());
    out_.push(':');
    afterKey_ = true;
}

void JsonStream::value(const nlohmann::ordered_json& value) {
    beforeValue();
    // With the strict handler, dump throws on invalid UTF-8; jsonText yields either valid UTF-8 or
    // Base64.
    out_.append(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict));
}

}  // namespace varimonde
