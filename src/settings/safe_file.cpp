// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

#include "core/process/file_descriptor.h"

namespace varimonde {

namespace {

// The temporary file of a replacement: removed unless the rename has taken it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!renamed_) ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void markRenamed() { renamed_ = true; }

  private:
    std::string path_;
    bool renamed_ = false;
};

bool readAll(int fd, std::size_t maxBytes, std::string& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) return true;
        // The file may have grown since it was measured.
        if (out.size() + static_cast<std::size_t>(count) > maxBytes) return false;
        out.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// The file a write should replace: `path` itself, or the target of a link at `path`.
// Nothing for a dangling link, which a rename would otherwise turn into a plain file.
std::optional<std::string> replacementTarget(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// False when an existing file may not be written by this process (a read-only file stays as it is).
bool adoptExistingAttributes(int fd, const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return errno == ENOENT;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    // Only a privileged process can hand the file back to its owner (say, one started with sudo
    // on the user's file); elsewhere the new file belongs to this process's user.
    if (status.st_uid != ::geteuid() && ::fchown(fd, status.st_uid, status.st_gid) != 0) {
        // Not fatal: the content matters more than the owner.
    }
    return ::fchmod(fd, status.st_mode & 07777) == 0;
}

// Makes the rename itself durable; a failure here leaves a consistent file either way.
void syncDirectory(const std::string& directory) {
    const FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

enum class LockAttempt { Locked, Busy, Failed };

// Tried again and again rather than waited for in the kernel: a blocking flock can be given
// no time limit short of a signal, and a process holding the lock may never let it go (a
// stopped instance, a hung network file system).
LockAttempt lockWithin(int fd, std::chrono::milliseconds patience) {
    constexpr std::chrono::milliseconds kRetryPause(5);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockAttempt::Locked;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LockAttempt::Failed;
        if (std::chrono::steady_clock::now() >= deadline) return LockAttempt::Busy;
        std::this_thread::sleep_for(kRetryPause);
    }
}

}  // namespace

FileContents readFileBounded(const std::string& path, std::size_t maxBytes) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileReadStatus::Missing : FileReadStatus::Unusable, {}};
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {FileReadStatus::Unusable, {}};
    if (static_cast<std::size_t>(status.st_size) > maxBytes) return {FileReadStatus::Unusable, {}};
    FileContents contents{FileReadStatus::Read, {}};
    contents.bytes.reserve(static_cast<std::size_t>(status.st_size));
    if (!readAll(fd.get(), maxBytes, contents.bytes)) return {FileReadStatus::Unusable, {}};
    return contents;
}

namespace {

// The name of a replacement under way, less its random part: a name no user gives a file of their
// own (".Varimonde.ini.backup" is a user's), so that leftovers can be removed without doubt.
std::string replacementPrefixOf(const std::string& target) {
    return "." + fileNameOf(target) + ".varimonde-unfinished-";
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = replacementTarget(path);
    if (!target) return false;
    const std::string directory = directoryOf(*target);
    std::string pattern = directory + "/" + replacementPrefixOf(*target) + "XXXXXX";
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) return false;
    TemporaryFile temporary(pattern);
    if (!adoptExistingAttributes(fd.get(), *target)) return false;
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return false;
    if (::close(fd.release()) != 0) return false;
    if (::rename(temporary.path().c_str(), target->c_str()) != 0) return false;
    temporary.markRenamed();
    syncDirectory(directory);
    return true;
}

ExclusiveFileLock::ExclusiveFileLock(const std::string& lockPath, std::chrono::milliseconds patience)
    : fd_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600)) {
    if (fd_ < 0) {
        // A folder in the lock file's place is a lock no one can take: held, as far as we know.
        busy_ = errno == EISDIR;
        return;
    }
    const LockAttempt attempt = lockWithin(fd_, patience);
    if (attempt == LockAttempt::Locked) return;
    busy_ = attempt == LockAttempt::Busy;
    ::close(fd_);
    fd_ = -1;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

void removeStaleReplacements(const std::string& path) {
    // Replacements of a linked file are made beside the link's target.
    const std::optional<std::string> target = replacementTarget(path);
    if (!target) return;
    const std::string directory = directoryOf(*target);
    const std::string prefix = replacementPrefixOf(*target);
    constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkostemp
    DIR* folder = ::opendir(directory.c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kRandomPart || !name.starts_with(prefix)) continue;
        const std::string candidate = directory + "/" + std::string(name);
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(candidate.c_str());
    }
    ::closedir(folder);
}

}  // namespace varimonde
