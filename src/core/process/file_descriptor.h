// SPDX-License-Identifier: GPL-3.0-or-later
// A POSIX file descriptor owned by one object: closed once, when the object goes, unless `release`
// has handed it over for a close whose result matters (a write that must reach the disk).
#pragma once

#include <unistd.h>

#include <utility>

namespace varimonde {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

}  // namespace varimonde
