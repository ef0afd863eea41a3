// SPDX-License-Identifier: GPL-3.0-or-later
// The table of settings keys: each entry sits at its key's place, the texts are the ones that
// stored files hold, and a
// switch reads against its default, so that a hand-edited value leaves a default-on switch on.
#include <gtest/gtest.h>

#include <set>

#include "core/text/gbk_literal.h"
#include "settings/setting_keys.h"

namespace varimonde {
namespace {

TEST(SettingKeys, EachKeyHasItsStoredTextAndDefault) {
    const struct {
        SettingKey key;
        std::u8string_view text;
        std::string_view defaultValue;
    } expected[] = {
        {SettingKey::Profile, u8"分析项目", "1"},         {SettingKey::RowSeparator, u8"行分隔符", ";"},
        {SettingKey::ValueSeparator, u8"值分隔符", "="},  {SettingKey::CaseSensitive, u8"区分大小写", "yes"},
        {SettingKey::ExactMatch, u8"精确匹配", "yes"},    {SettingKey::PseudoExactMatch, u8"伪精确匹配", "yes"},
        {SettingKey::AutoExpand, u8"自动展开内容", "no"}, {SettingKey::AutoSort, u8"自动排序", "no"},
        {SettingKey::Compact, u8"是否精简", "no"},        {SettingKey::WindowState, u8"窗口位置", "1"},
        {SettingKey::StartCount, u8"Times Count", "0"},
    };
    std::set<std::string> names;
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.text.begin(), e.text.end()));
        EXPECT_EQ(definitionOf(e.key).key, e.key);
        EXPECT_EQ(settingName(e.key), gbk(e.text));
        EXPECT_EQ(definitionOf(e.key).defaultValue, e.defaultValue);
        names.insert(settingName(e.key));
    }
    EXPECT_EQ(names.size(), std::size(expected));
}

TEST(SettingKeys, SwitchesReadAgainstTheirDefault) {
    // A switch that defaults to on stays on for anything but "no"; one that defaults to off
    // comes on only for "yes".
    for (std::string_view stored : {"", "yes", "1", "YES"})
        EXPECT_TRUE(switchIsOn(SettingKey::CaseSensitive, stored)) << stored;
    EXPECT_FALSE(switchIsOn(SettingKey::CaseSensitive, "no"));
    for (std::string_view stored : {"", "no", "1", "YES"})
        EXPECT_FALSE(switchIsOn(SettingKey::AutoSort, stored)) << stored;
    EXPECT_TRUE(switchIsOn(SettingKey::AutoSort, "yes"));
}

}  // namespace
}  // namespace varimonde
