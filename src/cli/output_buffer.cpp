// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varimonde {

// The buffer starts uninitialized; only its first used_ bytes are ever read.
OutputBuffer::OutputBuffer(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

void OutputBuffer::appendDraining(std::string_view bytes) {
    while (!bytes.empty()) {
        // A piece of 30 bytes with 10 free goes as 10 bytes, a drain, then 20 bytes.
        if (used_ == kCapacity) drain();
        const std::size_t n = std::min(bytes.size(), kCapacity - used_);
        std::memcpy(buffer_.get() + used_, bytes.data(), n);
        used_ += n;
        bytes.remove_prefix(n);
    }
}

void OutputBuffer::drain() {
    std::size_t done = 0;
    while (error_ == 0 && done < used_) {
        // A short write resumes at done and EINTR retries; any other error ends the loop.
        const ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
        if (n >= 0)
            done += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            error_ = errno;
    }
    // Reset even after a failure, so the unwritten bytes are dropped, and with error_ set every
    // later drain writes nothing.
    used_ = 0;
}

bool OutputBuffer::flush() {
    drain();
    if (error_ != 0) errno = error_;
    return error_ == 0;
}

}  // namespace varimonde
