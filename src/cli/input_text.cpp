#include "cli/input_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/text/code_page.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// Reads until the end straight into `bytes`; 0, or the errno of the read that failed. A regular
// file's size is known beforehand, so its bytes land in a string of that size, never grown by
// copying.
int readBytes(int fd, std::string& bytes) {
    struct stat info {};
    std::size_t room = 1 << 16;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        room = static_cast<std::size_t>(info.st_size) + 1;  // one byte more sees the end in the next read
    std::size_t used = 0;
    for (;;) {
        // A pipe, or a file that grows while it is read, is taken in pieces that grow with it.
        if (used == bytes.size()) bytes.resize(used + std::max(room, used));
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n > 0) {
            used += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int failure = n < 0 ? errno : 0;
        bytes.resize(used);
        return failure;
    }
}

}  // namespace

bool readInputText(const std::string& file, bool gbkInput, std::string& text, std::string& error) {
    const int fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    std::string bytes;
    const int failure = readBytes(fd, bytes);
    if (fd != STDIN_FILENO) ::close(fd);
    if (failure != 0) {
        error = "cannot read " + file + ": " + std::strerror(failure);
        return false;
    }
    if (!gbkInput) convertUtf8ToGbk(bytes);
    // The input box holds CR LF line breaks whatever was pasted.
    text = withCrLfLineBreaks(std::move(bytes));
    return true;
}

}  // namespace varimonde
