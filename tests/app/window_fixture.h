// SPDX-License-Identifier: GPL-3.0-or-later
// A main window started against a temporary configuration folder, with helpers to read
// its controls as UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window_wiring.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "toolkit/message_box.h"
#include "windows/main_window.h"

namespace varimonde {

inline std::string utf8(std::string_view gbkText) {
    return utf8FromGbk(gbkText);
}
inline std::string g(std::u8string_view text) {
    return gbk(text);
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageBox::shown().clear();
        ASSERT_TRUE(configDir_.isValid());
    }

    // Stored settings (UTF-8 key, value) written before the window starts.
    void storeSetting(std::u8string_view key, std::u8string_view value) {
        SettingsFile(configDir_.path().toStdString()).writeSetting(gbk(key), gbk(value));
    }
    std::string storedSetting(std::u8string_view key) {
        return utf8(SettingsFile(configDir_.path().toStdString()).readSetting(gbk(key)));
    }

    MainWindow& start() {
        window_ = startMainWindow(SettingsFile(configDir_.path().toStdString()));
        return *window_;
    }
    MainWindow& window() { return *window_; }

    // Closes the window and deletes the settings file, for a start from scratch.
    void clearSettings() {
        window_.reset();
        QFile::remove(QString::fromStdString(SettingsFile(configDir_.path().toStdString()).path()));
    }

    // Rows of a list, each row's cells joined by "|", in UTF-8.
    static std::vector<std::string> rowsOf(const ReportList& list) {
        std::vector<std::string> rows;
        const RowStore& store = list.rows();
        for (std::size_t row = 0; row < store.size(); ++row) {
            std::string joined;
            for (int c = 0; c < store.columnCount(); ++c) joined += (c ? "|" : "") + utf8(store.cell(row, c));
            rows.push_back(joined);
        }
        return rows;
    }

    // Gives a control the keyboard focus and lets its got-focus handler run.
    static void giveFocus(QWidget& control) {
        control.setFocus();
        QApplication::processEvents();
    }

    // Runs `act` on the modal window once one shows (looked for every 10 ms, for 5 s at most).
    static void whenModalShows(std::function<void(QWidget&)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act), looks = 0]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr && ++looks < 500) return;
            timer->stop();
            timer->deleteLater();
            if (modal != nullptr) act(*modal);
        });
        timer->start();
    }

    // Lets queued work (deferred jumps, layout) run.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // The centre of a row's name cell; with -1, a point below the rows (when they do not fill the list).
    static QPoint rowPoint(ReportList& list, int row) {
        if (row < 0) return QPoint(5, list.viewport()->height() - 3);
        return list.visualRect(list.model()->index(row, 1)).center();
    }
    // A left click on the name cell of a row, as the user makes it.
    static void clickRow(ReportList& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowPoint(list, row));
    }
    // A right click on a row (-1: below the rows), which opens the list menu; the menu is then
    // closed as choosing an item closes it, giving the focus back. True when it had opened.
    bool rightClickList(ReportList& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rowPoint(list, row));
        const bool opened = window().listMenu->isVisible();
        window().listMenu->hide();
        window().activateWindow();
        settle();
        return opened;
    }
    // The right click, then a left click on the menu item `item`, as a user chooses it.
    void chooseFromListMenu(ReportList& list, int row, ListMenuItem item) {
        // A click into an inactive window activates it first, as a window manager does.
        if (!window().isActiveWindow()) {
            window().activateWindow();
            settle();
        }
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rowPoint(list, row));
        PopupMenu& menu = *window().listMenu;
        ASSERT_TRUE(menu.isVisible()) << "the menu did not open";
        QAction* action = window().listMenuItem(item);
        ASSERT_TRUE(action->isVisible()) << "the item is not in the menu";
        // On a desktop the window keeps the activation while its menu is open, so the list has
        // its focus back when the command runs; the offscreen platform moves the activation
        // to the menu and is told to give it back as the menu closes.
        const QMetaObject::Connection giveBack = QObject::connect(&menu, &QMenu::aboutToHide, &menu, [this] {
            window().activateWindow();
            QCoreApplication::processEvents();
        });
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        QObject::disconnect(giveBack);
        settle();
    }

    // A left click near the bottom of a list, below its rows when they do not fill it.
    static void clickBelowRows(ReportList& list) { clickRow(list, -1); }

    static std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (const ShownMessage& message : MessageBox::shown()) texts.push_back(utf8(message.text));
        return texts;
    }

    // Clicks a button in its middle, as a user does.
    static void clickButton(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // Clicks a check box on its indicator, as a user does: the box toggles, then its click handler runs.
    static void clickBox(CheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, box.height() / 2)); }

    // Selects the whole text of a box and pastes `text` over it from the clipboard.
    static void pasteInto(EditBox& box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }

    QTemporaryDir configDir_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace varimonde
