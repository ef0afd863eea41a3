// SPDX-License-Identifier: GPL-3.0-or-later
// The items of the lists' menu "菜单", in menu order. Which of them show depends on the list
// the menu is opened on (handlers/commands/list_menu.cpp); several are retitled there.
#pragma once

namespace varimonde {

enum class ListMenuItem : int {
    AnalyseItem = 1,  // "分析 此条Cookies"
    FirstSeparator,
    CopySide1,          // "复制 1号数据"
    CopySide2,          // "复制 2号数据"
    CopyList,           // "复制 全部Cookies"
    CopyRow,            // "复制 整行Cookies"
    CopyMergedMissing,  // "复制 合并缺少项"
    CopyName,           // "复制 (名)Cookies"
    CopyValue,          // "复制 (值)Cookies"
    SecondSeparator,
    ReplaceWithSide1,  // "替换 为1号的值"
    ReplaceWithSide2,  // "替换 为2号的值"
    SwapValues,        // "互换 1号值-2号值"
    ThirdSeparator,
    Modify,  // "修改 Cookies值(双击)"
    Delete,  // "删除 Cookies(Del键)"
    Add,     // "新增 Cookies"
};
inline constexpr int kListMenuItemCount = static_cast<int>(ListMenuItem::Add);

}  // namespace varimonde
