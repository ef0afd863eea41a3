// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/har_import.h"

#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "core/import/har_file.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/imported_message.h"
#include "toolkit/busy_feedback.h"
#include "toolkit/message_box.h"
#include "windows/har_entry_chooser.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// What the work beside the window leaves: it owns all of it, so a cancel that stops the waiting
// leaves the work nothing shared to write.
struct OpenedHar {
    // The parsed file. chooseEntries reads it only after openBesideWindow has returned this
    // object, which happens only when the file opened and has at least one entry.
    HarFile har;
    // Filled by readWholeFile or HarFile::open when either fails, or by openBesideWindow when the
    // file has no entries. The message box shows it on the line after the file name.
    std::string error;  // GBK
    // Set only from HarFile::open's result. openBesideWindow turns it back to false for a file
    // without entries, so false always means "show `error`".
    bool opened = false;
};

// The whole file; a file larger than a HAR may be is refused before it is read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    // Opening with std::ios::ate puts the position at the end, so tellg gives the size without a
    // separate call. The read later seeks back to 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = u8"无法打开文件"_gbk;
        return false;
    }
    const std::streamoff size = in.tellg();
    // A negative tellg is ruled out before the cast to uintmax_t, so it can never wrap into a huge
    // unsigned size. A negative size reports "cannot read", and a size over kLargestHarFile
    // reports "too large".
    if (size < 0 || static_cast<std::uintmax_t>(size) > kLargestHarFile) {
        error = size < 0 ? u8"无法读取文件"_gbk : u8"HAR文件过大, 最大2GB"_gbk;
        return false;
    }
    // The buffer is sized once, so a single read fills it whole.
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        error = u8"无法读取文件"_gbk;
        return false;
    }
    return true;
}

// Only the last path component is kept. It is converted to GBK because every message it is pasted
// into is GBK.
std::string fileNameOf(const QString& path) {
    return gbkFromUtf8(QFileInfo(path).fileName().toStdString());
}

// Runs `open` beside the window; nothing when the user stops waiting or the file does not open
// (a message box then says why).
std::shared_ptr<OpenedHar> openBesideWindow(MainWindow& window, std::string_view name,
                                            std::function<void(OpenedHar&)> open) {
    // Held both here and by the worker lambda. After a cancel the worker may still be writing into
    // it, and its own reference keeps it alive until it finishes.
    auto opened = std::make_shared<OpenedHar>();
    const bool done = runBesideWindow(&window, u8"读取HAR文件"_gbk, u8"正在读取 "_gbk + std::string(name) + " ...",
                                      [opened, open = std::move(open)] { open(*opened); });
    // The user stopped waiting. Only the status bar says so, and no message box is shown.
    if (!done) {
        window.状态条1->setText(u8"操作提示:已取消读取HAR文件,输入框未改变。"_gbk);
        return nullptr;
    }
    // A file that parsed but lists no entries is treated as a failure, so the chooser never opens
    // on an empty list.
    if (opened->opened && opened->har.entries().empty()) {
        opened->opened = false;
        opened->error = u8"文件中没有条目"_gbk;
    }
    if (!opened->opened) {
        MessageBox::show(&window, u8"无法导入HAR文件 "_gbk + std::string(name) + "\r\n" + opened->error, "",
                         kWarningOk);
        return nullptr;
    }
    return opened;
}

// A request's parts name the request themselves ("请求的Cookies"); a response's do not.
std::string entryOrigin(const HarChoice& choice) {
    // Entries are numbered from 1 for the user: entry 4 chosen as a response gives "HAR第5条的响应". A
    // request gets no suffix because its parts' labels already name the request.
    return u8"HAR第"_gbk + std::to_string(choice.entry + 1) + u8"条"_gbk + (choice.response ? u8"的响应"_gbk : "");
}

// One chooser per side, in `sides` order, all over the same parsed file. A cancel returns at once:
// sides filled before it keep their new text and later sides are left untouched. The note is built
// once because it is the same for every side.
void chooseEntries(MainWindow& window, const HarFile& har, std::string_view name, const std::vector<Side>& sides) {
    const std::string note = std::string(name) + u8": 共 "_gbk + std::to_string(har.entries().size()) +
                             u8" 个条目。输入文字可筛选,双击或按回车选定。"_gbk;
    for (const Side side : sides) {
        HarEntryChooser chooser(&window, u8"选择HAR条目 - 填入"_gbk + std::string(sideWord(side)), note, har.entries());
        const std::optional<HarChoice> choice = chooser.choose();
        if (!choice) {
            window.状态条1->setText(u8"操作提示:未选择HAR条目,"_gbk + std::string(sideWord(side)) + u8"未改变。"_gbk);
            return;
        }
        // The chooser's `response` flag picks which half of the entry is imported.
        const HttpMessage message = choice->response ? har.response(choice->entry) : har.request(choice->entry);
        // The result is not checked, so a side whose import was refused or cancelled does not stop
        // the next side's chooser.
        fillSideFromMessage(window, side, message, entryOrigin(*choice));
    }
}

}  // namespace

// Only the name is checked, not the content: "a.HAR" is taken, and a HAR file with another
// extension is not.
bool isHarFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".har"), Qt::CaseInsensitive);
}

void importHarFile(MainWindow& window, const QString& path, const std::vector<Side>& sides) {
    const std::string name = fileNameOf(path);
    const std::shared_ptr<OpenedHar> opened =
        openBesideWindow(window, name, [file = QFile::encodeName(path).toStdString()](OpenedHar& result) {
            std::string bytes;
            if (!readWholeFile(file, bytes, result.error)) return;
            result.opened = result.har.open(std::move(bytes), result.error);
        });
    if (opened) chooseEntries(window, opened->har, name, sides);
}

void importHarText(MainWindow& window, std::string json, std::string_view name, const std::vector<Side>& sides) {
    const std::shared_ptr<OpenedHar> opened =
        openBesideWindow(window, name, [json = std::move(json)](OpenedHar& result) mutable {
            result.opened = result.har.open(std::move(json), result.error);
        });
    if (opened) chooseEntries(window, opened->har, name, sides);
}

void connectHarDrops(MainWindow& window) {
    for (const Side side : {Side::One, Side::Two}) {
        EditBox& box = window.inputBox(side);
        // A box accepts a drop only for names ending in .har. A drop imports into that box's side
        // alone.
        box.takesFile = isHarFileName;
        box.fileDropped = [&window, side](const QString& path) { importHarFile(window, path, {side}); };
    }
}

}  // namespace varimonde
