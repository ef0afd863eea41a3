// SPDX-License-Identifier: GPL-3.0-or-later
// A main window started on the real X11 platform under a window manager, against a
// temporary configuration folder, with what the tests read of it from the X server.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window_wiring.h"
#include "core/text/gbk_literal.h"
#include "desktop/x_server.h"
#include "windows/main_window.h"

// Rectangles and sizes in failure messages as a person reads them.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* out) {
    *out << s.width() << "x" << s.height();
}

namespace varimonde::desktop {

// Where the ratios put a scaled control for an outer size.
inline QRect scaledPlace(const LayoutRatio& r, QSize outer) {
    return {static_cast<int>(r.left * outer.width()), static_cast<int>(r.top * outer.height()),
            static_cast<int>(r.width * outer.width()), static_cast<int>(r.height * outer.height())};
}

inline bool layoutScaledTo(MainWindow& w, QSize outer) {
    const std::vector<QWidget*>& controls = w.layoutControls();
    const std::vector<LayoutRatio>& ratios = w.state().layoutRatios;
    if (controls.size() != ratios.size()) return false;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->geometry() != scaledPlace(ratios[i], outer)) return false;
    return true;
}

// Every scaled control where the ratios put it for the window's present outer size. The window
// is given time to get there first: on a loaded machine its resize can arrive after the window
// manager already reports the new frame.
inline void expectLayoutScaledTo(MainWindow& w, QSize outer) {
    waitUntil([&] { return layoutScaledTo(w, outer); });
    const std::vector<QWidget*>& controls = w.layoutControls();
    const std::vector<LayoutRatio>& ratios = w.state().layoutRatios;
    ASSERT_EQ(controls.size(), ratios.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), scaledPlace(ratios[i], outer))
            << "control " << i << " at " << outer.width() << "x" << outer.height();
}

class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(configDir_.isValid()); }
    void TearDown() override {
        window_.reset();
        settleFor(200);
    }

    void storeSetting(std::u8string_view key, std::u8string_view value) {
        SettingsFile(configDir_.path().toStdString()).writeSetting(gbk(key), gbk(value));
    }
    std::string storedSetting(std::u8string_view key) {
        return SettingsFile(configDir_.path().toStdString()).readSetting(gbk(key));
    }

    // Starts the window and waits until the window manager has framed and mapped it.
    MainWindow& start() {
        window_ = startMainWindow(SettingsFile(configDir_.path().toStdString()));
        const unsigned long id = window_->winId();
        EXPECT_TRUE(waitUntil([id] { return isViewable(id) && frameExtents(id).known; }));
        settleFor(600);
        return *window_;
    }
    MainWindow& window() { return *window_; }
    unsigned long mainId() { return window_->winId(); }
    QRect mainOuter() { return outerRect(mainId()); }

    // A double click on the title bar, which maximises and restores under the window manager.
    void doubleClickTitle(unsigned long id) {
        const QRect outer = outerRect(id);
        const FrameExtents frame = frameExtents(id);
        clickAt({outer.left() + outer.width() / 3, outer.top() + frame.top / 2}, 1, 2);
        settleFor(700);
    }
    bool mainMaximised() { return window_->isMaximized(); }

    // The main window's outer rectangle once the window manager and the window are done with a
    // change: the same in two reads a moment apart, and the layout scaled to it. On a loaded
    // machine a maximised window's compact toggle (restore, resize, maximise again) can still be
    // under way when the next click comes.
    QRect settledMainOuter() {
        QRect last = mainOuter();
        waitUntil(
            [&] {
                settleFor(250);
                const QRect now = mainOuter();
                const bool same = now == last && !now.isEmpty() && layoutScaledTo(*window_, now.size());
                last = now;
                return same;
            },
            15000);
        return last;
    }

    // Fills both sides and compares them, so that every list has rows (set-up, not the action under test).
    void fillBothSides(const std::string& side1, const std::string& side2) {
        window_->编辑框1->setText(side1);
        window_->编辑框2->setText(side2);
        QTest::mouseClick(window_->按钮1, Qt::LeftButton);
        settleFor(200);
    }

    // A point of a row's name cell, on the screen.
    static QPoint rowOnScreen(ReportList& list, int row) {
        const QPoint centre = list.visualRect(list.model()->index(row, 1)).center();
        return screenPointOf(*list.viewport(), {std::min(centre.x(), list.viewport()->width() - 8), centre.y()});
    }
    static void clickRow(ReportList& list, int row, int button = 1) { clickAt(rowOnScreen(list, row), button); }
    static void doubleClickRow(ReportList& list, int row) { clickAt(rowOnScreen(list, row), 1, 2); }

    // Pages the side-1 value into both sides with different values, compares, and opens the
    // value view by a double click on the value comparison list.
    ValueViewWindow& openValueView(const std::string& value1 = "v1", const std::string& value2 = "v2") {
        fillBothSides("a=" + value1 + "; b=1", "a=" + value2 + "; b=1");
        ReportList& values = *window_->超级列表框值对比3;
        EXPECT_EQ(values.rowCount(), 1);
        doubleClickRow(values, 0);
        ValueViewWindow& view = *window_->valueView;
        EXPECT_TRUE(waitUntil(
            [&] { return view.isVisible() && isViewable(view.winId()) && frameExtents(view.winId()).known; }));
        settleFor(400);
        return view;
    }

    QTemporaryDir configDir_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace varimonde::desktop
