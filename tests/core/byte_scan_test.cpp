// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/byte_scan.h"
#include "core/text/separated_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "reference/plain_references.h"

namespace varimonde {

void PrintTo(const SeparatedRow& row, std::ostream* out) {
    *out << "[" << row.start << ", " << row.end << ") first " << row.firstValueSeparator << " mark "
         << row.markAfterValueSeparator << " lead " << row.holdsLeadByte;
}

namespace {

// Every path this machine can run, the plain words always among them.
std::vector<ScanPath> availablePaths() {
    std::vector<ScanPath> paths;
    for (ScanPath path : {ScanPath::Words, ScanPath::Sse2, ScanPath::Avx2, ScanPath::Avx512})
        if (scanPathAvailable(path)) paths.push_back(path);
    return paths;
}

const char* pathName(ScanPath path) {
    switch (path) {
        case ScanPath::Avx512:
            return "AVX-512";
        case ScanPath::Avx2:
            return "AVX2";
        case ScanPath::Sse2:
            return "SSE2";
        case ScanPath::Words:
            break;
    }
    return "words";
}

// Texts long enough for several blocks of each width, from pieces that put blanks, line breaks,
// lead bytes (a pair whose trail is a blank, CR or LF, or A1), full-width blanks and lone lead
// bytes at the end at every offset of a block; some all ASCII, some mostly double-byte.
std::vector<std::string> scanTexts() {
    const std::string pieces[] = {"abcdefgh", "a=1",      ";",    " ",     "; ",     "\r",     "\n",
                                  "\r\n",     "\xA1\xA1", "\xA1", "\x81 ", "\x81\r", "\x81\n", "\xB0\x41",
                                  "\xD6\xD0", "\x80",     "\xFF", "%",     "  "};
    std::vector<std::string> texts = {"",
                                      " ",
                                      "\x81",
                                      std::string(100, ' '),
                                      std::string(70, 'a') + "\xA1",
                                      std::string(63, 'a') + "\xA1\xA1" + std::string(40, ' ')};
    std::mt19937 random(20240613);
    for (int i = 0; i < 600; ++i) {
        const bool asciiOnly = i % 3 == 0;
        std::string text;
        const std::size_t count = random() % 90;
        for (std::size_t k = 0; k < count; ++k) {
            const std::string& piece = pieces[random() % (asciiOnly ? 9 : std::size(pieces))];
            if (!asciiOnly || static_cast<unsigned char>(piece[0]) < 0x80) text += piece;
        }
        if (random() % 4 == 0) text += "\xB0";  // a lead byte alone at the end
        texts.push_back(text);
    }
    return texts;
}

TEST(ByteScan, EveryPathRemovesBlanksAsThePlainWalk) {
    for (const std::string& text : scanTexts()) {
        SCOPED_TRACE(text);
        for (const bool lineBreaksToo : {false, true}) {
            const std::string expected = reference::plainRemoveBlanks(text, lineBreaksToo);
            const bool leadByteLeft = std::any_of(expected.begin(), expected.end(),
                                                  [](char c) { return isLeadByte(static_cast<unsigned char>(c)); });
            for (ScanPath path : availablePaths()) {
                std::string cleaned = text;
                EXPECT_EQ(removeBlanksAlong(path, cleaned, lineBreaksToo), leadByteLeft) << pathName(path);
                ASSERT_EQ(cleaned, expected) << pathName(path) << (lineBreaksToo ? ", line breaks too" : "");
                // The copying form writes into room of exactly the text's size, on the heap, so
                // that a write past it shows under the address sanitizer.
                const auto room = std::make_unique<char[]>(text.size());
                const CleanedCopy copy = copyWithoutBlanksAlong(path, text, room.get(), lineBreaksToo);
                EXPECT_EQ(copy.leadByteKept, leadByteLeft) << pathName(path) << ", copying";
                ASSERT_EQ(std::string_view(room.get(), copy.size), expected) << pathName(path) << ", copying";
            }
        }
    }
}

TEST(ByteScan, EveryPathCountsAndFindsBytesAsAPlainLoop) {
    const char bytes[] = {';', ' ', '%', '\xA1', '\x81', '\xFF', '\0'};
    for (const std::string& text : scanTexts()) {
        SCOPED_TRACE(text);
        for (const char counted : bytes) {
            const char sought = bytes[(counted & 0x7) % std::size(bytes)];
            const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), counted));
            const bool found = text.find(sought) != std::string::npos;
            for (ScanPath path : availablePaths()) {
                const ByteCensus census = byteCensusAlong(path, text, counted, sought);
                EXPECT_EQ(census.count, count) << pathName(path);
                EXPECT_EQ(census.found, found) << pathName(path);
                // Starting points that only move forward, some repeated, some past the end.
                ByteFinder finder(text, counted, path);
                for (std::size_t from = 0; from <= text.size() + 1; from += 1 + from % 3)
                    ASSERT_EQ(finder.find(from), text.find(counted, from)) << pathName(path) << " from " << from;
            }
        }
    }
}

