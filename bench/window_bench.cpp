// Times, with the real widgets on the offscreen platform, one size change of the main window
// and one fit of a list's columns, with 100k Cookie items per side pasted into both input
// boxes (about 70% of the names shared). Beside them, as the reference, the same column fit
// measured the plain way: every cell of the column laid out by the font.
//
// Each figure is the median of several runs, in milliseconds.
#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window_wiring.h"
#include "ui/main_window.h"
#include "ui/toolkit/qt_text.h"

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
                std::to_string(n * 7919 % 1000003) + "=" + std::to_string(n * 31) + "abcdef; ";
    }
    return text;
}

double medianMilliseconds(int runs, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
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

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir configDir;
    std::unique_ptr<varimonde::MainWindow> window =
        varimonde::startMainWindow(varimonde::SettingsFile(configDir.path().toStdString()));
    varimonde::MainWindow& w = *window;
    w.编辑框1->setText(cookieText(kItems, 0));
    w.编辑框2->setText(cookieText(kItems, kItems * 3 / 10));
    QApplication::processEvents();
    std::printf("items per side: %d and %d\n", w.超级列表框对比1->rowCount(), w.超级列表框对比2->rowCount());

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

    std::printf("one size change (layout, columns, repaint):  %8.2f ms\n", sizeChange);
    std::printf("column fit after the cells changed:          %8.2f ms\n", freshFit);
    std::printf("column fit with the widths kept:             %8.3f ms\n", keptFit);
    std::printf("reference, every cell laid out by the font:  %8.2f ms  (%.1fx the fit after a change)\n", everyCell,
                everyCell / freshFit);
    w.windowStateWrite.flush();
    return 0;
}
