// SPDX-License-Identifier: GPL-3.0-or-later
// Folding the side panel away and back with the thin button along the left edge.
#include "window_fixture.h"

namespace varimonde {
namespace {

struct Layout {
    int width, height, panelLeft, mainLeft, lineWidth, valueLeft;
    bool panelShown, wideButtonShown;
    std::string caption, stored;
    bool operator==(const Layout&) const = default;
};

void PrintTo(const Layout& l, std::ostream* out) {
    *out << l.width << "x" << l.height << " panel " << l.panelLeft << (l.panelShown ? "" : " hidden") << " main "
         << l.mainLeft << " line " << l.lineWidth << " values " << l.valueLeft << " '" << l.caption << "' " << l.stored;
}

class CompactLayoutTest : public WindowTest {
  protected:
    Layout layout() {
        MainWindow& w = window();
        const int valueLeft = w.超级列表框值对比3->x();
        EXPECT_EQ(w.编辑框5->x(), valueLeft);
        EXPECT_EQ(w.编辑框6->x(), valueLeft);
        return {w.outerWidth(),           w.outerHeight(),
                w.图片框1->x(),           w.图片框2->x(),
                w.分隔条1->width(),       valueLeft,
                w.图片框1->isVisible(),   w.按钮4->isVisible(),
                utf8(w.按钮3->caption()), storedSetting(u8"是否精简")};
    }
};

TEST_F(CompactLayoutTest, EachClickSwitchesTheLayoutAndStoresIt) {
    MainWindow& w = start();
    settle();
    QTest::mouseClick(w.按钮3, Qt::LeftButton);
    settle();
    EXPECT_EQ(layout(), (Layout{642, 581, -200, 7, 602, 20, false, true, "<", "yes"}));
    QTest::mouseClick(w.按钮3, Qt::LeftButton);
    settle();
    EXPECT_EQ(layout(), (Layout{832, 590, 7, 197, 792, 211, true, false, ">", "no"}));
    // The layout is recorded afresh: a later size change scales the new one.
    w.setOuterSize(1664, 590);
    settle();
    EXPECT_EQ(w.图片框2->x(), 394);
}

TEST_F(CompactLayoutTest, AStartWithTheCompactChoiceStartsCompact) {
    storeSetting(u8"是否精简", u8"yes");
    start();
    settle();
    EXPECT_EQ(layout(), (Layout{642, 581, -200, 7, 602, 20, false, true, "<", "yes"}));
}

TEST_F(CompactLayoutTest, AToggleWhileMaximisedShowsTheNewLayoutMaximised) {
    MainWindow& w = start();
    settle();
    w.showMaximized();
    settle();
    QTest::mouseClick(w.按钮3, Qt::LeftButton);
    settle();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_FALSE(w.图片框1->isVisible());
    EXPECT_EQ(utf8(w.按钮3->caption()), "<");
    // The compact layout scaled to the maximised window: the main area starts near the left.
    EXPECT_EQ(w.图片框2->x(), static_cast<int>(7.0 / 642 * w.outerWidth()));
    w.showNormal();
    settle();
    EXPECT_EQ(w.outerWidth(), 642);
}

}  // namespace
}  // namespace varimonde
