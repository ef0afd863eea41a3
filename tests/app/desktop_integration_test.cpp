// SPDX-License-Identifier: GPL-3.0-or-later
// What a Linux desktop expects of the window: files given on the command line, and a name for
// every control that assistive tools can read.
#include <QAccessible>
#include <QPushButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/command_line.h"
#include "toolkit/qt_text.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

using DesktopIntegrationTest = WindowTest;

TEST_F(DesktopIntegrationTest, FilesOnTheCommandLineFillBothSidesAsAPasteDoes) {
    QTemporaryDir files;
    const QString one = files.filePath("one.txt");
    const QString two = files.filePath("two.txt");
    for (const auto& [path, text] : {std::pair{one, QByteArray("a=1; b=中")},
                                     // A leading byte order mark is a mark, not a character of the text.
                                     std::pair{two, QByteArray("\xEF\xBB\xBF"
                                                               "a=2")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    MainWindow& w = start();
    openLaunchFiles(w, {{one, two}, false});
    const std::vector<std::string> opened1 = rowsOf(*w.超级列表框对比1);
    const std::vector<std::string> opened2 = rowsOf(*w.超级列表框对比2);
    EXPECT_EQ(opened1, (std::vector<std::string>{"1|a|1|1", "2|b|中|中"}));

    clearSettings();
    MainWindow& pasted = start();
    pasteInto(*pasted.编辑框1, QString::fromUtf8("a=1; b=中"));
    pasteInto(*pasted.编辑框2, QStringLiteral("a=2"));
    EXPECT_EQ(rowsOf(*pasted.超级列表框对比1), opened1);
    EXPECT_EQ(rowsOf(*pasted.超级列表框对比2), opened2);

    // A file that cannot be read is named; the other side still opens.
    openLaunchFiles(pasted, {{files.filePath("missing.txt"), one}, false});
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("无法读取文件"), std::string::npos);
    EXPECT_EQ(rowsOf(*pasted.超级列表框对比2), opened1);
}

// A file that opens but cannot be read through (an I/O error) is named like one that is
// missing or a folder, and its side keeps what it had; the other side still opens.
TEST_F(DesktopIntegrationTest, FilesThatCannotBeReadAreNamedAndTheirSideKept) {
    QTemporaryDir files;
    const QString good = files.filePath("good.txt");
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::WriteOnly));
    goodFile.write("a=1");
    goodFile.close();
    const std::vector<std::pair<const char*, QString>> cases = {
        {"missing", files.filePath("missing.txt")},
        {"a folder", files.path()},
        {"an I/O error on the first read", QStringLiteral("/proc/self/mem")},
    };
    MainWindow& w = start();
    for (const auto& [label, path] : cases) {
        SCOPED_TRACE(label);
        MessageBox::shown().clear();
        pasteInto(*w.编辑框1, QStringLiteral("x=9"));
        pasteInto(*w.编辑框2, QStringLiteral("y=8"));
        openLaunchFiles(w, {{path, good}, false});
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_TRUE(shownTexts()[0].starts_with("无法读取文件 " + path.toStdString() + "\r\n")) << shownTexts()[0];
        EXPECT_EQ(rowsOf(*w.超级列表框对比1), std::vector<std::string>{"1|x|9|9"});
        EXPECT_EQ(rowsOf(*w.超级列表框对比2), std::vector<std::string>{"1|a|1|1"});
    }
}

// A read that lasts shows its progress after half a second; cancelling it leaves the side as it
// was. The file is a pipe that a slow writer fills.
TEST_F(DesktopIntegrationTest, ALongFileReadShowsItsProgressAndCanBeCancelled) {
    QTemporaryDir files;
    const QByteArray pipe = files.filePath("slow").toLocal8Bit();
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    // Once the reader has gone, a write would raise SIGPIPE; the writer sees the error instead.
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        const int fd = ::open(pipe.constData(), O_WRONLY);
        const std::string piece(64 * 1024, 'a');
        while (fd >= 0 && !stop && ::write(fd, piece.data(), piece.size()) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (fd >= 0) ::close(fd);
    });
    MainWindow& w = start();
    pasteInto(*w.编辑框1, QStringLiteral("kept=1"));
    bool progressShown = false;
    whenModalShows([&progressShown](QWidget& modal) {
        auto* cancel = modal.findChild<QPushButton*>();
        progressShown = cancel != nullptr && utf8(fromQString(cancel->text())) == "取消";
        if (cancel != nullptr) QTest::mouseClick(cancel, Qt::LeftButton);
    });
    openLaunchFiles(w, {{QString::fromLocal8Bit(pipe)}, false});
    stop = true;
    writer.join();
    std::signal(SIGPIPE, previousHandler);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(rowsOf(*w.超级列表框对比1), std::vector<std::string>{"1|kept|1|1"});
    EXPECT_TRUE(utf8(w.状态条1->text()).starts_with("操作提示:已取消读取文件 ")) << utf8(w.状态条1->text());
    EXPECT_TRUE(shownTexts().empty());
}

