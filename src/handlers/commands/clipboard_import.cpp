// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/clipboard_import.h"

#include <QKeySequence>

#include <string>

#include "core/import/input_form.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/har_import.h"
#include "handlers/commands/imported_message.h"
#include "toolkit/window_services.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

void noteUnchanged(MainWindow& window, Side side, const std::string& why) {
    window.状态条1->setText(u8"操作提示:"_gbk + why + u8","_gbk + std::string(sideWord(side)) + u8"未改变。"_gbk);
}

}  // namespace

void importFromClipboard(MainWindow& window, Side side) {
    const std::string text = clipboardText();
    if (text.empty()) {
        noteUnchanged(window, side, u8"剪贴板中没有文本"_gbk);
        return;
    }
    const ImportForm form = recogniseImportForm(text);
    const std::string origin = u8"剪贴板中的"_gbk + importedTextName(text, form);
    if (form == ImportForm::Plain) {
        noteUnchanged(window, side,
                      u8"剪贴板中不是cURL命令、PowerShell命令、HTTP报文或HAR文件(普通文本请用Ctrl+V粘贴)"_gbk);
        return;
    }
    if (form == ImportForm::Har) {
        // The clipboard's text is read as GBK; characters GBK lacks come out as "?" from the
        // HAR file in any case.
        importHarText(window, utf8FromGbk(text), origin, {side});
        return;
    }
    HttpMessage message;
    std::string error;
    if (!readImportedMessage(text, form, message, error)) {
        noteUnchanged(window, side, u8"无法读取"_gbk + origin + u8": "_gbk + error);
        return;
    }
    fillSideFromMessage(window, side, message, origin);
}

void connectClipboardImport(MainWindow& window) {
    for (const Side side : {Side::One, Side::Two})
        window.inputBox(side).addMenuCommand(u8"从剪贴板导入(&I)"_gbk, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                                             [&window, side] { importFromClipboard(window, side); });
}

}  // namespace varimonde
