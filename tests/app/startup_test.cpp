// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up from a settings file: the profile, separators, switches, placeholders, window
// state and start counter a run comes back with, and what the first start stores.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFileInfo>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/startup_sequence.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

using StartupTest = WindowTest;
using Texts = std::vector<std::string>;

// Which of the check boxes are checked, in a fixed order.
std::string checkedBoxes(MainWindow& w) {
    // The names are the boxes' numbers, joined by single spaces in box order, so "1 2 3 10" means
    // boxes 1, 2, 3 and 10 are checked.
    const std::vector<std::pair<const char*, CheckBox*>> boxes = {
        {"1", w.选择框1}, {"2", w.选择框2}, {"3", w.选择框3}, {"4", w.选择框4}, {"5", w.选择框5},
        {"6", w.选择框6}, {"7", w.选择框7}, {"8", w.选择框8}, {"9", w.选择框9}, {"10", w.选择框10}};
    std::string checked;
    for (const auto& [name, box] : boxes)
        if (box->isChecked()) checked += std::string(checked.empty() ? "" : " ") + name;
    return checked;
}

// Both colours must match exactly. The custom profile shows its separator boxes this way, while
// Cookies shows them black on white.
bool isWhiteOnBlack(const EditBox& box) {
    return box.palette().color(QPalette::Base) == QColor(0, 0, 0) &&
           box.palette().color(QPalette::Text) == QColor(255, 255, 255);
}

bool isBlackOnWhite(const EditBox& box) {
    return box.palette().color(QPalette::Base) == QColor(255, 255, 255) &&
           box.palette().color(QPalette::Text) == QColor(0, 0, 0);
}

// With nothing stored, the window starts on the Cookies profile with ";" and "=", the Cookies
// placeholders, an empty list and no message box. It stores the start counter, the profile code
// and both separators, but none of the switches.
TEST_F(StartupTest, FreshStartSelectsCookiesAndStoresTheFirstStart) {
    MainWindow& w = start();

    EXPECT_EQ(w.windowTitle().toStdString(), "Varimonde 正式版1.1            By:Quorvelind");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(checkedBoxes(w), "1 2 3 10");
    EXPECT_TRUE(w.选择框8->isHidden());
    EXPECT_TRUE(w.选择框5->isHidden());
    const ProfileTexts& profile = w.state().profile;
    EXPECT_EQ((Texts{profile.profileWord, profile.rowSeparator, profile.valueSeparator}), (Texts{"Cookies", ";", "="}));
    EXPECT_EQ((Texts{w.编辑框行分隔6->text(), w.编辑框值分隔7->text()}), (Texts{";", "="}));
    EXPECT_TRUE(isBlackOnWhite(*w.编辑框行分隔6));
    EXPECT_EQ((Texts{utf8(w.编辑框1->text()), utf8(w.编辑框2->text())}),
              (Texts{"请填入Cookies 1号数据", "请填入Cookies 2号数据"}));
    EXPECT_TRUE(w.超级列表框对比1->rows().empty());
    EXPECT_TRUE(MessageBox::shown().empty());

    // A count of 1 is this first start. Code 1 is the one that brings Cookies back, as the
    // built-in profile cases below show.
    EXPECT_EQ((Texts{storedSetting(u8"Times Count"), storedSetting(u8"分析项目"), storedSetting(u8"行分隔符"),
                     storedSetting(u8"值分隔符")}),
              (Texts{"1", "1", ";", "="}));
    // Switches are stored only when the user clicks them.
    for (std::u8string_view key : {u8"区分大小写", u8"精确匹配", u8"伪精确匹配", u8"自动排序", u8"是否精简"}) {
        SCOPED_TRACE(utf8(gbk(key)));
        EXPECT_EQ(storedSetting(key), "");
    }
    EXPECT_EQ(w.选择框10->toolTip().toStdString(),
              "搜索匹配条件将从整个字符串完全匹配 调整为从字符串左边开始对比关键词,包含就返回项目.");
}

