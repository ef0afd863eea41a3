// SPDX-License-Identifier: GPL-3.0-or-later
// The thank-you window of every twenty-first start.
#include <QKeyEvent>

#include "window_fixture.h"
#include "windows/thank_you_window.h"

namespace varimonde {
namespace {

using ThankYouTest = WindowTest;

// Checks that when the stored start count is twenty, starting the program opens the thank-you
// window as a modal before the main window, with its title, size, both pictures and its three
// captions. It also checks that closing that window by its button, its close box or Esc shows the
// main window and writes the count back as zero. Each way runs from cleared settings, and the
// checks sit in a handler registered before start() so that they run while the modal is open.
TEST_F(ThankYouTest, ShownBeforeTheMainWindowAndClosedEachWay) {
    const std::pair<const char*, std::function<void(ThankYouWindow&)>> ways[] = {
        {"its button", [](ThankYouWindow& thanks) { QTest::mouseClick(thanks.按钮1, Qt::LeftButton); }},
        {"its close box", [](ThankYouWindow& thanks) { thanks.close(); }},
        {"Esc", [](ThankYouWindow& thanks) { QTest::keyClick(&thanks, Qt::Key_Escape); }},
    };
    for (const auto& [how, closeIt] : ways) {
        SCOPED_TRACE(how);
        // Cleared for each way so the count reset by one pass cannot carry into the next.
        clearSettings();
        // At twenty, the coming start is the twenty-first, the one that shows this window.
        storeSetting(u8"Times Count", u8"20");
        bool seen = false;
        // The structured binding is copied into an init-capture so the handler can use it.
        whenModalShows([&, close = closeIt](QWidget& modal) {
            auto* thanks = dynamic_cast<ThankYouWindow*>(&modal);
            ASSERT_NE(thanks, nullptr);
            seen = true;
            EXPECT_EQ(thanks->windowTitle().toStdString(), "打赏作者");
            EXPECT_EQ(thanks->size(), QSize(596, 387));
            // The main window waits: it is shown only after this window is closed.
            EXPECT_FALSE(thanks->parentWidget()->isVisible());
            EXPECT_TRUE(thanks->图片框1->hasPicture());
            EXPECT_TRUE(thanks->图片框2->hasPicture());
            EXPECT_EQ(utf8(thanks->透明标签1->caption()), "微 信 赏 赐");
            EXPECT_EQ(utf8(thanks->透明标签2->caption()), "支 付 宝 赏 赐");
            EXPECT_EQ(thanks->透明标签3->text().toStdString(), "感谢使用本程序! 感谢打赏! \n祝您财源广进,一生平安!");
            close(*thanks);
        });
        MainWindow& w = start();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(w.isVisible());
        // The count goes back to zero, so counting toward the next twenty-first start begins
        // again.
        EXPECT_EQ(storedSetting(u8"Times Count"), "0");
    }
}

}  // namespace
}  // namespace varimonde
