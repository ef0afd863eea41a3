// SPDX-License-Identifier: GPL-3.0-or-later
// "从剪贴板导入" of the input boxes, chosen from their context menu or with Ctrl+Shift+V: the
// forms a browser's or a proxy's "copy" gives are recognised and the active profile's part
// fills the box; what cannot be read leaves the box as it was; Ctrl+V still pastes as it is.
#include <QMenu>

#include "window_fixture.h"

namespace varimonde {
namespace {

const QString kImportCaption = QStringLiteral("从剪贴板导入(&I)");

class ClipboardImportTest : public WindowTest {
  protected:
    // The box's context menu, opened by a right click in it as the user opens it: through the
    // window, so that Qt makes the context-menu request of the click as the desktop's does.
    static QMenu* openContextMenu(EditBox& box) {
        QWidget& window = *box.window();
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, box.viewport()->mapTo(&window, QPoint(10, 10)));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static QAction* itemNamed(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // The right click, then a left click on the import entry.
    static void importByMenu(EditBox& box) {
        QMenu* menu = openContextMenu(box);
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* entry = itemNamed(*menu, kImportCaption);
        ASSERT_NE(entry, nullptr) << "no import entry";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        settle();
    }
    static void importByKey(EditBox& box) {
        giveFocus(box);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
    }
    // Clicks the item `caption` of the part menu once it opens (or closes it with Esc for an empty
    // caption); `asked` gets the items it offered.
    static void answerPartMenu(const QString& caption, std::vector<std::string>& asked) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, caption, &asked, looks = 0]() mutable {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            const bool isPartMenu = menu != nullptr && !menu->actions().empty() &&
                                    menu->actions().front()->text() == QStringLiteral("导入哪一部分:");
            if (!isPartMenu && ++looks < 500) return;
            timer->stop();
            timer->deleteLater();
            if (!isPartMenu) return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isEnabled()) asked.push_back(action->text().toStdString());
            QAction* chosen = itemNamed(*menu, caption);
            if (chosen == nullptr) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        });
        timer->start();
    }
    static void setClipboard(const std::string& utf8Text) {
        QApplication::clipboard()->setText(QString::fromStdString(utf8Text));
    }
    std::string boxText(Side side) { return utf8(window().inputBox(side).text()); }
    std::string status() { return utf8(window().状态条1->text()); }
};

TEST_F(ClipboardImportTest, TheContextMenuKeepsQtsEntriesAndShowsTheImportShortcut) {
    MainWindow& w = start();
    QMenu* menu = openContextMenu(*w.编辑框1);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(itemNamed(*menu, QStringLiteral("粘贴(&P)\tCtrl+V")), nullptr) << "Qt's own entries, translated";
    ASSERT_NE(itemNamed(*menu, QStringLiteral("全选\tCtrl+A")), nullptr);
    QAction* entry = itemNamed(*menu, kImportCaption);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    EXPECT_TRUE(entry->isShortcutVisibleInContextMenu());
    menu->close();
}

// Each copy form under the profile it is meant for; the menu for side 1, the key for side 2.
TEST_F(ClipboardImportTest, EachCopiedFormFillsTheBoxWithTheProfilesPart) {
    struct Case {
        const char* name;
        CheckBox* MainWindow::*profile;
        std::string clipboard;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"bash cURL: Cookie headers and -b joined", &MainWindow::选择框3,
         "curl 'https://a.example/p?x=1' \\\n  -H 'Cookie: a=1; b=%20' \\\n  -b 'c=3' -H 'accept: */*'",
         "a=1; b=%20; c=3"},
        {"cmd cURL: the query under Url参数", &MainWindow::选择框6,
         "curl ^\"https://c.example/p?a=1^&b=2^\" ^\n  -H ^\"cookie: s=1^\"", "a=1&b=2"},
        {"PowerShell cURL: the headers under Http协议", &MainWindow::选择框4,
         "curl.exe 'https://p.example/q?x=1' `\r\n  -H 'Cookie: a=it''s' `\r\n  -H 'X-T: v'",
         "Cookie: a=it's\r\nX-T: v"},
        {"HTTP/1.1 request: headers without the request line", &MainWindow::选择框4,
         "GET /x?y=1 HTTP/1.1\r\nHost: h.example\r\nCookie: k=v\r\n\r\n", "Host: h.example\r\nCookie: k=v"},
        {"HTTP/2 header list: pseudo-headers dropped", &MainWindow::选择框3,
         ":method: GET\n:authority: h2.example\n:path: /\ncookie: z=26\ncookie: y=25\n", "z=26; y=25"},
    };
    MainWindow& w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickBox(*(w.*c.profile));
        setClipboard(c.clipboard);
        importByMenu(*w.编辑框1);
        EXPECT_EQ(boxText(Side::One), c.expected);
        EXPECT_NE(status().find("已将剪贴板中的"), std::string::npos) << status();
        importByKey(*w.编辑框2);
        EXPECT_EQ(boxText(Side::Two), c.expected);
    }
}

