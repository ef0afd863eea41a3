// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the screen the test runs on, down to 800 x 600: the whole window inside the
// screen and every control a user clicks inside the window, normal, compact and maximised, each
// reached by the user's own clicks.
#include "desktop/desktop_fixture.h"
#include "support/designed_places.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace varimonde::desktop {
namespace {

class ScreenFitTest : public DesktopTest {
  protected:
    // The outer frame must lie inside the screen's work area, and every visible button, text box
    // and list that designedInside does not exclude must have its whole rectangle, mapped into
    // window coordinates, inside the window.
    void expectEverythingInside(MainWindow& w) {
        const QRect outer = mainOuter();
        EXPECT_TRUE(screenWorkArea().contains(outer)) << "outer " << ::testing::PrintToString(outer);
        std::vector<QWidget*> controls;
        for (QWidget* c : w.findChildren<QAbstractButton*>()) controls.push_back(c);
        for (QWidget* c : w.findChildren<QPlainTextEdit*>()) controls.push_back(c);
        for (QWidget* c : w.findChildren<QLineEdit*>()) controls.push_back(c);
        for (QWidget* c : w.findChildren<ReportList*>()) controls.push_back(c);
        for (QWidget* control : controls) {
            if (!control->isVisible() || !designedInside(w, control)) continue;
            const QRect place(control->mapTo(&w, QPoint(0, 0)), control->size());
            EXPECT_TRUE(w.rect().contains(place))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << ::testing::PrintToString(place) << " in " << ::testing::PrintToString(w.rect());
        }
    }
    // The click goes through the X server to the toggle's centre on the screen; the new caption
    // shows that the toggle ran, and the pause lets the window manager finish the resize.
    void clickCompactToggle(MainWindow& w, const char* captionAfter) {
        clickAt(screenCentreOf(*w.按钮3));
        EXPECT_TRUE(waitUntil([&] { return w.按钮3->caption() == captionAfter; }));
        settleFor(500);
    }
};

// Each state is reached from the one before it, so compact is toggled twice before maximising and
// once more while maximised, and the last check comes after a restore from the maximised compact
// window.
TEST_F(ScreenFitTest, TheWindowFitsTheScreenNormalCompactAndMaximised) {
    MainWindow& w = start();
    {
        SCOPED_TRACE("normal");
        expectEverythingInside(w);
    }
    clickCompactToggle(w, "<");
    {
        SCOPED_TRACE("compact");
        expectEverythingInside(w);
    }
    clickCompactToggle(w, ">");
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return mainMaximised(); }));
    {
        SCOPED_TRACE("maximised");
        // A maximised window must fill exactly the work area once its size has stopped changing.
        EXPECT_EQ(settledMainOuter(), screenWorkArea());
        expectEverythingInside(w);
        keepScreenshot(QStringLiteral("fit-maximised"));
    }
    clickCompactToggle(w, "<");
    {
        SCOPED_TRACE("maximised and compact");
        EXPECT_TRUE(mainMaximised());
        expectEverythingInside(w);
    }
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return !mainMaximised(); }));
    {
        SCOPED_TRACE("restored, compact");
        // Only the wait matters here: the restored frame must be stable and the layout scaled to
        // it before the controls are measured.
        settledMainOuter();
        expectEverythingInside(w);
    }
}

}  // namespace
}  // namespace varimonde::desktop
