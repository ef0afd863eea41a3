// SPDX-License-Identifier: GPL-3.0-or-later
// HAR files for the input boxes: a file dropped on a box or given on the command line opens
// the entry chooser, whose filter narrows the list as the user types; the chosen entry's
// request or response fills the box; a file that is not a usable HAR file changes nothing.
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <cstdlib>

#include "app/command_line.h"
#include "toolkit/qt_text.h"
#include "window_fixture.h"
#include "windows/har_entry_chooser.h"

namespace varimonde {
namespace {

class HarImportTest : public WindowTest {
  protected:
    static QString dataFile(const char* name) {
        const char* data = std::getenv("VARIMONDE_DATA");
        return QString::fromUtf8(data == nullptr ? "tests/data" : data) + QStringLiteral("/har/") +
               QString::fromUtf8(name);
    }
    // A drag of the file over the box and its drop, as a file manager sends them.
    static void dropFile(EditBox& box, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the box refused the drag";
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &drop);
        settle();
    }
    using ChooserAct = std::function<void(HarEntryChooser&)>;
    // Acts on each chooser that shows, in turn, with the next of `acts`; `shown` counts them. A
    // chooser is told from the one before it by the end of that one (they may share an address).
    static void answerChoosers(std::vector<ChooserAct> acts, int& shown) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(
            timer, &QTimer::timeout,
            [timer, acts = std::move(acts), &shown, looks = 0, last = QPointer<HarEntryChooser>()]() mutable {
                auto* chooser = dynamic_cast<HarEntryChooser*>(QApplication::activeModalWidget());
                const bool fresh = chooser != nullptr && last.isNull();
                if (!fresh && ++looks < 500) return;
                if (fresh) {
                    looks = 0;
                    last = chooser;
                    acts[static_cast<std::size_t>(shown++)](*chooser);
                }
                if (fresh && static_cast<std::size_t>(shown) < acts.size()) return;
                timer->stop();
                timer->deleteLater();
            });
        timer->start();
    }
    // Types a filter and presses Enter in it, as a user narrows the list and takes its first row.
    static std::function<void(HarEntryChooser&)> typeAndEnter(const QString& filter, int& rowsLeft) {
        return [filter, &rowsLeft](HarEntryChooser& chooser) {
            QTest::keyClicks(chooser.filterBox, filter);
            rowsLeft = chooser.entryList->rowCount();
            QTest::keyClick(chooser.filterBox, Qt::Key_Return);
        };
    }
    std::string boxText(Side side) { return utf8(window().inputBox(side).text()); }
};

// Chrome's shape: HTTP/2 pseudo-headers and a cookie list beside the Cookie header.
TEST_F(HarImportTest, ADroppedFileOpensTheChooserWhoseFilterNarrowsTheEntries) {
    MainWindow& w = start();
    const std::string sideOneBefore = boxText(Side::One);
    int shown = 0;
    int rowsLeft = -1;
    std::vector<std::string> listed;
    answerChoosers(
        {[&](HarEntryChooser& chooser) {
            for (int row = 0; row < chooser.entryList->rowCount(); ++row)
                listed.push_back(utf8(chooser.entryList->cellText(row, 1) + " " + chooser.entryList->cellText(row, 2) +
                                      " " + chooser.entryList->cellText(row, 3)));
            // Every start time whole, and the list named for a screen reader.
            const int startWidth = chooser.entryList->columnWidthOf(4);
            for (int row = 0; row < chooser.entryList->rowCount(); ++row)
                EXPECT_GT(startWidth, chooser.entryList->fontMetrics().horizontalAdvance(
                                          toQString(chooser.entryList->cellText(row, 4))));
            EXPECT_FALSE(chooser.entryList->accessibleName().isEmpty());
            EXPECT_EQ(chooser.countLine->text().toStdString(), "显示 2 / 共 2 个条目");
            typeAndEnter(QStringLiteral("CART"), rowsLeft)(chooser);
            EXPECT_EQ(chooser.countLine->text().toStdString(), "显示 1 / 共 2 个条目");
        }},
        shown);
    dropFile(*w.编辑框2, dataFile("chrome.har"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"GET https://shop.example/list?cat=7&q=%E4%B8%AD 200",
                                                "POST https://shop.example/api/cart 204"}));
    EXPECT_EQ(rowsLeft, 1) << "the filter ignores case";
    EXPECT_EQ(boxText(Side::Two), "sid=AbC%3D%3D");
    EXPECT_EQ(boxText(Side::One), sideOneBefore);
}

