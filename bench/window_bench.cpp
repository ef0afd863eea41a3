// SPDX-License-Identifier: GPL-3.0-or-later
// Times, with the real widgets on the offscreen platform and 100k Cookie items per side (4 MB
// texts) pasted
// into both input boxes (about 70% of the names shared), each from the input event to the
// repainted window:
// - the paste itself (Ctrl+V of a 4 MB text until the list is filled), reload, the profile
//   switched to Http协议 and back, compare, the decode switch, a click on a row, auto-sort;
// - one size change of the main window and one fit of a list's columns, beside the same fit
//   measured the plain way (every cell of the column laid out by the font);
// - one keystroke in the name search box that lists every item of both sides (200k result
//   lines), and one that lists none, beside the bare scan of both lists' names for the key;
// - the peak memory of the process after all of that, beside the two texts' size;
// - last, a paste of 10 MB (240k items) over side 1.
//
// Each figure is the median of several runs, in milliseconds.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window_wiring.h"
#include "core/search/search_items.h"
#include "handlers/commands/side_rows.h"
#include "toolkit/qt_text.h"
#include "windows/main_window.h"

namespace {

using varimonde::ReportList;

constexpr std::size_t kItems = 100000;

std::string cookieText(std::size_t count, std::size_t firstName) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = firstName + i;
        text += (n % 3 == 0   ? "_ga_"
                 : n % 3 == 1 ? "sess_"
                              : "Hm_lpvt_") +
                std::to_string(n * 7919 % 1000003) + "=" + std::to_string(n * 31) + "." +
                std::to_string(n * 2654435761u % 1000000000u) + "abcdefGHIJKLmnop; ";
    }
    return text;
}

