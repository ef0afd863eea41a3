#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include <optional>

#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "ui/main_window.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/qt_text.h"

namespace varimonde {

LaunchFiles parseLaunchArguments(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(toQString(u8"逐项对比两段 Cookie、Http 协议头或请求参数。"_gbk));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption gbkOption(QStringLiteral("gbk"), toQString(u8"文件为 GBK 编码(默认 UTF-8)"_gbk));
    parser.addOption(gbkOption);
    parser.addPositionalArgument(QStringLiteral("FILE1"), toQString(u8"填入 1号 的文件"_gbk), QStringLiteral("[FILE1"));
    parser.addPositionalArgument(QStringLiteral("FILE2"), toQString(u8"填入 2号 的文件"_gbk),
                                 QStringLiteral("[FILE2]]"));
    parser.process(application);
    return {parser.positionalArguments().mid(0, 2), parser.isSet(gbkOption)};
}

namespace {

// The whole file, or nothing when it cannot be opened (missing, a folder) or not read to its
// end (an I/O error, as /proc/self/mem gives at once): a part of it would pass for the whole.
std::optional<QByteArray> readLaunchFile(QFile& file) {
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

}  // namespace

void openLaunchFiles(MainWindow& window, const LaunchFiles& launch) {
    for (int i = 0; i < launch.files.size(); ++i) {
        QFile file(launch.files[i]);
        const std::optional<QByteArray> bytes = readLaunchFile(file);
        if (!bytes) {
            MessageBox::show(&window,
                             u8"无法读取文件 "_gbk + gbkFromUtf8(launch.files[i].toStdString()) + "\r\n" +
                                 gbkFromUtf8(file.errorString().toStdString()),
                             "", kWarningOk);
            continue;
        }
        const std::string_view raw(bytes->constData(), static_cast<std::size_t>(bytes->size()));
        window.inputBox(i == 0 ? Side::One : Side::Two)
            .setText(launch.gbk ? std::string(raw) : gbkFromUtf8(withoutUtf8ByteOrderMark(raw)));
    }
}

}  // namespace varimonde
