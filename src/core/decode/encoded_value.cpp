// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decode/encoded_value.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/codec/percent_codec.h"
#include "core/decode/base64_codec.h"
#include "core/decode/json_text.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// Shorter Base64 texts are too often plain words ("abcd1234" decodes to bytes too).
constexpr std::size_t kMinBase64Length = 8;

// Whether `text` holds a "%" followed by two hexadecimal digits, right after `prefix`.
bool hasEscape(std::string_view text, std::string_view prefix = "%") {
    for (std::size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        const std::size_t digits = at + prefix.size();
        if (digits + 1 < text.size() && isHexDigit(text[digits]) && isHexDigit(text[digits + 1])) return true;
    }
    return false;
}

bool hasControlCharacters(std::string_view bytes) {
    for (unsigned char c : bytes)
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return true;
    return false;
}

// Strict GBK: every byte above 0x7F is a lead byte with a trail byte from 0x40 to 0xFE but 0x7F.
bool isValidGbk(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) continue;
        if (!isLeadByte(byte) || i + 1 >= bytes.size()) return false;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    }
    return true;
}

// Decoded bytes as text (GBK) when they are UTF-8 or GBK text without control characters.
std::optional<std::string> textOfBytes(std::string_view bytes) {
    if (hasControlCharacters(bytes)) return std::nullopt;
    if (isValidUtf8(bytes)) return gbkFromUtf8(bytes);
    if (isValidGbk(bytes)) return std::string(bytes);
    return std::nullopt;
}

// Sixteen bytes a line, upper-case digits separated by blanks.
std::string hexLines(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (i > 0) text.push_back(i % 16 == 0 ? '\n' : ' ');
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

// A count of seconds since 1970 as "YYYY-MM-DD hh:mm:ss UTC"; nothing outside years 1 to 9999.
std::optional<std::string> utcDate(double seconds) {
    constexpr double kLimit = 253402300799.0;  // 9999-12-31 23:59:59
    if (!std::isfinite(seconds) || seconds < -62135596800.0 || seconds > kLimit) return std::nullopt;
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds(static_cast<long long>(std::floor(seconds)))};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock.hours().count()), static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return std::string(text);
}

// The exp, iat and nbf claims of a payload, one line each, as numbers and dates.
std::string claimDates(std::string_view payloadUtf8) {
    const nlohmann::json payload = nlohmann::json::parse(payloadUtf8, nullptr, false);
    if (!payload.is_object()) return {};
    std::string lines;
    for (const char* claim : {"exp", "iat", "nbf"}) {
        const auto found = payload.find(claim);
        if (found == payload.end() || !found->is_number()) continue;
        const std::optional<std::string> date = utcDate(found->get<double>());
        lines += std::string(claim) + " = " + found->dump() + " = " +
                 (date ? *date : std::string(u8"超出可读的日期范围"_gbk)) + "\n";
    }
    return lines;
}

std::optional<ReadableValue> asJwt(std::string_view value) {
    const std::vector<std::string_view> parts = splitText(value, ".");
    // "a.b." (an unsigned token) splits into two pieces: the trailing empty piece is dropped.
    const bool unsigned_ = parts.size() == 2 && value.ends_with('.');
    if (parts.size() != 3 && !unsigned_) return std::nullopt;
    const std::optional<std::string> header = decodeBase64(parts[0], true);
    const std::optional<std::string> payload = decodeBase64(parts[1], true);
    if (!header || !payload) return std::nullopt;
    // The header is always an object; an array or other JSON is not a token's.
    const std::optional<std::string> prettyHeader = prettyJson(*header);
    if (!prettyHeader || !prettyHeader->starts_with('{')) return std::nullopt;
    const std::optional<std::string> prettyPayload = prettyJson(*payload);
    std::string text = u8"JSON Web Token(签名未验证)\n头部:\n"_gbk + gbkFromUtf8(*prettyHeader) + "\n";
    text += u8"载荷:\n"_gbk;
    if (prettyPayload) {
        text += gbkFromUtf8(*prettyPayload) + "\n";
        const std::string dates = claimDates(*payload);
        if (!dates.empty()) text += u8"时间(UTC):\n"_gbk + dates;
    } else {
        const std::optional<std::string> payloadText = textOfBytes(*payload);
        text += (payloadText ? *payloadText : hexLines(*payload)) + "\n";
    }
    text += u8"签名:\n"_gbk + std::string(unsigned_ ? u8"(无)"_gbk : std::string(parts[2]));
    return ReadableValue{EncodedKind::Jwt, text};
}

