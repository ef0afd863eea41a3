// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's byte forms (UTF-8, GBK, UTF-8 and UTF-16 byte order marks, CR-only
// lines, broken UTF-16) on any bytes: reading a file's text and writing it back gives the same
// bytes; writing one key keeps the form and every other line byte for byte, and the key reads
// back. The input's last bytes choose a byte order mark, the key and the value; the rest is
// the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_encoding.h"
#include "settings/ini_file.h"

using namespace varimonde;

namespace {

// GBK texts: "分析项目" and "换行" are no valid UTF-8, so they never flip a GBK file to UTF-8.
const std::array<std::string, 4> kKeys = {"a", "Times Count", "\xB7\xD6\xCE\xF6\xCF\xEE\xC4\xBF", "KEY"};
const std::array<std::string, 4> kValues = {"1", "", "\xBB\xBB\xD0\xD0", "x y"};
const std::array<std::string, 5> kOpenings = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF",
                                              std::string("\xFF\xFE\0\0", 4)};

void check(bool condition) {
    if (!condition) std::abort();
}

// The file's lines in its own bytes, each with its line break (the last one perhaps without):
// after the byte order mark, before a UTF-16 file's odd byte, cut after each LF unit (CR in a
// CR-only file).
std::vector<std::string_view> fileLines(std::string_view bytes, const IniForm& form) {
    const bool utf16 = form.storage == IniStorage::Utf16Le || form.storage == IniStorage::Utf16Be;
    const std::size_t opening = utf16 ? 2 : form.byteOrderMark ? 3 : 0;
    std::string_view body = bytes.substr(opening, bytes.size() - opening - form.oddByte.size());
    const char breakChar = form.carriageReturns ? '\r' : '\n';
    std::string breakUnit(1, breakChar);
    if (form.storage == IniStorage::Utf16Le) breakUnit = std::string{breakChar, '\0'};
    if (form.storage == IniStorage::Utf16Be) breakUnit = std::string{'\0', breakChar};
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos + breakUnit.size() <= body.size(); pos += breakUnit.size()) {
        if (body.substr(pos, breakUnit.size()) != breakUnit) continue;
        lines.push_back(body.substr(start, pos + breakUnit.size() - start));
        start = pos + breakUnit.size();
    }
    if (start < body.size()) lines.push_back(body.substr(start));
    return lines;
}

// An old line is kept when it is there unchanged; a last line without a line break may have
// gained one, since lines were added after it.
bool kept(std::string_view oldLine, std::string_view newLine, bool oldLast) {
    if (oldLine == newLine) return true;
    if (!oldLast || !newLine.starts_with(oldLine)) return false;
    const std::string_view added = newLine.substr(oldLine.size());
    for (char c : added)
        if (c != '\r' && c != '\n' && c != '\0') return false;
    return true;
}

// A write changes one line or adds lines at one place: the old lines are a common head, at
// most one changed line and a common tail of the new ones.
void checkOtherLinesKept(std::string_view before, std::string_view after, const IniForm& form) {
    const std::vector<std::string_view> oldLines = fileLines(before, form);
    const std::vector<std::string_view> newLines = fileLines(after, form);
    std::size_t head = 0;
    while (head < oldLines.size() && head < newLines.size() &&
           kept(oldLines[head], newLines[head], head + 1 == oldLines.size()))
        ++head;
    std::size_t tail = 0;
    while (tail < oldLines.size() - head && tail < newLines.size() - head &&
           oldLines[oldLines.size() - 1 - tail] == newLines[newLines.size() - 1 - tail])
        ++tail;
    check(oldLines.size() - head - tail <= 1);
    // The key line, with its section header when the section was missing.
    check(newLines.size() - head - tail <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string& opening = kOpenings[input.ConsumeIntegralInRange<std::size_t>(0, kOpenings.size() - 1)];
    const std::string& key = kKeys[input.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)];
    const std::string& value = kValues[input.ConsumeIntegralInRange<std::size_t>(0, kValues.size() - 1)];
    const std::string file = opening + input.ConsumeRemainingBytesAsString();

    const IniForm form = detectIniForm(file);
    const std::optional<std::string> written = iniFileWithValue(file, "Config", key, value);
    if (!isSupported(form)) {
        check(!written && !iniFileValue(file, "Config", key));
        return 0;
    }
    check(iniFileBytes(iniText(file, form), form) == file);
    check(written.has_value());

    const IniForm after = detectIniForm(*written);
    check(after.storage == form.storage && after.byteOrderMark == form.byteOrderMark &&
          after.carriageReturns == form.carriageReturns && after.oddByte == form.oddByte);
    checkOtherLinesKept(file, *written, form);
    check(iniFileValue(*written, "Config", key) == value);
    return 0;
}
