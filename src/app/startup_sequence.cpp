// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_sequence.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/items/parse_items.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/parse_input_box.h"
#include "handlers/profiles/profile_selection.h"
#include "handlers/window_behaviour/compact_mode.h"
#include "toolkit/palette_colours.h"
#include "toolkit/qt_text.h"
#include "windows/main_window.h"
#include "windows/main_window_layout.h"
#include "windows/thank_you_window.h"
#include "windows/value_window_placement.h"

namespace varimonde {

namespace {

// The window was given its outer size before it had a frame, so that size went to the client
// area. Creating the native window makes the frame known where the platform tells it before
// the window is mapped; the same outer size is then set again, frame included, so that the
// layout is recorded against the real outer size. Where the frame is known only after
// mapping (a window manager on X11) it still counts as 0 here.
void settleOuterSize(MainWindow& window) {
    const int width = window.outerWidth();
    const int height = window.outerHeight();
    window.winId();
    if (window.outerWidth() != width || window.outerHeight() != height) window.setOuterSize(width, height);
}

void restoreWindowState(MainWindow& window) {
    if (window.settings().readSetting(SettingKey::WindowState) == "3") {
        window.setWindowState(Qt::WindowMaximized);
        return;
    }
    window.setWindowState(Qt::WindowNoState);
    fitOnScreen(window);
    centreOnScreen(window);
}

void countStart(MainWindow& window) {
    if (!countStartIn(window.settings())) return;
    // Start-up waits here until the user closes it; the main window is not shown yet.
    ThankYouWindow thanks(&window);
    thanks.exec();
}

void restoreSwitch(MainWindow& window, CheckBox& box, SettingKey key) {
    box.setChecked(switchIsOn(key, window.settings().readSetting(key)));
}

void fillPlaceholders(MainWindow& window) {
    for (Side side : {Side::One, Side::Two}) {
        EditBox& box = window.inputBox(side);
        if (box.isEmpty()) box.setText(placeholderText(window.state().profile.profileWord, side));
    }
}

void attachToolTips(MainWindow& window) {
    window.选择框1->setToolTipText(u8"精确匹配(全局) 程序所有功能(包括:搜索、分析、比对)都将变成模糊搜索模式！"_gbk);
    window.选择框2->setToolTipText(u8"区分大小写(全局) 程序所有功能(包括:搜索、分析、比对)都将区分大小写！"_gbk);
    window.选择框7->setToolTipText(u8"自动按照字符字母的先后顺序对列表排序！"_gbk);
    window.选择框9->setToolTipText(u8"分析文本格式设置为 自定义数据,请手动修改数据分隔符！"_gbk);
    window.选择框8->setToolTipText(u8"将请求参数进行URL解码(UTF8),关闭功能后自动恢复编码数据,支持实时修改！"_gbk);
    window.选择框6->setToolTipText(u8"分析文本格式设置为 URL请求参数格式！(=|&)"_gbk);
    window.选择框4->setToolTipText(u8"分析文本格式设置为 Http协议格式！(:|换行)"_gbk);
    window.选择框3->setToolTipText(u8"分析文本格式设置为 Cookies格式！(=|换行)"_gbk);
    window.选择框10->setToolTipText(
        u8"搜索匹配条件将从整个字符串完全匹配 调整为从字符串左边开始对比关键词,包含就返回项目."_gbk);
}

// Said once: otherwise every switch would fall back to its default, or no change be kept,
// without a word.
void showSettingsNote(MainWindow& window) {
    SettingsFile& settings = window.settings();
    const std::string file = gbkFromUtf8(settings.path());
    if (settings.isUnusable()) {
        window.状态条1->setText(u8"操作提示:设置文件 "_gbk + file +
                                u8" 无法使用(过大、不是普通文件、无法读取或编码不受支持),设置不会保存！"_gbk);
        return;
    }
    if (settings.lockWasBusy()) {
        window.状态条1->setText(u8"操作提示:设置文件 "_gbk + file + u8" 正被其他程序锁定,设置未能保存！"_gbk);
        return;
    }
    if (settings.writeFailed())
        window.状态条1->setText(u8"操作提示:设置文件 "_gbk + file +
                                u8" 无法写入(文件夹只读或磁盘已满),设置不会保存！"_gbk);
}

// The stored start count as an integer: its leading number truncated toward zero, 0 when empty.
long startCountFrom(std::string_view stored) {
    const std::string text(stored);
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    return static_cast<long>(std::trunc(value));
}

}  // namespace

bool countStartIn(SettingsFile& settings) {
    const std::string before = settings.updateSetting(SettingKey::StartCount, [](std::string_view stored) {
        const long count = startCountFrom(stored);
        return count == 20 ? std::string("0") : std::to_string(count + 1);
    });
    return startCountFrom(before) == 20;
}

void runStartupSequence(MainWindow& window) {
    window.setWindowTitle(toQString(u8"Varimonde 正式版1.1            By:Quorvelind"_gbk));
    settleOuterSize(window);
    if (switchIsOn(SettingKey::Compact, window.settings().readSetting(SettingKey::Compact))) toggleCompact(window);
    recordLayout(window);
    restoreWindowState(window);
    window.图片框1->setBackground(panelBackground(window.palette()));
    window.图片框2->setBackground(panelBackground(window.palette()));
    // The value windows are loaded here (created hidden with the window, placed now); from
    // now on size changes rescale the window.
    placeValueView(window, ViewPlacement::Created);
    window.state().guards.rescaleOnSizeChange = true;
    window.setFocus();
    countStart(window);

    const std::string stored = window.settings().readSetting(SettingKey::Profile);
    const std::optional<AnalysisProfile> profile =
        profileFromCode(stored.empty() ? definitionOf(SettingKey::Profile).defaultValue : stored);
    if (profile && profile != AnalysisProfile::Custom) selectProfile(window, *profile);
    restoreSwitch(window, *window.选择框10, SettingKey::PseudoExactMatch);
    if (profile == AnalysisProfile::Custom) selectProfile(window, AnalysisProfile::Custom);
    if (window.isVisible()) reparseSides(window);
    restoreSwitch(window, *window.选择框2, SettingKey::CaseSensitive);
    restoreSwitch(window, *window.选择框1, SettingKey::ExactMatch);
    restoreSwitch(window, *window.选择框5, SettingKey::AutoExpand);
    restoreSwitch(window, *window.选择框7, SettingKey::AutoSort);
    fillPlaceholders(window);
    window.show();
    window.activateWindow();
    window.setFocus();
    attachToolTips(window);
    showSettingsNote(window);
}

}  // namespace varimonde