// Profile code 4 selects the custom profile: box 9 is checked instead of 3, and box 8 is shown. A
// stored separator key overrides the default, and an absent one falls back to ";" or "=". A stored
// 换行 gives the separator "\r\n" while the box keeps the word. The start stores what the boxes
// show, so an absent key is written back as its default.
TEST_F(StartupTest, StoredCustomProfileTakesItsSeparatorsFromTheFile) {
    struct Case {
        const char* name;
        std::u8string_view storedRow, storedValue;  // empty: key absent
        Texts boxes;                                // row box, value box
        Texts separators;                           // rowSeparator, valueSeparator
    };
    const std::vector<Case> cases = {
        {"line break and colon", u8"换行", u8":", {"换行", ":"}, {"\r\n", ":"}},
        {"no separator keys", u8"", u8"", {";", "="}, {";", "="}},
        {"line break as value separator", u8"|", u8"换行", {"|", "换行"}, {"|", "\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearSettings();
        storeSetting(u8"分析项目", u8"4");
        // An empty view in a case leaves the key out of the file; it is never stored as an empty
        // text.
        if (!c.storedRow.empty()) storeSetting(u8"行分隔符", c.storedRow);
        if (!c.storedValue.empty()) storeSetting(u8"值分隔符", c.storedValue);
        MainWindow& w = start();

        EXPECT_EQ(checkedBoxes(w), "1 2 9 10");
        EXPECT_FALSE(w.选择框8->isHidden());
        EXPECT_EQ((Texts{utf8(w.编辑框行分隔6->text()), utf8(w.编辑框值分隔7->text())}), c.boxes);
        EXPECT_EQ((Texts{w.state().profile.rowSeparator, w.state().profile.valueSeparator}), c.separators);
        EXPECT_TRUE(isWhiteOnBlack(*w.编辑框行分隔6));
        EXPECT_TRUE(isWhiteOnBlack(*w.编辑框值分隔7));
        EXPECT_EQ((Texts{utf8(w.编辑框1->text()), utf8(w.编辑框2->text())}),
                  (Texts{"请填入自定义数据 1号数据", "请填入自定义数据 2号数据"}));
        EXPECT_EQ((Texts{storedSetting(u8"分析项目"), storedSetting(u8"行分隔符"), storedSetting(u8"值分隔符")}),
                  (Texts{"4", c.boxes[0], c.boxes[1]}));
    }
}

TEST_F(StartupTest, StoredBuiltInProfilesComeBack) {
    struct Case {
        std::u8string_view code;
        std::string word;
        Texts boxes;
        std::string checked;
    };
    // Code 2 brings 换行 and ":" and checks box 4; code 3 brings "&" and "=" and checks box 6. Boxes
    // 1, 2 and 10 stay checked in each case, and the placeholder is built from the profile word.
    const std::vector<Case> cases = {
        {u8"1", "Cookies", {";", "="}, "1 2 3 10"},
        {u8"2", "Http协议", {"换行", ":"}, "1 2 4 10"},
        {u8"3", "Qurey参数", {"&", "="}, "1 2 6 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        clearSettings();
        storeSetting(u8"分析项目", c.code);
        MainWindow& w = start();
        EXPECT_EQ(utf8(w.state().profile.profileWord), c.word);
        EXPECT_EQ((Texts{utf8(w.编辑框行分隔6->text()), utf8(w.编辑框值分隔7->text())}), c.boxes);
        EXPECT_EQ(checkedBoxes(w), c.checked);
        EXPECT_EQ(utf8(w.编辑框1->text()), "请填入" + c.word + " 1号数据");
    }
}

// A settings file that cannot be used is named once in the status bar and left as it is.
TEST_F(StartupTest, AnUnusableSettingsFileIsNamedAndLeftAlone) {
    // One message tail covers both refused files below, so it names every reason a file can be
    // refused.
    const std::string unusable = " 无法使用(过大、不是普通文件、无法读取或编码不受支持),设置不会保存！";
    storeSetting(u8"精确匹配", u8"no");
    const std::string path = SettingsFile(configDir_.path().toStdString()).path();
    QFile file(QString::fromStdString(path));
    // Grows the stored file to one byte past 16 MiB. The start must name the file and must not
    // shrink or rewrite it.
    ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1));
    MainWindow& w = start();
    EXPECT_EQ(utf8(w.状态条1->text()), "操作提示:设置文件 " + path + unusable);
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 16 * 1024 * 1024 + 1);

    // UTF-32, which a UTF-16 rewrite would break.
    clearSettings();
    // These exact bytes are read back after the start, so any rewrite, even one that keeps the
    // text, fails the check.
    const QByteArray utf32("\xFF\xFE\0\0[\0\0\0", 8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf32);
    file.close();
    start();
    EXPECT_EQ(utf8(window().状态条1->text()), "操作提示:设置文件 " + path + unusable);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), utf32);
    file.close();

    // With the file cleared, the status bar shows its plain prompt again, so the warning comes
    // only from an unusable file.
    clearSettings();
    start();
    EXPECT_EQ(utf8(window().状态条1->text()), "分析提示:");
}

