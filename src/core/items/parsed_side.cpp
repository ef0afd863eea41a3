// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/parsed_side.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/codec/percent_codec.h"
#include "core/items/text_views.h"
#include "core/ordering/list_ordering.h"
#include "core/process/fresh_pages.h"
#include "core/text/byte_scan.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "core/text/separated_rows.h"

namespace varimonde {

namespace {

const std::string kLineBreak = "\r\n";

// Stands in for the ":" that opens an HTTP/2 pseudo-header while the row is split at ":".
const std::string& colonMarker() {
    return u8"特殊情况例如冒号method冒号GET!@#$"_gbk;
}

ParseQuestion separatorQuestion(std::string_view profileWord, Side side) {
    const std::string& rest = side == Side::One
                                  ? u8"1号源文本 分隔符 逻辑数量有误，可能是分析模式不正确\r\n\r\n是否继续分析？"_gbk
                                  : u8"2号源文本 分隔符 逻辑数量有误，可能是分析模式不正确\r\n\r\n是否继续分析？"_gbk;
    return {u8"提示：文本逻辑存在错误！"_gbk, std::string(profileWord) + rest};
}

std::string reportMessages(const ParseOutcome& outcome, std::string_view word) {
    std::string messages;
    if (outcome.tailErrorCount > 0)
        messages += std::string(word) + u8"1号尾部数据不全,已过滤!\r\n请检查完整性! [错误数:"_gbk +
                    std::to_string(outcome.tailErrorCount) + "]\r\n\r\n";
    if (outcome.extraSeparatorCount > 0)
        messages += u8"检查到"_gbk + std::string(word) + u8"文本有错误!\r\n请检查多余＝号! [错误数:"_gbk +
                    std::to_string(outcome.extraSeparatorCount) + "]\r\n\r\n";
    if (outcome.missingValueCount > 0)
        messages += u8"检查到"_gbk + std::string(word) + u8"文本有错误!\r\n"_gbk + std::string(word) +
                    u8"或值为空 [错误数:"_gbk + std::to_string(outcome.missingValueCount) + "]\r\n\r\n";
    return messages;
}

// The pieces a row splits into, up to the third: `count` is 3 for three or more.
struct RowHead {
    std::size_t count = 0;
    std::string_view first;
    std::string_view second;
};

RowHead rowHead(std::string_view row, std::string_view separator, TextKind kind) {
    RowHead head;
    std::size_t start = 0;
    std::string_view piece;
    while (head.count < 3 && nextPiece(row, separator, start, piece, kind)) {
        if (head.count == 0) head.first = piece;
        if (head.count == 1) head.second = piece;
        ++head.count;
    }
    return head;
}

// Whether `row` from `pos` on reads `piece` followed by `repeats` separators.
bool readsAt(std::string_view row, std::size_t pos, std::string_view piece, std::string_view separator,
             std::size_t repeats) {
    if (pos > row.size() || row.size() - pos < piece.size() + repeats * separator.size()) return false;
    if (row.substr(pos, piece.size()) != piece) return false;
    for (std::size_t k = 0; k < repeats; ++k)
        if (row.substr(pos + piece.size() + k * separator.size(), separator.size()) != separator) return false;
    return true;
}

// The rows of the cleaned text one after another, as nextPiece gives them; a one-byte separator
// in a text searched by bytes is found a block at a time.
class RowCursor {
  public:
    RowCursor(std::string_view text, const std::string& separator, TextKind kind)
        : text_(text), separator_(separator), kind_(kind) {
        if (kind == TextKind::Bytes && separator.size() == 1) finder_.emplace(text, separator[0]);
    }

    bool next(std::string_view& row) {
        if (!finder_) return nextPiece(text_, separator_, start_, row, kind_);
        const std::size_t pos = finder_->find(start_);
        if (pos != kNotFound) {
            row = text_.substr(start_, pos - start_);
            start_ = pos + 1;
            return true;
        }
        if (start_ >= text_.size()) return false;
        row = text_.substr(start_);
        start_ = text_.size();
        return true;
    }

