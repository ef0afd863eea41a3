// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the main window and the value view, and the marks of the difference inside a value,
// read under a light, a dark and a high-contrast palette: at least 4.5:1 (WCAG AA) between each
// text's colour and the colour painted beneath it, both as the widgets themselves hold them.
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QTextEdit>

#include <cmath>

#include "toolkit/text_marks.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

// Linearises one sRGB channel given as 0 to 255. Small values are divided by 12.92 and the rest
// follow the 2.4 power curve, so 0 gives 0 and 255 gives 1.0.
double channel(double value) {
    value /= 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}
// Weighted sum of the linear channels: white gives 1.0 and black gives 0.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
// Takes the brighter luminance over the darker, each plus 0.05, so argument order doesn't matter.
// White on black gives 1.05 / 0.05 = 21, and two equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text is drawn on: its own background where it fills it, else the nearest
// container's that does.
QColor paintedBeneath(const QWidget& widget) {
    // Starts at the widget itself. A window ends the walk even when it doesn't fill its
    // background, so the walk returns at its first window at the latest.
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(w->backgroundRole());
    // Used when the walk meets neither a filling widget nor a window.
    return widget.palette().color(QPalette::Window);
}

// Every text role gets #EEEEEE, drawn either on #353535 (window, button, alternate base) or on
// #232323 (base).
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xEE, 0xEE, 0xEE);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Every background role it sets is black and every text role white. Highlighted text is black on
// cyan.
QPalette highContrastPalette() {
    QPalette p;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase})
        p.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, Qt::cyan);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The parameter names the palette. Any name other than dark or high-contrast gets the style's
// standard palette, which is what light uses.
class PaletteContrastTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The application palette is saved before it is replaced, so TearDown can put it back for
        // the tests that follow.
        saved_ = QApplication::palette();
        const std::string name = GetParam();
        QApplication::setPalette(name == "dark"            ? darkPalette()
                                 : name == "high-contrast" ? highContrastPalette()
                                                           : QApplication::style()->standardPalette());
    }
    void TearDown() override {
        // The window is destroyed first, then the saved palette is restored.
        window_.reset();
        QApplication::setPalette(saved_);
    }

    // Every shown label and switch of `window`, and the status bar's text.
    static void expectReadableTexts(QWidget& window) {
        // findChildren searches recursively, so labels and check boxes nested in containers are
        // included. No other widget kind is checked.
        std::vector<QWidget*> texts;
        for (QLabel* label : window.findChildren<QLabel*>()) texts.push_back(label);
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) texts.push_back(box);
        for (QWidget* text : texts) {
            // Visibility is judged relative to the window, so hidden controls are skipped but
            // nothing is skipped just because the window itself is not shown.
            if (!text->isVisibleTo(&window)) continue;
            const QColor foreground = text->palette().color(text->foregroundRole());
            const QColor background = paintedBeneath(*text);
            EXPECT_GE(contrast(foreground, background), 4.5)
                << text->objectName().toStdString() << " \"" << text->property("text").toString().toStdString()
                << "\": " << foreground.name().toStdString() << " on " << background.name().toStdString();
        }
    }
    static void expectReadableMarks(const EditBox& box) {
        // A box without marks fails at once, so the loop can't pass by checking nothing.
        ASSERT_FALSE(box.extraSelections().isEmpty());
        for (const QTextEdit::ExtraSelection& mark : box.extraSelections()) {
            const QColor background = mark.format.background().color();
            // A mark that sets no foreground draws in the box's Text colour, so that colour is
            // compared with the mark's background.
            const QColor foreground = mark.format.hasProperty(QTextFormat::ForegroundBrush)
                                          ? mark.format.foreground().color()
                                          : box.palette().color(QPalette::Text);
            EXPECT_GE(contrast(foreground, background), 4.5)
                << box.objectName().toStdString() << ": " << foreground.name().toStdString() << " on "
                << background.name().toStdString();
        }
    }

    QPalette saved_;
};

// The two inputs differ only in a's value, giving exactly one row in the value list.
// Double-clicking that row opens the value view. Its texts and marks are then checked along with
// the marks in 编辑框5 and 编辑框6.
TEST_P(PaletteContrastTest, EveryTextAndMarkReads) {
    MainWindow& w = start();
    w.编辑框1->setText(g(u8"a=value-one; b=1"));
    w.编辑框2->setText(g(u8"a=value-two; b=1"));
    QTest::mouseClick(w.按钮1, Qt::LeftButton);
    settle();
    ReportList& values = *w.超级列表框值对比3;
    ASSERT_EQ(values.rowCount(), 1);
    QTest::mouseDClick(values.viewport(), Qt::LeftButton, {}, rowPoint(values, 0));
    settle();
    ASSERT_TRUE(w.valueView->isVisible());
    expectReadableTexts(w);
    expectReadableTexts(*w.valueView);
    expectReadableMarks(*w.编辑框5);
    expectReadableMarks(*w.编辑框6);
    expectReadableMarks(*w.valueView->编辑框1);
}

// The hyphen is removed because gtest parameter names allow only letters, digits and underscores,
// so high-contrast becomes highcontrast.
INSTANTIATE_TEST_SUITE_P(Palettes, PaletteContrastTest, ::testing::Values("light", "dark", "high-contrast"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace varimonde
