// SPDX-License-Identifier: GPL-3.0-or-later
// The program's output through one large buffer, written to a file descriptor with write(2).
//
// Millions of short fields cost a memcpy each instead of a stream call. The first failed write
// (a full disk, a closed pipe) is remembered and everything after it is dropped, so the caller
// checks once, at the end.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace varimonde {

class OutputBuffer {
  public:
    explicit OutputBuffer(int fd);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view bytes) {
        // Most pieces are short fields that fit: one copy, no call.
        if (!bytes.empty() && bytes.size() <= kCapacity - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        appendDraining(bytes);
    }
    void push(char c) {
        if (used_ == kCapacity) drain();
        buffer_[used_++] = c;
    }

    // Room for `size` bytes after what is buffered, the buffer written out first if need be; null
    // when `size` is more than the buffer holds. What is written there counts once committed.
    char* room(std::size_t size) {
        if (size > kCapacity) return nullptr;
        if (size > kCapacity - used_) drain();
        return buffer_.get() + used_;
    }
    void commit(std::size_t size) { used_ += size; }

    // Writes out what is buffered; false when any write has failed, errno being that failure's.
    bool flush();

  private:
    static constexpr std::size_t kCapacity = std::size_t{1} << 20;

    void drain();
    // Appends a piece that does not fit, writing out the buffer as often as it fills.
    void appendDraining(std::string_view bytes);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;  // errno of the first failed write
};

}  // namespace varimonde
