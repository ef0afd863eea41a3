// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/process/fresh_pages.h"
#include "core/text/code_page.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// What reading a file found out about its bytes on the way.
struct ReadOutcome {
    int failure = 0;         // errno of the read that failed, or 0
    bool ascii = true;       // no byte from 0x80 up
    bool lineFeeds = false;  // some LF byte
};

// Reads until the end straight into `bytes`, in pieces small enough to be looked at while they
// are still in the cache. A regular file's size is known beforehand, so the string is never
// grown by copying; anything else grows as it comes. Each piece's pages are made resident just
// before the piece is cleared and read into, rather than the whole file's at once: the kernel's
// zeroing then leaves them in the cache for the clearing, the read and the look.
ReadOutcome readBytes(int fd, std::string& bytes) {
    constexpr std::size_t kPiece = kPopulatedBlockBytes;  // made resident at once, and well inside the cache
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size) + kPiece);
        // Offered once for the whole string: no single piece holds a whole large page.
        offerLargePages(bytes.data(), bytes.capacity());
    }
    ReadOutcome outcome;
    std::size_t used = 0;
    for (;;) {
        if (used + kPiece <= bytes.capacity()) populateForWriting(bytes.data() + used, kPiece);
        bytes.resize(used + kPiece);
        const ssize_t n = ::read(fd, bytes.data() + used, kPiece);
        if (n > 0) {
            const std::string_view piece(bytes.data() + used, static_cast<std::size_t>(n));
            outcome.ascii = outcome.ascii && isAscii(piece);
            outcome.lineFeeds = outcome.lineFeeds || piece.find('\n') != std::string_view::npos;
            used += piece.size();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) outcome.failure = errno;
        bytes.resize(used);
        return outcome;
    }
}

// UTF-8 input made GBK. Only a leading byte order mark is a mark; one further on is a character,
// which GBK lacks. The bad byte is counted from 1, as cmp counts.
bool gbkFromUtf8Input(const std::string& file, const InputForm& form, std::string& bytes, std::string& error) {
    const std::size_t invalid = form.substituteInvalid ? std::string::npos : firstInvalidUtf8Byte(bytes);
    if (invalid != std::string::npos) {
        error = file + ": not valid UTF-8 at byte " + std::to_string(invalid + 1) + "; give --gbk for GBK text";
        return false;
    }
    bytes = gbkFromUtf8(withoutUtf8ByteOrderMark(bytes));
    return true;
}

// The input text from bytes whose kinds are known: whether all are ASCII and whether some is an LF.
bool textFromBytes(const std::string& file, const InputForm& form, std::string bytes, bool ascii, bool lineFeeds,
                   std::string& text, std::string& error) {
    // ASCII is the same in UTF-8 and GBK, and conversion neither makes nor takes an LF.
    if (!form.gbk && !ascii && !gbkFromUtf8Input(file, form, bytes, error)) return false;
    // The input box holds CR LF line breaks whatever was pasted.
    text = lineFeeds ? withCrLfLineBreaks(std::move(bytes)) : std::move(bytes);
    return true;
}

// The file's bytes, with what reading them found out about them.
bool readFile(const std::string& file, std::string& bytes, ReadOutcome& read, std::string& error) {
    const int fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    read = readBytes(fd, bytes);
    if (fd != STDIN_FILENO) ::close(fd);
    if (read.failure != 0) {
        error = "cannot read " + file + ": " + std::strerror(read.failure);
        return false;
    }
    return true;
}

}  // namespace

bool readInputBytes(const std::string& file, std::string& bytes, std::string& error) {
    ReadOutcome read;
    return readFile(file, bytes, read, error);
}

bool inputTextFromBytes(const std::string& file, const InputForm& form, std::string bytes, std::string& text,
                        std::string& error) {
    const bool ascii = isAscii(bytes);
    const bool lineFeeds = bytes.find('\n') != std::string::npos;
    return textFromBytes(file, form, std::move(bytes), ascii, lineFeeds, text, error);
}

bool readInputText(const std::string& file, const InputForm& form, std::string& text, std::string& error) {
    // What reading saw of each piece while it was in the cache spares a second pass over the text.
    std::string bytes;
    ReadOutcome read;
    return readFile(file, bytes, read, error) &&
           textFromBytes(file, form, std::move(bytes), read.ascii, read.lineFeeds, text, error);
}

}  // namespace varimonde
