// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setting_keys.h"

#include <array>

#include "core/text/gbk_literal.h"

namespace varimonde {

namespace {

// Entries are looked up by the numeric value of SettingKey, so their order must follow the enum's;
// the key field of an entry is never checked.
constexpr std::array<SettingDefinition, 11> kSettings = {{
    {SettingKey::Profile, u8"分析项目", "1"},
    {SettingKey::RowSeparator, u8"行分隔符", ";"},
    {SettingKey::ValueSeparator, u8"值分隔符", "="},
    {SettingKey::CaseSensitive, u8"区分大小写", "yes"},
    {SettingKey::ExactMatch, u8"精确匹配", "yes"},
    {SettingKey::PseudoExactMatch, u8"伪精确匹配", "yes"},
    {SettingKey::AutoExpand, u8"自动展开内容", "no"},
    {SettingKey::AutoSort, u8"自动排序", "no"},
    {SettingKey::Compact, u8"是否精简", "no"},
    {SettingKey::WindowState, u8"窗口位置", "1"},
    {SettingKey::StartCount, u8"Times Count", "0"},
}};

}  // namespace

const SettingDefinition& definitionOf(SettingKey key) {
    return kSettings[static_cast<std::size_t>(key)];
}

// The GBK names are made once, on the first call, and the returned references stay valid for the
// rest of the program.
const std::string& settingName(SettingKey key) {
    static const std::array<std::string, kSettings.size()> names = [] {
        std::array<std::string, kSettings.size()> gbkNames;
        for (std::size_t i = 0; i < kSettings.size(); ++i) gbkNames[i] = gbk(kSettings[i].name);
        return gbkNames;
    }();
    return names[static_cast<std::size_t>(key)];
}

// A switch whose default is "yes" stays on for any text but "no", and one whose default is "no" is
// on only for "yes": a value such as "Yes" gives the default either way.
bool switchIsOn(SettingKey key, std::string_view stored) {
    if (definitionOf(key).defaultValue == "yes") return stored != "no";
    return stored == "yes";
}

std::string_view switchValue(bool on) {
    return on ? "yes" : "no";
}

}  // namespace varimonde