// Up and Down in the filter box move through the list while the box keeps the focus, as in a
// search field with its results; Enter then takes the row they chose.
TEST_F(HarImportTest, UpAndDownInTheFilterBoxMoveTheListsSelection) {
    MainWindow& w = start();
    int shown = 0;
    std::vector<int> rows;
    answerChoosers({[&](HarEntryChooser& chooser) {
                       rows.push_back(chooser.entryList->currentRow());
                       QTest::keyClick(chooser.filterBox, Qt::Key_Down);
                       rows.push_back(chooser.entryList->currentRow());
                       QTest::keyClick(chooser.filterBox, Qt::Key_Up);
                       rows.push_back(chooser.entryList->currentRow());
                       QTest::keyClick(chooser.filterBox, Qt::Key_Down);
                       rows.push_back(chooser.entryList->currentRow());
                       // The keys did not take the focus to the list.
                       EXPECT_NE(QApplication::focusWidget(), chooser.entryList);
                       QTest::keyClick(chooser.filterBox, Qt::Key_Return);
                   }},
                   shown);
    dropFile(*w.编辑框2, dataFile("chrome.har"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(boxText(Side::Two), "sid=AbC%3D%3D");
}

// Firefox's shape: the response side, whose two Set-Cookie parts are asked for.
TEST_F(HarImportTest, TheResponseOfAClickedRowFillsTheBox) {
    MainWindow& w = start();
    int shown = 0;
    answerChoosers({[](HarEntryChooser& chooser) {
                       QTest::mouseClick(chooser.responseButton, Qt::LeftButton);
                       clickRow(*chooser.entryList, 0);
                       // The part menu opens once the chooser has closed: its first choice is taken.
                       QTimer::singleShot(50, [] {
                           auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           if (menu == nullptr) return;
                           QTest::keyClick(menu, Qt::Key_Down);
                           QTest::keyClick(menu, Qt::Key_Return);
                       });
                       QTest::mouseClick(chooser.okButton, Qt::LeftButton);
                   }},
                   shown);
    dropFile(*w.编辑框1, dataFile("firefox.har"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxText(Side::One), "a=3; c=4");
}

// A HAR file copied to the clipboard and imported with Ctrl+Shift+V: the note says what went where,
// in words that do not repeat.
TEST_F(HarImportTest, AnImportFromTheClipboardLeavesItsNote) {
    MainWindow& w = start();
    QFile file(dataFile("chrome.har"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
    int shown = 0;
    int rowsLeft = -1;
    answerChoosers({typeAndEnter(QStringLiteral("list"), rowsLeft)}, shown);
    giveFocus(*w.编辑框1);
    QTest::keyClick(w.编辑框1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxText(Side::One), "sid=AbC%3D%3D; 名=值");
    EXPECT_EQ(utf8(w.状态条1->text()).rfind("操作提示:已将HAR第1条的请求的Cookies填入1号。", 0), 0u)
        << utf8(w.状态条1->text());
}

// One file on the command line: a chooser for each side, so two entries go to the two sides;
// two files: one chooser each.
TEST_F(HarImportTest, TheCommandLineOpensAChooserForEachSide) {
    MainWindow& w = start();
    int shown = 0;
    int rowsLeft = -1;
    answerChoosers({typeAndEnter(QStringLiteral("list"), rowsLeft), typeAndEnter(QStringLiteral("POST"), rowsLeft)},
                   shown);
    openLaunchFiles(w, {{dataFile("chrome.har")}, false});
    settle();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(boxText(Side::One), "sid=AbC%3D%3D; 名=值");
    EXPECT_EQ(boxText(Side::Two), "sid=AbC%3D%3D");

    shown = 0;
    answerChoosers({typeAndEnter(QStringLiteral("cart"), rowsLeft), typeAndEnter(QString(), rowsLeft)}, shown);
    openLaunchFiles(w, {{dataFile("chrome.har"), dataFile("firefox.har")}, false});
    settle();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(boxText(Side::One), "sid=AbC%3D%3D");
    EXPECT_EQ(boxText(Side::Two), "a=1; b=2");
}

// Each bad file: a message box naming it, no chooser, the box as it was.
TEST_F(HarImportTest, ABadFileChangesNothingAndSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"truncated.har", QByteArray("{\"log\":{\"entries\":[{\"request\":{\"method\":\"GET\""), "不完整"},
        {"binary.har", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "无法"},
        {"other.har", QByteArray("{\"name\":\"not a capture\"}"), "log.entries"},
        {"empty.har", QByteArray("{\"log\":{\"version\":\"1.2\",\"entries\":[]}}"), "没有条目"},
    };
    MainWindow& w = start();
    w.编辑框1->setText(gbk(u8"k=原来的值"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(dir.filePath(QString::fromUtf8(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        MessageBox::shown().clear();
        dropFile(*w.编辑框1, file.fileName());
        ASSERT_EQ(MessageBox::shown().size(), 1u);
        const std::string said = utf8(MessageBox::shown().front().text);
        EXPECT_NE(said.find(std::string("无法导入HAR文件 ") + c.file), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(boxText(Side::One), "k=原来的值");
    }
}

}  // namespace
}  // namespace varimonde