  private:
    std::string_view text_;
    const std::string& separator_;
    TextKind kind_;
    std::optional<ByteFinder> finder_;
    std::size_t start_ = 0;
};

// Turns rows into the side's columns; one per parse.
class SideParser {
  public:
    // `kind`: how the rows of `cleaned` may be searched (no lead byte left in it: by bytes).
    SideParser(const ProfileTexts& profile, ParseOptions options, ParsedSide& side, std::string_view cleaned,
               TextKind kind)
        : profile_(profile),
          options_(options),
          side_(side),
          kind_(kind),
          cleaned_(cleaned),
          doubleSeparator_(profile.valueSeparator + profile.valueSeparator) {}

    // Steps over one row; a row that adds no item counts its error.
    void parseRow(std::string_view rawRow) {
        if (plainRows_ && parsePlainRow(rawRow)) return;
        const std::string& separator = profile_.valueSeparator;
        std::string markedRow;
        std::string_view row = rawRow;
        if (separator.size() == 1 && !row.empty() && row[0] == separator[0]) {
            markedRow = replaceFirst(row, ":", colonMarker());
            row = markedRow;
        }
        // The marker is a double-byte text: a marked row is searched by characters.
        const TextKind kind = markedRow.empty() ? kind_ : TextKind::Characters;
        const RowHead head = rowHead(row, separator, kind);
        if (head.count == 0) return;
        if (head.first.empty()) {
            ++side_.extraSeparatorCount;
            return;
        }
        // A marked row is a local copy: what is taken from it needs storage of its own.
        const auto kept = [&](std::string_view piece) { return markedRow.empty() ? piece : keep(piece); };
        const std::string_view name = findText(head.first, colonMarker(), 0, kind) != kNotFound
                                          ? keep(replaceFirst(head.first, colonMarker(), ":"))
                                          : kept(head.first);
        if (head.count == 1) {
            if (!endsWithText(row, separator)) {
                ++side_.missingValueCount;
                return;
            }
            emptyValueNotes_ += profile_.profileWord;
            emptyValueNotes_.append("[").append(name).append(u8"]的值为(空)\r\n"_gbk);
            side_.rows.names.push_back(name);
            side_.rows.values.push_back({});
            return;
        }
        const std::string_view written = writtenValue(row, head);
        if (written.empty()) {
            ++side_.extraSeparatorCount;
            return;
        }
        addItem(name, kept(written), percentsMatter_ && findText(written, "%", 0, kind) != kNotFound);
    }

    // The same for a row found by SeparatedRows, whose value separator and "%" are known already.
    void parseRow(const SeparatedRow& row) {
        const std::string_view bytes(cleaned_.data() + row.start, row.end - row.start);
        // The walk found the separator and "%" where characters start, so a plain row with double-byte
        // characters splits as one without; only its name may hold the colon marker, to be put back.
        if (!isPlainRow(bytes) || (row.holdsLeadByte && nameHoldsColonMarker(row))) {
            parseRow(bytes);
            return;
        }
        addPlainRow(row.start, row.end, row.firstValueSeparator, row.markAfterValueSeparator);
    }

    std::string takeEmptyValueNotes() { return std::move(emptyValueNotes_); }

  private:
    // The common row where the value separator is one byte: it neither opens nor ends with the
    // separator, so its name is what comes before the first separator and its value, as written,
    // all that follows. (A last byte equal to the separator that trails a double-byte character
    // makes a row not plain too: the full split then decides.)
    bool isPlainRow(std::string_view row) const {
        const char separator = profile_.valueSeparator[0];
        return !row.empty() && row.front() != separator && row.back() != separator;
    }

    bool nameHoldsColonMarker(const SeparatedRow& row) const {
        const std::string_view name(cleaned_.data() + row.start,
                                    std::min(row.firstValueSeparator, row.end) - row.start);
        return name.size() >= colonMarker().size() && findText(name, colonMarker()) != kNotFound;
    }