// The note names what was copied.
TEST_F(ClipboardImportTest, TheNoteNamesTheCopiedForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"curl 'https://a.example/' -H 'Cookie: a=1'", "剪贴板中的cURL命令"},
        {"curl.exe 'https://a.example/' `\r\n  -H 'Cookie: a=1'", "剪贴板中的cURL命令"},
        {"$session = New-Object Microsoft.PowerShell.Commands.WebRequestSession\r\n"
         "$session.Cookies.Add((New-Object System.Net.Cookie(\"a\", \"1\", \"/\", \"a.example\")))\r\n"
         "Invoke-WebRequest -UseBasicParsing -Uri \"https://a.example/\" -WebSession $session",
         "剪贴板中的PowerShell命令"},
        {"GET / HTTP/1.1\r\nCookie: a=1\r\n\r\n", "剪贴板中的HTTP报文"},
    };
    MainWindow& w = start();
    for (const auto& [clipboard, origin] : cases) {
        SCOPED_TRACE(clipboard);
        setClipboard(clipboard);
        importByKey(*w.编辑框1);
        EXPECT_EQ(boxText(Side::One), "a=1");
        EXPECT_NE(status().find("已将" + origin + "的"), std::string::npos) << status();
    }
}

// Two parts for the profile: a small menu asks; Esc in it changes nothing.
TEST_F(ClipboardImportTest, TwoPartsAreOfferedInAMenuAndEscapeKeepsTheBox) {
    MainWindow& w = start();
    const std::string response =
        "HTTP/1.1 200 OK\r\nSet-Cookie: a=3; Path=/; Expires=Wed, 01 Jan 2025 00:00:00 GMT\r\n"
        "Set-Cookie: c=4; HttpOnly\r\n\r\n";
    setClipboard(response);
    std::vector<std::string> asked;
    answerPartMenu(QStringLiteral("Set-Cookie全文(含属性)"), asked);
    importByKey(*w.编辑框1);
    EXPECT_EQ(asked, (std::vector<std::string>{"Set-Cookie的名称和值", "Set-Cookie全文(含属性)"}));
    EXPECT_EQ(boxText(Side::One), "a=3; Path=/; Expires=Wed, 01 Jan 2025 00:00:00 GMT; c=4; HttpOnly");

    asked.clear();
    answerPartMenu(QStringLiteral("Set-Cookie的名称和值"), asked);
    importByMenu(*w.编辑框2);
    EXPECT_EQ(boxText(Side::Two), "a=3; c=4");

    clickBox(*w.选择框6);
    w.编辑框1->setText(gbk(u8"原文"));
    setClipboard("curl 'https://f.example/login?next=%2F' --data-raw 'user=me&pw=x%26y'");
    asked.clear();
    answerPartMenu(QStringLiteral("表单内容"), asked);
    importByKey(*w.编辑框1);
    EXPECT_EQ(asked, (std::vector<std::string>{"网址参数", "表单内容"}));
    EXPECT_EQ(boxText(Side::One), "user=me&pw=x%26y");

    asked.clear();
    answerPartMenu(QString(), asked);  // Esc
    importByKey(*w.编辑框1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(boxText(Side::One), "user=me&pw=x%26y");
    EXPECT_EQ(status(), "操作提示:已取消导入,1号未改变。");
}

// What cannot be told or read, or holds nothing for the profile: a note and the box unchanged.
TEST_F(ClipboardImportTest, WhatCannotBeImportedLeavesTheBoxAndSaysWhy) {
    struct Case {
        std::string clipboard;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"a=1; b=2",
         "操作提示:剪贴板中不是cURL命令、PowerShell命令、HTTP报文或HAR文件(普通文本请用Ctrl+V粘贴),1号未改变。"},
        {"", "操作提示:剪贴板中没有文本,1号未改变。"},
        {"curl.exe 'https://a.example/' -H \"x: `\"", "命令中的引号不成对"},
        {"curl 'https://a.example/' -H 'accept: */*'", "操作提示:剪贴板中的cURL命令:请求中没有Cookie,1号未改变。"},
        {"{\"log\":{\"entries\":[{\"request\":", "无法导入HAR文件"},
    };
    MainWindow& w = start();
    w.编辑框1->setText(gbk(u8"k=原来的值"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        MessageBox::shown().clear();
        setClipboard(c.clipboard);
        importByKey(*w.编辑框1);
        EXPECT_EQ(boxText(Side::One), "k=原来的值");
        const std::string said = status() + (MessageBox::shown().empty() ? "" : utf8(MessageBox::shown().back().text));
        EXPECT_NE(said.find(c.status), std::string::npos) << said;
    }
}

// An import replaces what the user had in the box as one edit: Ctrl+Z brings it back (and the side
// is parsed again from it), Ctrl+Shift+Z the import again.
TEST_F(ClipboardImportTest, AnImportIsUndoneAndRedoneLikeAnEdit) {
    MainWindow& w = start();
    EditBox& box = *w.编辑框1;
    giveFocus(box);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("keep=1; other=2"));
    settle();
    QApplication::clipboard()->setText(QStringLiteral("curl 'https://a.example/' -H 'Cookie: sid=abc'"));
    importByKey(box);
    ASSERT_EQ(boxText(Side::One), "sid=abc");
    ASSERT_EQ(w.超级列表框对比1->rowCount(), 1);

    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(boxText(Side::One), "keep=1; other=2");
    EXPECT_EQ(w.超级列表框对比1->rowCount(), 2);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(boxText(Side::One), "sid=abc");
    EXPECT_EQ(w.超级列表框对比1->rowCount(), 1);
}

TEST_F(ClipboardImportTest, CtrlVStillPastesACurlCommandAsItIs) {
    MainWindow& w = start();
    const QString command = QStringLiteral("curl 'https://a.example/' -H 'Cookie: a=1'");
    pasteInto(*w.编辑框1, command);
    EXPECT_EQ(boxText(Side::One), command.toStdString());
}

}  // namespace
}  // namespace varimonde
