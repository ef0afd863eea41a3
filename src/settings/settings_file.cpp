// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <optional>
#include <utility>

#include "core/text/gbk_text.h"
#include "settings/ini_document.h"
#include "settings/ini_file.h"
#include "settings/safe_file.h"
#include "settings/user_config_dir.h"

namespace varimonde {

namespace {

// The longest prefix of `text` that fits the read buffer without splitting a character.
std::string fitReadBuffer(std::string text) {
    constexpr std::size_t limit = SettingsFile::kReadBufferBytes - 1;
    if (text.size() <= limit) return text;
    std::size_t end = 0;
    while (end + charLength(text, end) <= limit) end += charLength(text, end);
    text.resize(end);
    return text;
}

FileContents readSettingsFile(const std::string& path) {
    return readFileBounded(path, SettingsFile::kMaxFileBytes);
}

// The value as a read gives it.
std::string valueIn(const FileContents& file, std::string_view key) {
    if (file.status != FileReadStatus::Read) return {};
    std::optional<std::string> value = iniFileValue(file.bytes, SettingsFile::kSection, key);
    return value ? fitReadBuffer(std::move(*value)) : std::string();
}

// False when the file could not be written (a read-only folder, a full disk); a file that is not
// written on purpose (unusable, or would read back as such) is no failure.
bool replaceValue(const std::string& path, const FileContents& file, std::string_view key, std::string_view value) {
    if (file.status == FileReadStatus::Unusable) return true;
    const std::optional<std::string> bytes = iniFileWithValue(file.bytes, SettingsFile::kSection, key, value);
    // What would read back as unusable is not written at all.
    if (!bytes || bytes->size() > SettingsFile::kMaxFileBytes) return true;
    return replaceFileContents(path, *bytes);
}

}  // namespace

SettingsFile::SettingsFile(std::string directory, std::chrono::milliseconds lockPatience)
    : directory_(std::move(directory)), lockPatience_(lockPatience) {}

SettingsFile SettingsFile::forUser() {
    std::string directory = userConfigDirectory();
    makeDirectories(directory);
    return SettingsFile(std::move(directory));
}

std::string SettingsFile::path() const {
    if (directory_.empty()) return {};
    const bool endsInSlash = directory_.back() == '/';
    return directory_ + (endsInSlash ? "" : "/") + std::string(kFileName);
}

bool SettingsFile::isUnusable() const {
    if (directory_.empty()) return false;
    const FileContents file = readSettingsFile(path());
    if (file.status == FileReadStatus::Unusable) return true;
    return file.status == FileReadStatus::Read && !isSupported(detectIniForm(file.bytes));
}

std::string SettingsFile::readSetting(std::string_view key) const noexcept {
    const std::string_view name = iniKeyName(key);
    if (directory_.empty() || name.empty()) return {};
    try {
        return valueIn(readSettingsFile(path()), name);
    } catch (...) {  // out of memory: the setting reads as absent
        return {};
    }
}

void SettingsFile::writeSetting(std::string_view key, std::string_view value) noexcept {
    updateSetting(key, [value](std::string_view) { return std::string(value); });
}

std::string SettingsFile::updateSetting(std::string_view key, const Change& change) noexcept {
    const std::string_view name = iniKeyName(key);
    if (directory_.empty() || name.empty()) return {};
    try {
        return changeValue(name, change);
    } catch (...) {  // out of memory: the write is dropped like any other failed write
        return {};
    }
}

std::string SettingsFile::changeValue(std::string_view key, const Change& change) {
    const std::string file = path();
    // Another instance's write in between would be lost: the read, change and replace of the
    // file happen under one lock, with which no replacement can be half-way either. Once the
    // lock has stayed busy, waiting again would stall every write of this instance.
    const ExclusiveFileLock lock(file + ".lock", lockWasBusy_ ? std::chrono::milliseconds(0) : lockPatience_);
    if (lock.busy()) {
        lockWasBusy_ = true;
        return valueIn(readSettingsFile(file), key);
    }
    // A lock file that cannot be made or locked at all does not stop the write.
    if (lock.held()) removeStaleReplacements(file);
    const FileContents contents = readSettingsFile(file);
    std::string stored = valueIn(contents, key);
    if (!replaceValue(file, contents, key, iniValueText(change(stored)))) writeFailed_ = true;
    return stored;
}

}  // namespace varimonde
