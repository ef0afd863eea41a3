// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "reference/plain_references.h"

namespace varimonde {
namespace {

const std::string kPairWithA = "\xB0\x41";  // a double-byte character whose trail byte is "A"
const std::string kPairWithEq = "\x81\x40";

TEST(GbkText, SearchesMatchOnlyAtCharacterBoundaries) {
    EXPECT_EQ(findText(kPairWithA + "A", "A"), 2u);
    EXPECT_EQ(findText(kPairWithA, "A"), kNotFound);
    EXPECT_EQ(findText("x" + kPairWithA + "xA", "A"), 4u);
    EXPECT_EQ(findText("abc", ""), kNotFound);
    EXPECT_EQ(findText("abc", "c", 5), kNotFound);
    EXPECT_EQ(countText(kPairWithA + "A" + kPairWithA, "A"), 1u);
    EXPECT_EQ(countText("===", "=="), 2u);      // overlapping occurrences count
    EXPECT_EQ(countText("a\x81", "\x81"), 1u);  // a lead byte at the very end stands alone
    EXPECT_FALSE(endsWithText(kPairWithA, "A"));
    EXPECT_TRUE(endsWithText(kPairWithA + "A", "A"));
}

TEST(GbkText, SplitKeepsEmptyPiecesButNoTrailingOne) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(splitText(";a;;b;", ";"), (Pieces{"", "a", "", "b"}));
    EXPECT_EQ(splitText("", ";"), Pieces{});
    EXPECT_EQ(splitText(";", ";"), (Pieces{""}));
    EXPECT_EQ(splitText("a<>b<>", "<>"), (Pieces{"a", "b"}));
    EXPECT_EQ(splitText(kPairWithA + "AxA", "A"), (Pieces{kPairWithA, "x"}));
}

// Every ASCII byte at every place of a word, the letters' neighbours '@', '[', '`' and '{'
// among them, against the case switch of one byte at a time.
TEST(GbkText, WordCaseSwitchEqualsTheSwitchOfEachByte) {
    const auto byteSwitched = [](unsigned char byte, char first) {
        return byte >= static_cast<unsigned char>(first) && byte <= static_cast<unsigned char>(first + 25)
                   ? static_cast<unsigned char>(byte ^ 0x20)
                   : byte;
    };
    for (const char first : {'a', 'A'}) {
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            for (unsigned place = 0; place < 8; ++place) {
                unsigned char bytes[8] = {'z', 'A', '@', '{', 'm', '`', 'Z', '['};
                bytes[place] = static_cast<unsigned char>(byte);
                std::uint64_t word;
                std::memcpy(&word, bytes, sizeof word);
                word = switchAsciiCase(word, first);
                unsigned char switched[8];
                std::memcpy(switched, &word, sizeof word);
                for (unsigned k = 0; k < 8; ++k)
                    ASSERT_EQ(switched[k], byteSwitched(bytes[k], first)) << first << " " << byte << " " << place;
            }
        }
    }
    // Long mixed texts, so that the word steps and the byte steps meet at every offset.
    std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{" + kPairWithA + "QRSTUVWXabcdefgh" + "\x81";
    for (std::size_t from = 0; from < 12; ++from) {
        const std::string piece = text.substr(from);
        std::string expected = "xyz";
        for (std::size_t pos = 0; pos < piece.size(); pos += charLength(piece, pos)) {
            const std::string character = piece.substr(pos, charLength(piece, pos));
            expected += character.size() == 1 && character[0] >= 'A' && character[0] <= 'Z'
                            ? std::string(1, static_cast<char>(character[0] + 0x20))
                            : character;
        }
        std::string folded = "xyz" + piece;
        asciiLowerInPlace(folded.data() + 3, folded.size() - 3);
        EXPECT_EQ(folded, expected) << from;
    }
}

TEST(GbkText, CaseFoldingAndBlanksLeaveDoubleByteCharactersAlone) {
    EXPECT_EQ(asciiLower("AbC" + kPairWithA + "Z"), "abc" + kPairWithA + "z");
    EXPECT_EQ(removeBlanks(gbk(u8"a b　c\t")), "abc\t");
    EXPECT_EQ(removeBlanks("\xA1\xA1\xA1"), "\xA1");  // one full-width blank, then a lone lead byte
    EXPECT_EQ(trimBlanks(gbk(u8" 　a b　 ")), "a b");
    EXPECT_EQ(replaceFirst("a:b:c", ":", "-"), "a-b:c");
    EXPECT_EQ(replaceAll(kPairWithEq + "@@", "@", "#"), kPairWithEq + "##");
}

TEST(GbkText, CountingStopsAtTheLimit) {
    EXPECT_EQ(countText("a;b;c;d", ";", 2), 2u);
    EXPECT_EQ(countText("a;b", ";", 2), 1u);
    EXPECT_EQ(countText(kPairWithA + "AA", "A", 1), 1u);
    EXPECT_EQ(countText("abc", ";", 0), 0u);
}

// Texts that mix ASCII runs longer than a word with lead bytes, blanks and line breaks at
// every offset, so the word-at-a-time paths meet every edge.
std::vector<std::string> mixedTexts() {
    const std::string pieces[] = {"abcdefgh", "a",    " ",    "\r",    "\n",     "\r\n",
                                  "\xA1\xA1", "\xA1", "\x81", "\x81 ", "\x81\r", "\x81\n",
                                  kPairWithA, "\xFF", "\x80", "A",     ";"};
    std::vector<std::string> texts = {"", "\x81", "a\x81", "        ", "abcdefg\x81", "abcdefg\xA1\xA1 x"};
    std::mt19937 random(11);
    for (int i = 0; i < 500; ++i) {
        std::string text;
        const std::size_t count = random() % 24;
        for (std::size_t k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        texts.push_back(text);
    }
    return texts;
}

TEST(GbkText, OnePassHelpersEqualTheirPlainSteps) {
    for (const std::string& text : mixedTexts()) {
        SCOPED_TRACE(text);
        for (const bool lineBreaksToo : {false, true}) {
            std::string inPlace = text;
            const bool leadByteKept = removeBlanksInPlace(inPlace, lineBreaksToo);
            const std::string blanksRemoved = removeBlanks(text);
            EXPECT_EQ(inPlace, lineBreaksToo ? removeLineBreaks(blanksRemoved) : blanksRemoved);
            EXPECT_EQ(inPlace, reference::plainRemoveBlanks(text, lineBreaksToo));
            EXPECT_EQ(leadByteKept, std::any_of(inPlace.begin(), inPlace.end(),
                                                [](char c) { return isLeadByte(static_cast<unsigned char>(c)); }));
        }
        EXPECT_EQ(withCrLfLineBreaks(text), replaceAll(replaceAll(text, "\r\n", "\n"), "\n", "\r\n"));
        for (const std::string needle : {"A", ";", "\r\n", "\x81", "\xA1\xA1", "a "}) {
            for (std::size_t from = 0; from < text.size(); ++from)
                ASSERT_EQ(findText(text, needle, from), reference::plainFindText(text, needle, from))
                    << needle << " from " << from;
        }
    }
}

// Needles up to twice the length the search keeps on the stack, cut from texts of a few bytes
// that repeat, so that partial matches overlap, occurrences overlap and many of them start inside
// a double-byte character: every search agrees with the plain walk, and so do split and count.
TEST(GbkText, LongAndRepetitiveNeedlesEqualThePlainWalk) {
    // Two letters only, as lead bytes or as ASCII, or a few pieces of several lengths.
    const std::vector<std::vector<std::string>> alphabets = {
        {"\xB0", "\xA1"}, {"a", "b"}, {"\xB0", "\xA1", "A", "a", "\xB0\xA1", "aa"}};
    std::mt19937 random(19);
    for (int i = 0; i < 1200; ++i) {
        const std::vector<std::string>& alphabet = alphabets[i % alphabets.size()];
        std::string text;
        const std::size_t pieces = 1 + random() % 160;
        for (std::size_t k = 0; k < pieces; ++k) text += alphabet[random() % alphabet.size()];
        const std::size_t start = random() % text.size();
        std::string needle = text.substr(start, 2 + random() % 130);
        if (random() % 3 == 0) needle.back() = needle.back() == 'a' ? 'A' : 'a';  // a near miss at the end
        SCOPED_TRACE(text + " / " + needle);
        for (std::size_t from = 0; from < text.size(); ++from)
            ASSERT_EQ(findText(text, needle, from), reference::plainFindText(text, needle, from)) << "from " << from;
        std::size_t plainCount = 0;
        for (std::size_t pos = reference::plainFindText(text, needle, 0); pos != kNotFound;
             pos = reference::plainFindText(text, needle, pos + charLength(text, pos)))
            ++plainCount;
        EXPECT_EQ(countText(text, needle), plainCount);
        std::string joined;
        for (std::string_view piece : splitText(text, needle)) joined.append(piece).append(needle);
        EXPECT_TRUE(joined == text || joined == text + needle);
    }
    const std::string pairs = [] {
        std::string text;
        for (int i = 0; i < 100; ++i) text += "\xB0\xA1";
        return text;
    }();
    // "\xA1\xB0" repeated stands at every odd offset of the pairs, inside a character each time.
    EXPECT_EQ(findText(pairs, pairs.substr(1, 150)), kNotFound);
    EXPECT_EQ(findText(pairs, pairs.substr(2, 150)), 0u);
    EXPECT_EQ(findText(std::string(100, 'a') + "b", std::string(70, 'a') + "b"), 30u);
    // After a mismatch the match goes on from the longest border of what was matched.
    EXPECT_EQ(findText("aabaaabaaaabaaaaaaaabba", "aaabaaaaaa"), 8u);
}

TEST(GbkText, LineBreaksBecomeCrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a\r\nb"},         {"a\r\nb", "a\r\nb"},   {"a\rb", "a\rb"},
        {"\r\r\n\n", "\r\r\n\r\n"}, {"\x81\nx", "\x81\nx"},  // an LF inside a character stays
        {"\x81\r\n", "\x81\r\r\n"}, {"\n\x81", "\r\n\x81"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(withCrLfLineBreaks(text), expected) << text;
}

TEST(GbkText, CharacterComparisonFoldsToUpperCase) {
    EXPECT_LT(compareChars("ab", "a_b", true), 0);  // "_" sorts after all letters
    EXPECT_GT(compareChars("_id", "SID", true), 0);
    EXPECT_EQ(compareChars("a", "A", true), 0);
    EXPECT_GT(compareChars("a", "A", false), 0);
    EXPECT_EQ(compareChars(gbk(u8"ａ"), gbk(u8"Ａ"), true), 0);  // full-width letters fold too
    EXPECT_LT(compareChars("ab", "abc", true), 0);
}

}  // namespace
}  // namespace varimonde
