// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "core/import/har_file.h"
#include "core/process/file_descriptor.h"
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
// How long a wait for a pipe's next piece lasts before the dialog answers the user again.
constexpr int kPollMilliseconds = 50;

enum class ReadEnd { Whole, Failed, Cancelled, TooLarge };

// The largest file the window takes: a text is held several times over while it is parsed and
// shown (about five times its size at the peak), so a sixth of the memory the system has free.
std::size_t largestForTests = 0;

std::size_t largestReadableFile() {
    if (largestForTests > 0) return largestForTests;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::size_t kilobytes = 0;
    while (meminfo >> key >> kilobytes) {
        if (key == "MemAvailable:") return kilobytes / 6 * 1024;
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::size_t{1} << 30;  // no reading of the memory: 1 GB
}

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What a pipe, a FIFO or a device gives, as it comes: waiting for it never blocks the window (a
// FIFO that no one writes, a writer that goes quiet), and the dialog shows from the start.
ReadEnd readStream(int fd, StepProgress& progress, std::size_t limit, QByteArray& bytes, QString& failure) {
    std::vector<char> piece(kPieceBytes);
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int events = ::poll(&ready, 1, kPollMilliseconds);
        if (events < 0 && errno != EINTR) {
            failure = lastError();
            return ReadEnd::Failed;
        }
        if (events > 0) {
            const ssize_t got = ::read(fd, piece.data(), piece.size());
            if (got == 0) return ReadEnd::Whole;  // the writer has closed its end
            if (got < 0 && errno != EAGAIN && errno != EINTR) {
                failure = lastError();
                return ReadEnd::Failed;
            }
            if (got > 0) bytes.append(piece.data(), static_cast<qsizetype>(got));
            if (static_cast<std::size_t>(bytes.size()) > limit) return ReadEnd::TooLarge;
        }
        if (!progress.advance(bytes.size())) return ReadEnd::Cancelled;
    }
}

// A regular file, read to its end; its size is known, and a file that grows past the limit while
// it is read is refused as one that was too large at the start.
ReadEnd readRegularFile(int fd, StepProgress& progress, std::size_t limit, QByteArray& bytes, QString& failure) {
    std::vector<char> piece(kPieceBytes);
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure = lastError();
            return ReadEnd::Failed;
        }
        if (got == 0) return ReadEnd::Whole;
        bytes.append(piece.data(), static_cast<qsizetype>(got));
        if (static_cast<std::size_t>(bytes.size()) > limit) return ReadEnd::TooLarge;
        if (!progress.advance(bytes.size())) return ReadEnd::Cancelled;
    }
}

// Whether the file read is no longer the file that was opened: another size or modification time
// than at the start, or another number of bytes read than it had.
bool changedWhileRead(int fd, const struct stat& before, qsizetype bytesRead) {
    struct stat after {};
    if (::fstat(fd, &after) != 0) return true;
    return after.st_size != before.st_size || bytesRead != before.st_size ||
           after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
}

// The whole file, or nothing when it cannot be opened (missing, a folder), not read to its end
// (an I/O error, as /proc/self/mem gives at once: a part would pass for the whole), is larger than
// the window can hold, or the user cancels the read; `failure` then tells why. The file is opened
// without waiting for a writer, so that a FIFO never stops the window.
ReadEnd readLaunchFile(MainWindow& window, const QString& path, QByteArray& bytes, QString& failure) {
    const QByteArray native = QFile::encodeName(path);
    const FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
        failure = lastError();
        return ReadEnd::Failed;
    }
    if (S_ISDIR(status.st_mode)) {
        failure = QString::fromLocal8Bit(std::strerror(EISDIR));
        return ReadEnd::Failed;
    }
    const std::size_t limit = largestReadableFile();
    const bool regular = S_ISREG(status.st_mode);
    if (regular && static_cast<std::size_t>(status.st_size) > limit) return ReadEnd::TooLarge;
    const std::string name = gbkFromUtf8(path.toStdString());
    StepProgress progress(&window, u8"读取文件"_gbk, u8"正在读取 "_gbk + name + " ...", regular ? status.st_size : 0);
    BusyCursor busy;
    if (!regular) {
        progress.showAtOnce();
        return readStream(fd.get(), progress, limit, bytes, failure);
    }
    // A regular file never makes a read wait for long: it is read as it comes.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    const ReadEnd end = readRegularFile(fd.get(), progress, limit, bytes, failure);
    if (end != ReadEnd::Whole || !changedWhileRead(fd.get(), status, bytes.size())) return end;
    // A part would pass for the whole: a file cut (or written) while it was read is not taken.
    failure = QString::fromStdString(utf8FromGbk(u8"文件在读取时被改动(大小或修改时间变了),未载入"_gbk));
    return ReadEnd::Failed;
}

// A HAR file by its name or by its text; its JSON is UTF-8 whatever --gbk says.
bool isHarLaunchFile(const QString& path, std::string_view bytes) {
    return isHarFileName(path) || looksLikeHar(withoutUtf8ByteOrderMark(bytes.substr(0, 4096)));
}

}  // namespace

void setLargestLaunchFileForTests(std::size_t bytes) {
    largestForTests = bytes;
}

void openLaunchFiles(MainWindow& window, const LaunchFiles& launch) {
    for (int i = 0; i < launch.files.size(); ++i) {
        QByteArray bytes;
        QString failure;
        const ReadEnd end = readLaunchFile(window, launch.files[i], bytes, failure);
        if (end == ReadEnd::TooLarge) {
            MessageBox::show(&window,
                             u8"文件 "_gbk + gbkFromUtf8(launch.files[i].toStdString()) +
                                 u8" 太大,无法载入:\r\n窗口最多载入系统可用内存的六分之一 ("_gbk +
                                 std::to_string(largestReadableFile() >> 20) + " MB)" + u8",该侧内容未改变。"_gbk,
                             "", kWarningOk);
            continue;
        }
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
