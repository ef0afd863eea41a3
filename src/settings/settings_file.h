// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings file "Varimonde.ini": one key of section "Config" read or written
// per call, straight from and to the file, with the behaviour of the Windows profile
// functions the program was built on.
//
// Keys and values are GBK texts. A key that is absent, a missing file and a file that cannot
// be read all read as the empty text; a read returns at most 10239 bytes, cut at a character
// boundary, and drops blanks around the value and quotes that enclose it. Writes keep every
// other line of the file byte for byte, its encoding (GBK, UTF-8 with or without byte order
// mark, UTF-16 LE or BE) and its line breaks; a new file is UTF-8 with LF. A write that cannot
// be done passes silently, and an existing file that cannot be read, is larger than 16 MiB, is
// no regular file, is read-only or is in UTF-32 is never overwritten. A replaced key keeps its
// spelling in the file.
//
// Several instances may run at once: each write reads, changes and replaces the file under a
// lock file beside it, and an update does the same for a change that depends on the value
// read. A lock that another process keeps past a short wait drops the write; later writes of
// the same object then try the lock once, without waiting.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"

namespace varimonde {

class SettingsFile {
  public:
    static constexpr std::string_view kFileName = "Varimonde.ini";
    static constexpr std::string_view kSection = "Config";
    static constexpr std::size_t kReadBufferBytes = 10240;  // the terminating NUL takes one of them
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kLockPatience{1500};

    // The new value of an update, from the value read (both GBK, as readSetting gives them).
    using Change = std::function<std::string(std::string_view stored)>;

    // `directory` holds the file. An empty directory stands for "no settings file": reads
    // give the empty text and writes do nothing. `lockPatience` is how long a write waits for
    // another process's lock.
    explicit SettingsFile(std::string directory, std::chrono::milliseconds lockPatience = kLockPatience);

    // The user's configuration folder (created with its parents if missing).
    static SettingsFile forUser();

    std::string path() const;
    // Whether a file stands at the path that can be neither read nor replaced (too large, no
    // regular file, unreadable, UTF-32): every setting then reads as empty and no change is kept.
    bool isUnusable() const;
    // Whether a write of this object was dropped because another process held the lock (or the
    // lock file is a folder, which no process can lock).
    bool lockWasBusy() const { return lockWasBusy_; }
    // Whether a write of this object could not be done: a read-only folder, a full disk.
    bool writeFailed() const { return writeFailed_; }

    std::string readSetting(std::string_view key) const noexcept;
    void writeSetting(std::string_view key, std::string_view value) noexcept;
    // Reads the key and writes `change` of it, with no other write in between. Gives the value
    // read; when the write cannot be done the value is still read, without the lock.
    std::string updateSetting(std::string_view key, const Change& change) noexcept;

    // The same for the program's own keys (setting_keys.h).
    std::string readSetting(SettingKey key) const noexcept { return readSetting(settingName(key)); }
    void writeSetting(SettingKey key, std::string_view value) noexcept { writeSetting(settingName(key), value); }
    std::string updateSetting(SettingKey key, const Change& change) noexcept {
        return updateSetting(settingName(key), change);
    }

  private:
    std::string changeValue(std::string_view key, const Change& change);

    std::string directory_;
    std::chrono::milliseconds lockPatience_;
    bool lockWasBusy_ = false;
    bool writeFailed_ = false;
};

}  // namespace varimonde