std::optional<ReadableValue> asJson(std::string_view gbkValue, const std::string& heading) {
    const std::optional<std::string> pretty = prettyJson(utf8FromGbk(gbkValue));
    if (!pretty) return std::nullopt;
    return ReadableValue{EncodedKind::Json, heading + "\n" + gbkFromUtf8(*pretty)};
}

std::optional<ReadableValue> asBase64(std::string_view value) {
    if (value.size() < kMinBase64Length) return std::nullopt;
    const bool url = value.find_first_of("-_") != std::string_view::npos;
    const std::optional<std::string> bytes = decodeBase64(value, url);
    if (!bytes) return std::nullopt;
    const std::optional<std::string> text = textOfBytes(*bytes);
    // Decoded bytes that are not text count only when the value also looks made by an encoder:
    // padding, or digits beside letters of both cases. "Password" decodes too.
    const bool padded = value.ends_with('=');
    const bool mixed = value.find_first_of("0123456789") != std::string_view::npos &&
                       value.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos &&
                       value.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
    if (!text && !padded && !mixed) return std::nullopt;
    const EncodedKind kind = url ? EncodedKind::Base64Url : EncodedKind::Base64;
    std::string heading = url ? u8"Base64url 解码"_gbk : u8"Base64 解码"_gbk;
    if (text) {
        const std::optional<std::string> pretty = prettyJson(utf8FromGbk(*text));
        if (pretty) return ReadableValue{kind, heading + u8"(JSON):\n"_gbk + gbkFromUtf8(*pretty)};
        return ReadableValue{kind, heading + u8"(文本):\n"_gbk + *text};
    }
    return ReadableValue{
        kind, heading + u8"(十六进制,"_gbk + std::to_string(bytes->size()) + u8" 字节):\n"_gbk + hexLines(*bytes)};
}

std::optional<ReadableValue> recognise(std::string_view value) {
    if (std::optional<ReadableValue> jwt = asJwt(value)) return jwt;
    if (std::optional<ReadableValue> json = asJson(value, u8"JSON:"_gbk)) return json;
    // Decoded from UTF-8, so that characters written as they are survive beside the escapes.
    if (hasEscape(value, "%25")) {
        const std::string twice = percentDecode(percentDecode(utf8FromGbk(value), false), true);
        return ReadableValue{EncodedKind::DoublePercent, u8"百分号编码两次,解码两次:\n"_gbk + twice};
    }
    if (hasEscape(value)) {
        // Encoded once: the decode switch shows it; read on what it holds.
        const std::string once = percentDecode(utf8FromGbk(value), true);
        if (std::optional<ReadableValue> jwt = asJwt(once)) return jwt;
        if (std::optional<ReadableValue> json = asJson(once, u8"JSON(百分号解码后):"_gbk)) return json;
        return std::nullopt;
    }
    return asBase64(value);
}

}  // namespace

ReadableValue readEncodedValue(std::string_view value) {
    std::optional<ReadableValue> readable = recognise(value);
    if (!readable) readable = ReadableValue{EncodedKind::None, u8"不是 Base64、JWT、两次百分号编码或 JSON 的值"_gbk};
    readable->text = withCrLfLineBreaks(std::move(readable->text));
    return *readable;
}

}  // namespace varimonde