    // A plain row of a text searched by bytes, its separator and "%" found by a search each. False,
    // with nothing done, for any other row.
    bool parsePlainRow(std::string_view row) {
        if (!isPlainRow(row)) return false;
        const auto start = static_cast<std::size_t>(row.data() - cleaned_.data());
        const std::size_t end = start + row.size();
        const std::size_t first = plainRows_->valueSeparators.find(start);
        addPlainRow(start, end, first, first < end && plainRows_->percents.find(first + 1) < end);
        return true;
    }

    // A plain row [start, end) of the cleaned text whose first value separator is at `first` (at
    // or past `end` when it holds none); `holdsPercent`: a "%" follows that separator in the row.
    void addPlainRow(std::size_t start, std::size_t end, std::size_t first, bool holdsPercent) {
        if (first >= end) {
            ++side_.missingValueCount;
            return;
        }
        const char* text = cleaned_.data();
        addItem({text + start, first - start}, {text + first + 1, end - first - 1}, percentsMatter_ && holdsPercent);
    }

    std::string_view keep(std::string_view bytes) { return side_.storage.keep(bytes); }

    // percentDecode(written, true) kept in the storage: decoded in place, and converted from
    // UTF-8 (then kept apart) only where it is not ASCII.
    std::string_view keepDecoded(std::string_view written) {
        std::string converted;
        const std::string_view ascii = side_.storage.keepWritten(written.size(), [&](char* out) {
            const std::size_t size = percentDecodeBytes(written, out);
            if (isAscii({out, size})) return size;
            converted = gbkFromUtf8({out, size});
            return std::size_t{0};
        });
        return converted.empty() ? ascii : keep(converted);
    }

    // The value as written, as rowValue gives it: a view into the row where the row holds it.
    std::string_view writtenValue(std::string_view row, const RowHead& head) {
        const std::string& separator = profile_.valueSeparator;
        if (head.count > 2) return row.substr(head.first.size() + separator.size());
        // Splitting drops one trailing separator: the "=" or "==" that ends a Base64 value is
        // put back.
        std::size_t repeats = 0;
        if (endsWithText(row, doubleSeparator_))
            repeats = 2;
        else if (endsWithText(row, separator))
            repeats = 1;
        if (repeats == 0) return head.second;
        const std::size_t length = head.second.size() + repeats * separator.size();
        const std::size_t secondStart = static_cast<std::size_t>(head.second.data() - row.data());
        if (readsAt(row, secondStart, head.second, separator, repeats)) return row.substr(secondStart, length);
        if (length <= row.size() && readsAt(row, row.size() - length, head.second, separator, repeats))
            return row.substr(row.size() - length);
        std::string value(head.second);
        for (std::size_t k = 0; k < repeats; ++k) value += separator;
        return keep(value);
    }

    // A value holding "%" has a percent-decoded form as well; the decode switch says which is shown.
    // `holdsPercent`: the value holds "%" and its decoded form is wanted (percentsMatter_).
    void addItem(std::string_view name, std::string_view written, bool holdsPercent) {
        side_.rows.names.push_back(name);
        if (holdsPercent) [[unlikely]] {
            addDecodedValue(written);
            return;
        }
        side_.rows.values.push_back(written);
    }

    // The value of the row just added, which holds "%".
    void addDecodedValue(std::string_view written) {
        const std::string_view decoded = keepDecoded(written);
        side_.rows.values.push_back(options_.decode ? decoded : written);
        if (options_.otherForms)
            side_.alternates.push_back({side_.rows.names.size() - 1, options_.decode ? written : decoded});
    }

