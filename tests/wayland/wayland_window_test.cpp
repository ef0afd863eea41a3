// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and its secondary windows as a native Wayland client: the compositor decides
// sizes while a window is maximised and places the windows, and drops a client whose surface
// contradicts what it configured. Each step must leave the program running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

#include "app/main_window_wiring.h"
#include "desktop/event_loop_waits.h"
#include "desktop/x_server.h"
#include "wayland/weston_scene.h"
#include "windows/main_window.h"
#include "windows/thank_you_window.h"

namespace varimonde::desktop {
namespace {

// The maximise button of a title bar Qt draws, counted from the right.
constexpr int kMaximise = 1;

class WaylandTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(configDir_.isValid()); }
    void TearDown() override {
        window_.reset();
        settleFor(200);
    }

    MainWindow& start() {
        window_ = startMainWindow(SettingsFile(configDir_.path().toStdString()));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        settleFor(300);
        return *window_;
    }
    void fillBothSides(const std::string& side1, const std::string& side2) {
        window_->编辑框1->setText(side1);
        window_->编辑框2->setText(side2);
        clickAt(westonCentreOf(*window_->按钮1));
        settleFor(200);
    }
    // Maximised as the compositor configures it: the state, and the size it gave.
    bool maximisedTo(QSize size) { return window_->isMaximized() && window_->size() == size; }

    QTemporaryDir configDir_;
    std::unique_ptr<MainWindow> window_;
};

// The design's outer size with the frame Qt draws (Weston, GNOME), and its client size where the
// compositor draws a frame it does not report (KWin; the layer wayland-server-frames, where Qt
// draws none): the window is then as tall as on X11 instead of a frame's height taller.
TEST_F(WaylandTest, TheWindowHasTheDesignSizeWhateverDrawsItsFrame) {
    MainWindow& w = start();
    const QMargins frame = w.windowHandle()->frameMargins();
    const QSize expected = frame.isNull() ? QSize(820, 556) : QSize(822, 581).shrunkBy(frame);
    EXPECT_TRUE(waitUntil([&] { return w.size() == expected; }))
        << w.width() << "x" << w.height() << (frame.isNull() ? ", frame unseen" : ", frame drawn by Qt");
    // The layout is the design's: the analyse button where the design puts it.
    EXPECT_EQ(w.按钮1->mapTo(&w, QPoint()), QPoint(6 + 81, 1 + 476));
}

TEST_F(WaylandTest, CompactToggleWhileMaximisedKeepsTheWindowMaximised) {
    MainWindow& w = start();
    if (w.windowHandle()->frameMargins().isNull()) GTEST_SKIP() << "no title bar of Qt's own to click here";
    fillBothSides("a=1; b=2", "a=1; b=3; c=4");
    clickAt(titleButtonOf(w, kMaximise));
    ASSERT_TRUE(waitUntil([&] { return w.isMaximized() && w.width() > 1000; }));
    settleFor(300);
    const QSize maximised = w.size();
    for (const char* caption : {"<", ">"}) {
        SCOPED_TRACE(caption);
        clickAt(westonCentreOf(*w.按钮3));
        EXPECT_TRUE(waitUntil([&] { return w.按钮3->caption() == caption; }));
        settleFor(500);
        EXPECT_TRUE(waitUntil([&] { return maximisedTo(maximised); })) << w.width() << "x" << w.height();
    }
    // Restored by the same button, the normal window takes the unfolded layout's size.
    clickAt(titleButtonOf(w, kMaximise));
    ASSERT_TRUE(waitUntil([&] { return !w.isMaximized(); }));
    EXPECT_TRUE(waitUntil([&] { return w.size().grownBy(w.windowHandle()->frameMargins()) == QSize(832, 590); }))
        << w.width() << "x" << w.height();
}

// Qt draws the title bar itself where the compositor does not (Weston, GNOME), with a maximise
// button on every window; its click asks for the maximised state, which the view must follow.
TEST_F(WaylandTest, TheValueViewOpensByADoubleClickAndSurvivesItsMaximiseButton) {
    MainWindow& w = start();
    fillBothSides("a=v1; b=1", "a=v2; b=1");
    ReportList& values = *w.超级列表框值对比3;
    ASSERT_EQ(values.rowCount(), 1);
    clickAt(westonPointOf(*values.viewport(), values.visualRect(values.model()->index(0, 1)).center()), 1, 2);
    ValueViewWindow& view = *w.valueView;
    ASSERT_TRUE(waitUntil([&] { return view.isVisible() && QTest::qWaitForWindowExposed(&view, 100); }));
    settleFor(300);
    // A dialog of the main window, which the compositor places by it.
    EXPECT_EQ(view.windowHandle()->transientParent(), w.windowHandle());
    const QSize fixed = view.size();
    ASSERT_EQ(view.minimumSize(), view.maximumSize());
    if (view.windowHandle()->frameMargins().isNull()) return;
    clickAt(titleButtonOf(view, kMaximise));
    settleFor(500);
    if (view.isMaximized()) {
        clickAt(titleButtonOf(view, kMaximise));
        EXPECT_TRUE(waitUntil([&] { return !view.isMaximized(); }));
    }
    // Back to normal (or never left), the view has its fixed size.
    EXPECT_TRUE(waitUntil([&] { return view.minimumSize() == view.maximumSize() && view.size() == fixed; }))
        << view.width() << "x" << view.height();
    EXPECT_TRUE(view.isVisible());
}

// The thank-you window of every twentieth start, modal before the main window shows: shown, its
// title bar's maximise survived, closed by its button.
TEST_F(WaylandTest, TheThankYouWindowShowsAndSurvivesAMaximise) {
    SettingsFile(configDir_.path().toStdString()).writeSetting("Times Count", "20");
    bool shown = false;
    bool sizeFixedAgain = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = nullptr;
        waitUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; });
        if (modal == nullptr) return;
        shown = QTest::qWaitForWindowExposed(modal);
        settleFor(300);
        const QSize fixed = modal->size();
        if (!modal->windowHandle()->frameMargins().isNull()) {
            clickAt(titleButtonOf(*modal, kMaximise));
            settleFor(500);
            if (modal->isMaximized()) clickAt(titleButtonOf(*modal, kMaximise));
        }
        sizeFixedAgain = waitUntil([&] {
            return !modal->isMaximized() && modal->minimumSize() == modal->maximumSize() && modal->size() == fixed;
        });
        clickAt(westonCentreOf(*static_cast<ThankYouWindow*>(modal)->按钮1));
    });
    start();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sizeFixedAgain);
}

}  // namespace
}  // namespace varimonde::desktop