// Settings that cannot be written (here a folder that cannot be made; a read-only folder and a
// full disk fail the same way) are named once in the status bar: no change would be kept.
TEST_F(StartupTest, SettingsThatCannotBeWrittenAreNamedOnce) {
    // Puts a plain file where a folder is needed, so the settings folder under it cannot be
    // created.
    QFile plain(configDir_.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();
    SettingsFile settings(configDir_.filePath(QStringLiteral("plain-file/config")).toStdString());
    const std::string path = settings.path();
    // Gives this SettingsFile straight to startMainWindow, so the window works against the path
    // that cannot be written.
    window_ = startMainWindow(std::move(settings));
    EXPECT_EQ(utf8(window_->状态条1->text()),
              "操作提示:设置文件 " + path + " 无法写入(文件夹只读或磁盘已满),设置不会保存！");
}

// Each start adds one to the stored count. A stored 20 wraps to 0 and opens a thank-you window,
// which is closed here only in that case. 21 goes on to 22, "7.9" reads as 7 and becomes 8, and
// "abc" reads as 0 and becomes 1.
TEST_F(StartupTest, StartCounterCountsAndStartsAgainAfterTwenty) {
    const std::vector<std::pair<std::u8string_view, std::string>> cases = {
        {u8"19", "20"}, {u8"20", "0"}, {u8"0", "1"}, {u8"21", "22"}, {u8"7.9", "8"}, {u8"abc", "1"},
    };
    for (const auto& [stored, next] : cases) {
        SCOPED_TRACE(utf8(gbk(stored)));
        clearSettings();
        storeSetting(u8"Times Count", stored);
        if (next == "0") whenModalShows([](QWidget& thanks) { thanks.close(); });
        start();
        EXPECT_EQ(storedSetting(u8"Times Count"), next);
    }
}

// Windows started together each count their start: the counter is read and written in one
// step. 40 starts in 4 lanes add 40, the thank-you window falling due once on the way past 20.
TEST_F(StartupTest, StartsOfWindowsStartedTogetherAllCount) {
    struct Case {
        std::u8string_view stored;
        std::string after;
        int thanksDue;
    };
    // From 21, forty starts never meet 20, so the count ends at 61 with no thank-you. From 0,
    // twenty starts reach 20, the next wraps to 0 with one thank-you, and the last 19 leave 19.
    const std::vector<Case> cases = {{u8"21", "61", 0}, {u8"0", "19", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(gbk(c.stored)));
        clearSettings();
        storeSetting(u8"Times Count", c.stored);
        // countStartIn returns true when a thank-you falls due; the lanes add these up in an
        // atomic, since they count at the same time.
        std::atomic<int> thanksDue = 0;
        std::vector<std::thread> lanes;
        for (int lane = 0; lane < 4; ++lane) {
            // Each lane opens its own SettingsFile on the same folder and counts ten starts
            // through it, so every read and write of the counter has to take the lock.
            lanes.emplace_back([&] {
                // Waits for the lock as long as it takes, so that only a lost count can fail this.
                SettingsFile settings(configDir_.path().toStdString(), std::chrono::hours(1));
                for (int start = 0; start < 10; ++start)
                    if (countStartIn(settings)) ++thanksDue;
            });
        }
        for (std::thread& lane : lanes) lane.join();
        EXPECT_EQ(storedSetting(u8"Times Count"), c.after);
        EXPECT_EQ(thanksDue, c.thanksDue);
    }
}

// Another process that keeps the settings lock (a stopped instance) delays the start only
// briefly: the window appears, says once that settings are not saved, and a later change is
// saved as soon as the lock is free.
TEST_F(StartupTest, ALockNeverReleasedStillLetsTheWindowAppear) {
    storeSetting(u8"精确匹配", u8"no");
    const std::string path = SettingsFile(configDir_.path().toStdString()).path();
    // Takes an exclusive flock on the settings path plus ".lock" and holds it until the close
    // below, through the whole start.
    const int holder = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    MainWindow& w = start();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(utf8(w.状态条1->text()), "操作提示:设置文件 " + path + " 正被其他程序锁定,设置未能保存！");
    // The stored "no" was still read, so box 1 is unchecked. The counter stays unwritten, because
    // writing it needs the lock.
    EXPECT_FALSE(w.选择框1->isChecked());
    EXPECT_EQ(storedSetting(u8"Times Count"), "");

    ::close(holder);
    // The lock was freed by the close, so this click is saved at once: box 2 is unchecked and "no"
    // is stored.
    clickBox(*w.选择框2);
    EXPECT_EQ(storedSetting(u8"区分大小写"), "no");
}

// A stored 3 starts the window maximised. Any other code, here 2, gives the normal 822 x 581 outer
// size, centred on the work area of the window's screen.
TEST_F(StartupTest, StoredWindowPositionThreeStartsMaximisedOthersNormalAndCentred) {
    storeSetting(u8"窗口位置", u8"3");
    EXPECT_TRUE(start().isMaximized());

    clearSettings();
    storeSetting(u8"窗口位置", u8"2");
    MainWindow& w = start();
    QApplication::processEvents();
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ((std::pair{w.outerWidth(), w.outerHeight()}), (std::pair{822, 581}));
    // Platforms place a framed window to within the frame's width.
    const QPoint offCentre = w.frameGeometry().center() - w.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << "," << offCentre.y();
}

// Only an exact "no" unchecks 区分大小写 or 精确匹配, so "No", "NO" and "x" leave them checked. 自动展开内容 is
// checked only by an exact "yes". Each stored text stays as it was, and no message box appears.
TEST_F(StartupTest, SwitchesComeBackFromTheirStoredTextsWithoutMessagesOrWrites) {
    struct Case {
        std::u8string_view key;
        std::u8string_view stored;
        CheckBox* MainWindow::*box;
        bool checked;
    };
    const std::vector<Case> cases = {
        {u8"区分大小写", u8"no", &MainWindow::选择框2, false},
        {u8"区分大小写", u8"No", &MainWindow::选择框2, true},
        {u8"区分大小写", u8"x", &MainWindow::选择框2, true},
        {u8"精确匹配", u8"no", &MainWindow::选择框1, false},
        {u8"精确匹配", u8"NO", &MainWindow::选择框1, true},
        {u8"伪精确匹配", u8"no", &MainWindow::选择框10, false},
        {u8"伪精确匹配", u8"yes", &MainWindow::选择框10, true},
        {u8"自动展开内容", u8"yes", &MainWindow::选择框5, true},
        {u8"自动展开内容", u8"Yes", &MainWindow::选择框5, false},
        {u8"自动排序", u8"yes", &MainWindow::选择框7, true},
        {u8"自动排序", u8"no", &MainWindow::选择框7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(gbk(c.key)) + "=" + utf8(gbk(c.stored)));
        clearSettings();
        storeSetting(c.key, c.stored);
        MainWindow& w = start();
        // The member pointer picks whichever box the case names on this new window.
        EXPECT_EQ((w.*c.box)->isChecked(), c.checked);
        EXPECT_EQ(storedSetting(c.key), utf8(gbk(c.stored)));
        EXPECT_TRUE(MessageBox::shown().empty());
    }
}

// Code 7 matches no profile: the word and both separators are empty, the placeholder has no word,
// and the code stays stored as 7. A pasted text is then reported as a text error, with no rows and
// no message box.
TEST_F(StartupTest, UnrecognisedProfileSelectsNoneAndPastedTextIsATextError) {
    storeSetting(u8"分析项目", u8"7");
    MainWindow& w = start();

    const ProfileTexts& profile = w.state().profile;
    EXPECT_EQ((Texts{profile.profileWord, profile.rowSeparator, profile.valueSeparator}), (Texts{"", "", ""}));
    EXPECT_EQ(storedSetting(u8"分析项目"), "7");
    EXPECT_EQ(utf8(w.编辑框1->text()), "请填入 1号数据");

    pasteInto(*w.编辑框1, QString::fromUtf8("a=1;b=2\n请c=3"));
    EXPECT_EQ(utf8(w.分析结果编辑框1->text()), "检查到文本有错误!");
    EXPECT_TRUE(w.超级列表框对比1->rows().empty());
    EXPECT_TRUE(MessageBox::shown().empty());
}

}  // namespace
}  // namespace varimonde