    const ProfileTexts& profile_;
    const ParseOptions options_;
    // Whether a value's "%" matters: it is shown decoded, or its decoded form is kept.
    const bool percentsMatter_ = options_.decode || options_.otherForms;
    ParsedSide& side_;
    const TextKind kind_;
    const std::string_view cleaned_;
    // For the common rows (parsePlainRow): where the rows hold no lead byte and the value
    // separator is one byte, it and "%" are found a block at a time.
    struct PlainRows {
        ByteFinder valueSeparators;
        ByteFinder percents;
    };
    std::optional<PlainRows> plainRows_ =
        kind_ == TextKind::Bytes && profile_.valueSeparator.size() == 1
            ? std::optional<PlainRows>({ByteFinder(cleaned_, profile_.valueSeparator[0]), ByteFinder(cleaned_, '%')})
            : std::nullopt;
    const std::string doubleSeparator_;
    std::string emptyValueNotes_;
};

// Puts a column's rows in the order of `placement` (row q of the new order is row placement[q] of
// the old) where they are, through a copy in `room`: the column keeps its memory, and the room is
// one for both columns.
void reorderColumn(std::vector<std::string_view>& column, const std::vector<std::size_t>& placement,
                   std::string_view* room) {
    std::copy(column.begin(), column.end(), room);
    for (std::size_t q = 0; q < placement.size(); ++q) column[q] = room[placement[q]];
}

void sortByName(ParsedSide& side) {
    const std::vector<std::size_t> placement = nameSortPlacement(side.rows.names);
    {
        const ResidentRoom<std::string_view> room = residentRoomFor<std::string_view>(placement.size());
        reorderColumn(side.rows.names, placement, room.get());
        reorderColumn(side.rows.values, placement, room.get());
    }
    if (side.alternates.empty()) return;
    // The other forms follow their rows: walking the new order keeps them in row order.
    constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> alternateOf(placement.size(), kNone);
    for (std::size_t k = 0; k < side.alternates.size(); ++k)
        alternateOf[side.alternates[k].row] = static_cast<std::uint32_t>(k);
    std::vector<AlternateValue> alternates;
    alternates.reserve(side.alternates.size());
    for (std::size_t q = 0; q < placement.size(); ++q) {
        const std::uint32_t k = alternateOf[placement[q]];
        if (k != kNone) alternates.push_back({q, side.alternates[k].value});
    }
    side.alternates = std::move(alternates);
}

// What one look at the whole text tells: whether it may hold `placeholder` (it holds its first
// byte), and at most how many rows it has (each row but the last ends at a first byte of the
// separator; cleaning only removes bytes, so the cleaned text has no more).
struct TextSurvey {
    bool mayHoldPlaceholder = false;
    std::size_t rowBound = 1;
};

TextSurvey surveyText(std::string_view text, std::string_view placeholder, std::string_view rowSeparator) {
    const char counted = rowSeparator.empty() ? placeholder[0] : rowSeparator[0];
    const ByteCensus census = byteCensus(text, counted, placeholder[0]);
    return {census.found, 1 + (rowSeparator.empty() ? 0 : census.count)};
}

// Each row is parsed once the next one is found: the last row is dropped, as an incomplete tail,
// when it holds no value separator. False when the text has no row, or only such a one: a text
// error.
template <class Row>
class RowsInTurn {
  public:
    explicit RowsInTurn(SideParser& parser) : parser_(parser) {}

    // The next `count` rows. The rows but the last of a batch are parsed where they are: copied to
    // `last_` one by one, each would be read back before its copy had settled in memory.
    void take(const Row* rows, std::size_t count) {
        if (count == 0) return;
        if (hasLast_) {
            parser_.parseRow(last_);
            rowsBefore_ = true;
        }
        for (std::size_t k = 0; k + 1 < count; ++k) parser_.parseRow(rows[k]);
        rowsBefore_ = rowsBefore_ || count > 1;
        last_ = rows[count - 1];
        hasLast_ = true;
    }