// A FIFO that nobody writes yet: the window is not held up, its cancellable progress shows at
// once, and what a writer sends later fills the side.
TEST_F(DesktopIntegrationTest, AFifoWithoutAWriterShowsItsProgressAtOnceAndIsReadWhenWritten) {
    QTemporaryDir files;
    const QByteArray fifo = files.filePath("fifo").toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    MainWindow& w = start();
    std::thread writer;
    long long shownAfter = -1;
    const auto started = std::chrono::steady_clock::now();
    whenModalShows([&](QWidget&) {
        shownAfter =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        writer = std::thread([&fifo] {
            const int fd = ::open(fifo.constData(), O_WRONLY);
            if (fd < 0) return;
            const std::string text = "a=1; b=2";
            EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
            ::close(fd);
        });
    });
    openLaunchFiles(w, {{QString::fromLocal8Bit(fifo)}, false});
    if (writer.joinable()) writer.join();
    EXPECT_GE(shownAfter, 0) << "no progress dialog";
    EXPECT_LT(shownAfter, 1000);
    EXPECT_EQ(utf8(w.编辑框1->text()), "a=1; b=2");
    EXPECT_TRUE(shownTexts().empty());
}

// What the window cannot hold is refused with a message, the side as it was: an endless device
// once the limit is passed, a regular file at once.
TEST_F(DesktopIntegrationTest, AFileLargerThanTheWindowCanHoldIsRefused) {
    setLargestLaunchFileForTests(std::size_t{4} << 20);
    QTemporaryDir files;
    const QString large = files.filePath("large.txt");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(std::int64_t{5} << 20));
    }
    MainWindow& w = start();
    pasteInto(*w.编辑框1, QStringLiteral("kept=1"));
    for (const QString& path : {QStringLiteral("/dev/zero"), large}) {
        SCOPED_TRACE(path.toStdString());
        MessageBox::shown().clear();
        openLaunchFiles(w, {{path}, false});
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_NE(shownTexts()[0].find("太大"), std::string::npos) << shownTexts()[0];
        EXPECT_EQ(utf8(w.编辑框1->text()), "kept=1");
    }
    setLargestLaunchFileForTests(0);
}

// A file cut short while it is read would pass a part for the whole: it is named as changed and its
// side keeps its text. The cut comes between two pieces of the read, when the window answers.
TEST_F(DesktopIntegrationTest, AFileCutWhileItIsReadIsNotTakenInPart) {
    QTemporaryDir files;
    const QString path = files.filePath("growing.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(QByteArray(4 << 20, 'a')) == (4 << 20));
    }
    MainWindow& w = start();
    pasteInto(*w.编辑框1, QStringLiteral("kept=1"));
    MessageBox::shown().clear();
    QTimer::singleShot(0, [&path] { QFile::resize(path, 1000); });
    openLaunchFiles(w, {{path}, false});
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("文件在读取时被改动"), std::string::npos) << shownTexts()[0];
    EXPECT_EQ(utf8(w.编辑框1->text()), "kept=1");
}

TEST_F(DesktopIntegrationTest, EveryVisibleControlHasAnAccessibleName) {
    MainWindow& w = start();
    std::vector<QWidget*> controls = w.layoutControls();
    controls.push_back(w.状态条1);
    for (QWidget* control : controls) {
        if (!control->isVisible()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.编辑框1)->text(QAccessible::Name).toStdString(), "1号数据");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.超级列表框值对比3)->text(QAccessible::Name).toStdString(),
              "值不同的项");
}

}  // namespace
}  // namespace varimonde