double medianMilliseconds(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The column fitted by laying out every cell, as a fit without kept widths has to.
int fitEveryCell(const ReportList& list, int column) {
    const QFontMetrics metrics = list.fontMetrics();
    int widest = 0;
    for (const varimonde::ListRow& row : list.rows())
        widest = std::max(widest, metrics.horizontalAdvance(varimonde::toQString(row.cells[column])));
    return widest;
}

// The bare scan: every name of both lists compared with the start of the key, the names of
// the hits gathered one per line.
std::size_t scanNames(const ReportList& side1, const ReportList& side2, std::string_view key) {
    std::string hits;
    for (const ReportList* list : {&side1, &side2})
        for (const varimonde::ListRow& row : list->rows())
            if (row.cells[1].compare(0, key.size(), key) == 0) hits.append(row.cells[1]).append("\r\n");
    return hits.size();
}

// The process's peak resident memory in MiB, as the kernel counts it.
double peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Ctrl+V of `gbk` into a box that has the focus, until the window is repainted; the clipboard
// is filled beforehand, untimed, as another program would have done.
double pasteMilliseconds(varimonde::MainWindow& w, varimonde::EditBox& box, const std::string& gbk) {
    QApplication::clipboard()->setText(varimonde::toQString(gbk));
    QTest::mouseClick(box.viewport(), Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    const double milliseconds = medianMilliseconds(1, [&] {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        w.repaint();
    });
    // The offscreen clipboard lives in this process; a real one belongs to the program copied from.
    QApplication::clipboard()->clear();
    return milliseconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir configDir;
    std::unique_ptr<varimonde::MainWindow> window =
        varimonde::startMainWindow(varimonde::SettingsFile(configDir.path().toStdString()));
    varimonde::MainWindow& w = *window;
    w.show();
    QApplication::processEvents();
    // Each text is made, pasted and dropped: the copy another program held is not the window's.
    std::size_t textBytes[2] = {};
    double pastes[2] = {};
    for (int side = 0; side < 2; ++side) {
        const std::string text = cookieText(kItems, side == 0 ? 0 : kItems * 3 / 10);
        textBytes[side] = text.size();
        pastes[side] = pasteMilliseconds(w, side == 0 ? *w.编辑框1 : *w.编辑框2, text);
    }
    std::printf("items per side: %d and %d, texts of %zu and %zu bytes\n", w.超级列表框对比1->rowCount(),
                w.超级列表框对比2->rowCount(), textBytes[0], textBytes[1]);

    const auto clickAndPaint = [&w](QWidget* control, QPoint at) {
        return [&w, control, at] {
            QTest::mouseClick(control, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            w.repaint();
        };
    };
    const double reload = medianMilliseconds(3, clickAndPaint(w.按钮5, QPoint(5, 5)));
    const double toHttp = medianMilliseconds(1, clickAndPaint(w.选择框4, QPoint(7, 8)));
    const double toCookies = medianMilliseconds(1, clickAndPaint(w.选择框3, QPoint(7, 8)));
    const double compare = medianMilliseconds(3, clickAndPaint(w.按钮1, QPoint(5, 5)));
    const double decodeSwitch = medianMilliseconds(4, clickAndPaint(w.选择框8, QPoint(7, 8)));
    ReportList& side1 = *w.超级列表框对比1;
    int clickedRow = 0;
    const double rowClick = medianMilliseconds(9, [&] {
        clickedRow = clickedRow == 3 ? 5 : 3;
        QTest::mouseClick(side1.viewport(), Qt::LeftButton, {},
                          side1.visualRect(side1.model()->index(clickedRow, 1)).center());
        QApplication::processEvents();
        w.repaint();
    });
    const double autoSortOn = medianMilliseconds(1, clickAndPaint(w.选择框7, QPoint(7, 8)));

    int step = 0;
    const double sizeChange = medianMilliseconds(9, [&] {
        ++step;
        w.setOuterSize(822 + 40 * (step % 2 + 1), 581 + 20 * (step % 2 + 1));
        QApplication::processEvents();
        w.repaint();
    });
    ReportList& list = *w.超级列表框对比1;
    const double freshFit = medianMilliseconds(9, [&] {
        list.setCellText(0, 1, list.cellText(0, 1));  // the cells changed: the widest is measured again
        list.fitItemColumns();
    });
    const double keptFit = medianMilliseconds(9, [&] { list.fitItemColumns(); });
    const double everyCell = medianMilliseconds(5, [&] { fitEveryCell(list, 1); });

    // Each run types "_" untimed, then the timed key: Backspace leaves the empty key, which
    // lists every item (200k lines); "q" after "_" lists none.
    QTest::mouseClick(w.编辑框3->viewport(), Qt::LeftButton);
    const auto typeUnderscore = [&w] {
        w.编辑框3->setText("");
        QTest::keyClick(w.编辑框3, Qt::Key_Underscore);
        QApplication::processEvents();
    };
    const auto timedKey = [&w](Qt::Key key) {
        return [&w, key] {
            QTest::keyClick(w.编辑框3, key);
            QApplication::processEvents();
            w.编辑框4->repaint();
        };
    };
    const double everyItem = medianMilliseconds(9, timedKey(Qt::Key_Backspace), typeUnderscore);
    const int resultLines = w.编辑框4->lineCount();
    const double noItem = medianMilliseconds(9, timedKey(Qt::Key_Q), typeUnderscore);
    std::size_t hits = 0;
    const double bareScan =
        medianMilliseconds(9, [&] { hits += scanNames(*w.超级列表框对比1, *w.超级列表框对比2, ""); });
    const varimonde::SideRows rows1 = varimonde::sideRowsOf(*w.超级列表框对比1);
    const varimonde::SideRows rows2 = varimonde::sideRowsOf(*w.超级列表框对比2);
    const double coreSearch = medianMilliseconds(9, [&] {
        hits += varimonde::searchItems("", rows1, rows2, varimonde::SearchColumn::Name, {}, "Cookies").size();
    });

    const double peak = peakMemoryMiB();
    const double text10MB = static_cast<double>(textBytes[0] + textBytes[1]) / (1024.0 * 1024.0);
    const std::string text3 = cookieText(kItems * 24 / 10, 0);
    const double paste3 = pasteMilliseconds(w, *w.编辑框1, text3);
    const int items3 = w.超级列表框对比1->rowCount();

    std::printf("paste into side 1 (Ctrl+V, list filled):     %8.2f ms  (goal 400)\n", pastes[0]);
    std::printf("paste into side 2 (Ctrl+V, list filled):     %8.2f ms  (goal 400)\n", pastes[1]);
    std::printf("reload (both sides parsed again):            %8.2f ms  (goal 300)\n", reload);
    std::printf("profile switched to Http协议:                %8.2f ms  (goal 300)\n", toHttp);
    std::printf("profile switched back to Cookies:            %8.2f ms  (goal 300)\n", toCookies);
    std::printf("compare:                                     %8.2f ms  (goal 150)\n", compare);
    std::printf("decode switch:                               %8.2f ms  (goal 150)\n", decodeSwitch);
    std::printf("auto-sort switched on:                       %8.2f ms  (goal 150)\n", autoSortOn);
    std::printf("a click on a side row (report):              %8.2f ms  (goal 20)\n", rowClick);
    std::printf("one size change (layout, columns, repaint):  %8.2f ms  (goal 50)\n", sizeChange);
    std::printf("column fit after the cells changed:          %8.2f ms\n", freshFit);
    std::printf("column fit with the widths kept:             %8.3f ms\n", keptFit);
    std::printf("reference, every cell laid out by the font:  %8.2f ms  (%.1fx the fit after a change)\n", everyCell,
                everyCell / freshFit);
    std::printf("search keystroke, every item (%d lines): %8.2f ms\n", resultLines, everyItem);
    std::printf("search keystroke, no item:                   %8.2f ms\n", noItem);
    std::printf("the core's search alone, every item:         %8.2f ms\n", coreSearch);
    std::printf("reference, bare scan gathering the names:    %8.2f ms  (keystroke / scan: %.1fx)\n", bareScan,
                everyItem / bareScan);
    std::printf("peak memory after all of the above:          %8.1f MiB  (goal 150; the two texts: %.1f MiB)\n", peak,
                text10MB);
    std::printf("paste of %zu bytes (%d items) over side 1: %8.2f ms  (goal 1500)\n", text3.size(), items3, paste3);
    std::printf("(checksum %zu)\n", hits % 7);
    w.windowStateWrite.flush();
    return 0;
}
