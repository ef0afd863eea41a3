// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/import/har_file.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/har_import.h"
#include "toolkit/busy_feedback.h"
#include "toolkit/message_box.h"
#include "toolkit/qt_text.h"
#include "windows/main_window.h"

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

// Files are read in pieces, so that a long read shows its progress and can be cancelled.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

enum class ReadEnd { Whole, Failed, Cancelled };

// The whole file, or nothing when it cannot be opened (missing, a folder), not read to its end
// (an I/O error, as /proc/self/mem gives at once: a part would pass for the whole) or the user
// cancels the read; `failure` then tells why. Each piece is what one read(2) gives, so that a
// slow source (a pipe, a network file system) lets the dialog answer between its pieces.
ReadEnd readLaunchFile(MainWindow& window, QFile& file, QByteArray& bytes, QString& failure) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        failure = file.errorString();
        return ReadEnd::Failed;
    }
    const std::string name = gbkFromUtf8(file.fileName().toStdString());
    StepProgress progress(&window, u8"读取文件"_gbk, u8"正在读取 "_gbk + name + " ...", file.size());
    BusyCursor busy;
    std::vector<char> piece(kPieceBytes);
    for (;;) {
        const ssize_t got = ::read(file.handle(), piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            return ReadEnd::Failed;
        }
        if (got == 0) return ReadEnd::Whole;
        bytes.append(piece.data(), static_cast<qsizetype>(got));
        if (!progress.advance(bytes.size())) return ReadEnd::Cancelled;
    }
}

// A HAR file by its name or by its text; its JSON is UTF-8 whatever --gbk says.
bool isHarLaunchFile(const QString& path, std::string_view bytes) {
    return isHarFileName(path) || looksLikeHar(withoutUtf8ByteOrderMark(bytes.substr(0, 4096)));
}

}  // namespace

void openLaunchFiles(MainWindow& window, const LaunchFiles& launch) {
    for (int i = 0; i < launch.files.size(); ++i) {
        QFile file(launch.files[i]);
        QByteArray bytes;
        QString failure;
        const ReadEnd end = readLaunchFile(window, file, bytes, failure);
        if (end == ReadEnd::Cancelled) {
            window.状态条1->setText(u8"操作提示:已取消读取文件 "_gbk + gbkFromUtf8(launch.files[i].toStdString()) +
                                    u8",该侧内容未改变。"_gbk);
            continue;
        }
        if (end == ReadEnd::Failed) {
            MessageBox::show(&window,
                             u8"无法读取文件 "_gbk + gbkFromUtf8(launch.files[i].toStdString()) + "\r\n" +
                                 gbkFromUtf8(failure.toStdString()),
                             "", kWarningOk);
            continue;
        }
        const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const Side side = i == 0 ? Side::One : Side::Two;
        if (isHarLaunchFile(launch.files[i], raw)) {
            std::string json(withoutUtf8ByteOrderMark(raw));
            bytes = QByteArray();  // a large file is not kept twice
            importHarText(window, std::move(json), gbkFromUtf8(launch.files[i].toStdString()),
                          launch.files.size() == 1 ? std::vector{Side::One, Side::Two} : std::vector{side});
            continue;
        }
        BusyCursor busy(raw.size() > kLargeText);
        window.inputBox(side).setText(launch.gbk ? std::string(raw) : gbkFromUtf8(withoutUtf8ByteOrderMark(raw)));
    }
}

}  // namespace varimonde