    // `lastHoldsValueSeparator`: whether the last row taken holds the value separator.
    bool finish(bool lastHoldsValueSeparator, ParsedSide& parsed) {
        if (!hasLast_) return false;
        if (lastHoldsValueSeparator) {
            parser_.parseRow(last_);
            return true;
        }
        parsed.tailErrorCount = 1;
        return rowsBefore_;
    }

    const Row& last() const { return last_; }

  private:
    SideParser& parser_;
    Row last_{};
    bool hasLast_ = false;
    bool rowsBefore_ = false;
};

bool parseRowsOneByOne(SideParser& parser, std::string_view cleaned, const ProfileTexts& profile, TextKind kind,
                       ParsedSide& parsed) {
    RowsInTurn<std::string_view> rows(parser);
    RowCursor cursor(cleaned, profile.rowSeparator, kind);
    for (std::string_view row; cursor.next(row);) rows.take(&row, 1);
    return rows.finish(containsText(rows.last(), profile.valueSeparator), parsed);
}

// Whether the rows are found by SeparatedRows: both separators are one byte (a Cookie text), and
// neither is a lead byte where the text is searched by characters.
bool walksSeparatedRows(const ProfileTexts& profile, TextKind kind) {
    if (profile.rowSeparator.size() != 1 || profile.valueSeparator.size() != 1) return false;
    return kind == TextKind::Bytes || (!isLeadByte(static_cast<unsigned char>(profile.rowSeparator[0])) &&
                                       !isLeadByte(static_cast<unsigned char>(profile.valueSeparator[0])));
}

// The rows with their value separators and "%" found in one pass, a batch at a time.
bool parseSeparatedRows(SideParser& parser, std::string_view cleaned, const ProfileTexts& profile, TextKind kind,
                        ParsedSide& parsed) {
    RowsInTurn<SeparatedRow> rows(parser);
    SeparatedRows cursor(cleaned, profile.rowSeparator[0], profile.valueSeparator[0], '%', kind);
    constexpr std::size_t kBatch = 256;
    SeparatedRow batch[kBatch];
    for (std::size_t count; (count = cursor.next(batch, kBatch)) > 0;) rows.take(batch, count);
    const SeparatedRow rest = cursor.rest();
    if (rest.start < rest.end) rows.take(&rest, 1);
    return rows.finish(rows.last().firstValueSeparator != std::string_view::npos, parsed);
}

ParsedSide textError(std::string_view word) {
    ParsedSide side;
    side.stop = ParseStop::TextError;
    side.resultText = textErrorMessage(word);
    return side;
}

// The cleaned text in the parse's storage, and whether a lead byte is left in it.
struct CleanedText {
    std::string_view bytes;
    bool leadByteKept = false;
};

// How a parse holds the text it reads and its cleaned form.
struct TextSource {
    std::string_view text;
    // Holds `text` when given: it is taken over and cleaned in place.
    std::string* owned = nullptr;
    // The caller keeps `text` for as long as the side: the views end up in it, and the cleaned
    // copy is dropped with the parse.
    bool kept = false;
};

// The cleaned text: `source.owned` cleaned in place, or a copy made in the same pass, kept in the
// side's storage or, for a kept text, in `scratch`.
CleanedText cleanInto(TextArena& storage, std::unique_ptr<char[]>& scratch, const TextSource& source,
                      bool lineBreaksToo) {
    if (source.owned) {
        std::string& cleaned = storage.adopt(std::move(*source.owned));
        const bool leadByteKept = removeBlanksInPlace(cleaned, lineBreaksToo);
        return {cleaned, leadByteKept};
    }
    char* room = nullptr;
    if (source.kept) {
        scratch = std::make_unique_for_overwrite<char[]>(source.text.size());
        room = scratch.get();
    } else {
        room = storage.room(source.text.size());
    }
    // The copy fills the room but for the blanks it leaves out.
    populateForWriting(room, source.text.size());
    const CleanedCopy copy = copyWithoutBlanks(source.text, room, lineBreaksToo);
    return {{room, copy.size}, copy.leadByteKept};
}

ParsedSide parseText(const TextSource& source, const ProfileTexts& profile, Side side, ParseOptions options,
                     const ConfirmContinue& confirm) {
    const std::string_view text = source.text;
    ParsedSide parsed;
    if (text.empty()) return parsed;
    const std::string& rowSeparator = profile.rowSeparator;
    const std::string placeholder = u8"请填入"_gbk + profile.profileWord;
    const TextSurvey survey = surveyText(text, placeholder, rowSeparator);
    if (survey.mayHoldPlaceholder && containsText(text, placeholder)) {
        parsed.stop = ParseStop::Placeholder;
        return parsed;
    }
    const std::string& valueSeparator = profile.valueSeparator;
    // Empty separators (no profile selected) are never found, so such a text is a text error.
    // Only none, one and more than one matter, so counting stops at two.
    const std::size_t valueCount = countText(text, valueSeparator, 2);
    const std::size_t rowCount = countText(text, rowSeparator, 2);
    if (valueCount == 0 && rowCount == 0) return textError(profile.profileWord);
    const bool singleItem = valueCount == 1 && rowCount == 0;
    if (!singleItem && (valueCount == 0 || rowCount == 0) &&
        !(confirm && confirm(separatorQuestion(profile.profileWord, side)))) {
        parsed.stop = ParseStop::Declined;
        return parsed;
    }

    const bool lineBreaksToo = rowSeparator != kLineBreak && valueSeparator != kLineBreak;
    std::unique_ptr<char[]> scratch;
    const CleanedText cleanedText = cleanInto(parsed.storage, scratch, source, lineBreaksToo);
    const std::string_view cleaned = cleanedText.bytes;
    const TextKind kind = cleanedText.leadByteKept ? TextKind::Characters : TextKind::Bytes;
    // Room for every row at once, so the columns never grow by copying. Where the bound counts
    // separators (one byte, or the line break), nearly all of it is filled and is made resident in
    // one step; a separator of several bytes may be bounded by far more first bytes than rows, and
    // then room that no row fills is never touched.
    parsed.rows.names.reserve(survey.rowBound);
    parsed.rows.values.reserve(survey.rowBound);
    if (rowSeparator.size() == 1 || rowSeparator == kLineBreak) {
        populateForWriting(parsed.rows.names.data(), survey.rowBound * sizeof(std::string_view));
        populateForWriting(parsed.rows.values.data(), survey.rowBound * sizeof(std::string_view));
    }

    SideParser parser(profile, options, parsed, cleaned, kind);
    const bool rowsFound = walksSeparatedRows(profile, kind)
                               ? parseSeparatedRows(parser, cleaned, profile, kind, parsed)
                               : parseRowsOneByOne(parser, cleaned, profile, kind, parsed);
    if (!rowsFound) return textError(profile.profileWord);

    if (source.kept) pointViewsIntoText(parsed, cleaned, text, lineBreaksToo);
    if (options.autoSort) sortByName(parsed);
    const std::string messages = reportMessages(parsed, profile.profileWord);
    parsed.stop = ParseStop::Completed;
    parsed.resultText = messages.empty() ? u8"空"_gbk : messages;
    parsed.statusText = u8"分析提示:"_gbk + messages;
    parsed.itemBoxText = parser.takeEmptyValueNotes();
    return parsed;
}

}  // namespace

ParsedSide parseSide(std::string text, const ProfileTexts& profile, Side side, ParseOptions options,
                     const ConfirmContinue& confirm) {
    return parseText({.text = text, .owned = &text}, profile, side, options, confirm);
}

ParsedSide parseSideOfView(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                           const ConfirmContinue& confirm) {
    return parseText({.text = text}, profile, side, options, confirm);
}

ParsedSide parseSideInKeptText(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                               const ConfirmContinue& confirm) {
    return parseText({.text = text, .kept = true}, profile, side, options, confirm);
}

}  // namespace varimonde