// The rows as a plain walk finds them, a byte or (searched by characters) a character at a time:
// every piece that a row separator ends, and what follows the last one.
std::vector<SeparatedRow> plainSeparatedRows(std::string_view text, const std::array<char, 3>& bytes, TextKind kind) {
    std::vector<SeparatedRow> rows;
    SeparatedRow row;
    for (std::size_t at = 0;; at += kind == TextKind::Bytes ? 1 : charLength(text, at)) {
        if (at < text.size() && text[at] != bytes[0]) {
            if (row.firstValueSeparator == std::string_view::npos && text[at] == bytes[1])
                row.firstValueSeparator = at;
            else if (row.firstValueSeparator != std::string_view::npos && text[at] == bytes[2])
                row.markAfterValueSeparator = true;
            row.holdsLeadByte =
                row.holdsLeadByte || (kind == TextKind::Characters && isLeadByte(static_cast<unsigned char>(text[at])));
            continue;
        }
        row.end = std::min(at, text.size());
        rows.push_back(row);
        if (at >= text.size()) return rows;
        row = {at + 1, at + 1, std::string_view::npos, false, false};
    }
}

// Texts over several blocks where separators follow lead bytes (and so are trails), runs of lead
// bytes of either parity cross a block's end, and a lead byte may end the text.
std::vector<std::string> characterTexts() {
    const std::string pieces[] = {"a=1",   ";",        "=",        "%",    "b",    "==",   "\x81;",       "\xB0=",
                                  "\x81%", "\xA1\xA1", "\xD6\xD0", "\x81", "\xFF", "\x80", "\xB0\xB0\xB0"};
    std::vector<std::string> texts = {std::string(63, 'a') + "\xB0;=%;", std::string(62, 'a') + "\xB0\xB0;=",
                                      std::string(64, '\xB0') + ";a=1;" + std::string(65, '\xB0') + "=;%"};
    std::mt19937 random(20261214);
    for (int i = 0; i < 400; ++i) {
        std::string text;
        const std::size_t count = random() % 80;
        for (std::size_t k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        texts.push_back(text);
    }
    return texts;
}

// Rows handed out a few at a time stop and resume inside a block. Searched by bytes, the three bytes
// may coincide; searched by characters, they are not lead bytes, and trail bytes equal to them are
// left out.
TEST(ByteScan, EveryPathSeparatesRowsAsAPlainWalk) {
    struct Case {
        TextKind kind;
        std::vector<std::string> texts;
        std::vector<std::array<char, 3>> byteSets;
    };
    const Case cases[] = {
        {TextKind::Bytes,
         scanTexts(),
         {{';', '=', '%'}, {';', '%', '%'}, {'%', '=', '%'}, {';', ';', '%'}, {'\xA1', '\x81', ' '}}},
        {TextKind::Characters,
         characterTexts(),
         {{';', '=', '%'}, {'=', ';', '%'}, {';', '%', '%'}, {'\xFF', '=', '%'}}},
    };
    for (const Case& c : cases) {
        for (const std::string& text : c.texts) {
            SCOPED_TRACE(text);
            for (const std::array<char, 3>& bytes : c.byteSets) {
                const std::vector<SeparatedRow> expected = plainSeparatedRows(text, bytes, c.kind);
                for (ScanPath path : availablePaths()) {
                    for (const std::size_t batch : {1, 3, 256}) {
                        SeparatedRows rows(text, bytes[0], bytes[1], bytes[2], c.kind, path);
                        std::vector<SeparatedRow> found(batch);
                        std::vector<SeparatedRow> all;
                        for (std::size_t count; (count = rows.next(found.data(), batch)) > 0;) {
                            all.insert(all.end(), found.begin(), found.begin() + static_cast<long>(count));
                            if (count < batch) {
                                ASSERT_EQ(rows.next(found.data(), batch), 0u) << pathName(path);
                            }
                        }
                        all.push_back(rows.rest());
                        ASSERT_EQ(all, expected) << pathName(path) << ", " << batch << " at a time";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace varimonde
