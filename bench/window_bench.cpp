// SPDX-License-Identifier: GPL-3.0-or-later
// Times, with the real widgets on the offscreen platform and N Cookie items per side pasted into
// both input boxes (about 70% of the names shared), each from the input event to the repainted
// window. N is the first argument or VARIMONDE_BENCH_ITEMS, 100000 (4 MB texts) by default;
// 1000000 makes texts of about 47 MB, where every step below has the goals of the large lists.
// - the paste itself (Ctrl+V of a 4 MB text until the list is filled), reload, the profile
//   switched to Http协议 and back, compare, the decode switch, a click on a row, auto-sort;
// - one size change of the main window and one fit of a list's columns, beside the same fit
//   measured the plain way (every cell of the column laid out by the font);
// - one keystroke in the name search box that lists every item of both sides (200k result
//   lines), and one that lists none, beside the bare scan of both lists' names for the key;
// - the peak memory of the process after all of that, beside the two texts' size, and the peak
//   of each step after the pastes;
// - last, a paste of 10 MB (240k items) over side 1.
//
// Each figure is the median of several runs, in milliseconds.
//
// `window_bench --first-paint` instead starts this program 10 times as a child that opens the
// main window as the program's main() does (fresh settings, the same start-up sequence) and
// reports the moment its main window has finished its first paint. The time from just before
// the child is started to that moment, on the system's monotonic clock (shared by both
// processes), includes loading the program, the toolkit's start and the first frame; the
// median of the 10 is printed beside its goal. The platform is QT_QPA_PLATFORM's, offscreen
// when it is not set.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window_wiring.h"
#include "core/process/heap_reuse.h"
#include "core/search/search_items.h"
#include "cpu_clock.h"
#include "handlers/commands/side_rows.h"
#include "toolkit/qt_text.h"
#include "toolkit/qt_translations.h"
#include "windows/main_window.h"

namespace {

using varimonde::ReportList;

constexpr std::size_t kDefaultItems = 100000;
constexpr int kFirstPaintRuns = 10;
constexpr double kFirstPaintGoal = 100;

std::size_t itemCount(int argc, char* argv[]) {
    const char* given = argc > 1 ? argv[1] : std::getenv("VARIMONDE_BENCH_ITEMS");
    const long long count = given ? std::atoll(given) : 0;
    return count > 0 ? static_cast<std::size_t>(count) : kDefaultItems;
}

long long monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Catches the end of the main window's first paint: the paint event of the window itself comes
// first in a frame, and the frame is on screen once the event loop is back.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && dynamic_cast<varimonde::MainWindow*>(watched)) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", monotonicNanoseconds());
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

// The child: main() of the program, with settings in a fresh folder.
int firstPaintChild(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varimonde"));
    varimonde::installChineseTranslations(application);
    FirstPaint watch;
    application.installEventFilter(&watch);
    QTemporaryDir configDir;
    const auto window = varimonde::startMainWindow(varimonde::SettingsFile(configDir.path().toStdString()));
    const int code = application.exec();
    window->windowStateWrite.flush();
    return code;
}

int firstPaint(const char* self) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<double> times;
    for (int run = 0; run < kFirstPaintRuns; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const long long start = monotonicNanoseconds();
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--first-paint-child")});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the child did not paint its window\n");
            return 1;
        }
        const long long painted = std::atoll(child.readAllStandardOutput().constData());
        times.push_back(static_cast<double>(painted - start) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "window start to the end of its first paint, %d runs: median %.1f ms  (goal %.0f), "
        "fastest %.1f, slowest %.1f\n",
        kFirstPaintRuns, times[times.size() / 2], kFirstPaintGoal, times.front(), times.back());
    return 0;
}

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

// A step's time, the median of its runs: on the wall clock, which the goals are for, and in CPU
// time of the whole process (every thread, the window's own threads included). On a shared,
// loaded machine the wall clock also counts the waits for a core; the CPU time does not.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

double processCpuMilliseconds() {
    return std::chrono::duration<double, std::milli>(cpuTimeOn(CLOCK_PROCESS_CPUTIME_ID)).count();
}

Timing medianTiming(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        const double cpuStart = processCpuMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        run();
        walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpus.push_back(processCpuMilliseconds() - cpuStart);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

double medianMilliseconds(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    return medianTiming(runs, run, prepare).wall;
}

// The column fitted by laying out every cell, as a fit without kept widths has to.
int fitEveryCell(const ReportList& list, int column) {
    const QFontMetrics metrics = list.fontMetrics();
    int widest = 0;
    const varimonde::RowStore& rows = list.rows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(varimonde::toQString(rows.cell(row, column))));
    return widest;
}

// The bare scan: every name of both lists compared with the start of the key, the names of
// the hits gathered one per line.
std::size_t scanNames(const ReportList& side1, const ReportList& side2, std::string_view key) {
    std::string hits;
    for (const ReportList* list : {&side1, &side2}) {
        const varimonde::RowStore& rows = list->rows();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const std::string_view name = rows.cell(row, 1);
            if (name.substr(0, key.size()) == key) hits.append(name).append("\r\n");
        }
    }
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

// Starts the kernel's count of the peak resident memory again from the present size.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The highest peak of the window's own memory seen so far, in MiB: the offscreen clipboard
// holds the pasted text in this process, where a real one holds it in the program copied from,
// so its copy is left out by starting the count again once it is filled and taking its size
// off the peak reached while it was held.
double windowPeakMiB = 0;

void notePeak(double heldByClipboardMiB = 0) {
    windowPeakMiB = std::max(windowPeakMiB, peakMemoryMiB() - heldByClipboardMiB);
}

// Each step's own peak, in the order run: which step sets the window's peak, and by how much.
std::vector<std::pair<const char*, double>> stepPeaks;

void endStep(const char* step) {
    stepPeaks.emplace_back(step, peakMemoryMiB());
    notePeak();
    resetPeakMemory();
}

// Ctrl+V of `gbk` into a box that has the focus, until the window is repainted; the clipboard
// is filled beforehand, untimed, as another program would have done, and `gbk` is dropped.
Timing pasteTiming(varimonde::MainWindow& w, varimonde::EditBox& box, std::string gbk) {
    QApplication::clipboard()->setText(varimonde::toQString(gbk));
    const double clipboardMiB = static_cast<double>(QApplication::clipboard()->text().size()) * 2 / (1024.0 * 1024.0);
    std::string().swap(gbk);
    resetPeakMemory();
    QTest::mouseClick(box.viewport(), Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    const Timing timing = medianTiming(1, [&] {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        w.repaint();
    });
    notePeak(clipboardMiB);
    // The offscreen clipboard lives in this process; a real one belongs to the program copied from.
    QApplication::clipboard()->clear();
    resetPeakMemory();
    return timing;
}

}  // namespace

int main(int argc, char* argv[]) {
    // As the program's main() does first.
    varimonde::keepFreedHeapForReuse();
    if (argc > 1 && std::strcmp(argv[1], "--first-paint-child") == 0) return firstPaintChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--first-paint") == 0) {
        QCoreApplication core(argc, argv);
        return firstPaint(argv[0]);
    }
    const std::size_t items = itemCount(argc, argv);
    // The goals of the large lists hold from a million items per side; smaller runs keep the
    // goals they were written against.
    const bool large = items >= 1000000;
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
    Timing pastes[2];
    for (int side = 0; side < 2; ++side) {
        notePeak();  // making the text is not the window's work
        std::string text = cookieText(items, side == 0 ? 0 : items * 3 / 10);
        textBytes[side] = text.size();
        pastes[side] = pasteTiming(w, side == 0 ? *w.编辑框1 : *w.编辑框2, std::move(text));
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
    const Timing reload = medianTiming(3, clickAndPaint(w.按钮5, QPoint(5, 5)));
    endStep("reload");
    const Timing toHttp = medianTiming(1, clickAndPaint(w.选择框4, QPoint(7, 8)));
    endStep("Http协议");
    const Timing toCookies = medianTiming(1, clickAndPaint(w.选择框3, QPoint(7, 8)));
    endStep("Cookies");
    const Timing compare = medianTiming(3, clickAndPaint(w.按钮1, QPoint(5, 5)));
    endStep("compare");
    const Timing decodeSwitch = medianTiming(4, clickAndPaint(w.选择框8, QPoint(7, 8)));
    endStep("decode");
    ReportList& side1 = *w.超级列表框对比1;
    int clickedRow = 0;
    const Timing rowClick = medianTiming(9, [&] {
        clickedRow = clickedRow == 3 ? 5 : 3;
        QTest::mouseClick(side1.viewport(), Qt::LeftButton, {},
                          side1.visualRect(side1.model()->index(clickedRow, 1)).center());
        QApplication::processEvents();
        w.repaint();
    });
    endStep("row click");
    const Timing autoSortOn = medianTiming(1, clickAndPaint(w.选择框7, QPoint(7, 8)));
    endStep("auto-sort");

    int step = 0;
    const Timing sizeChange = medianTiming(9, [&] {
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

    endStep("size, fit");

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
    // The references below are this program's own work, not the window's.
    endStep("search");
    std::size_t hits = 0;
    const double bareScan =
        medianMilliseconds(9, [&] { hits += scanNames(*w.超级列表框对比1, *w.超级列表框对比2, ""); });
    // The core's search reads the lists' cells as the window's search does.
    const varimonde::SideColumns searched1 = varimonde::sideColumnsOf(*w.超级列表框对比1);
    const varimonde::SideColumns searched2 = varimonde::sideColumnsOf(*w.超级列表框对比2);
    const double coreSearch = medianMilliseconds(9, [&] {
        hits += varimonde::searchItems("", searched1, searched2, varimonde::SearchColumn::Name, {}, "Cookies").size();
    });

    const double peak = windowPeakMiB;
    const double text10MB = static_cast<double>(textBytes[0] + textBytes[1]) / (1024.0 * 1024.0);
    std::string text3 = cookieText(240000, 0);
    const std::size_t text3Bytes = text3.size();
    const double paste3 = pasteTiming(w, *w.编辑框1, std::move(text3)).wall;
    const int items3 = w.超级列表框对比1->rowCount();

    const double pasteGoal = large ? 500 : 400;
    const double stepGoal = large ? 500 : 300;
    const double quickGoal = large ? 500 : 150;
    const double peakGoal = large ? 2.5 * text10MB + 60 : 150;
    const auto verdict = [](double value, double goal) { return value <= goal ? "met" : "MISSED"; };
    const auto line = [&](const char* what, Timing value, double goal) {
        std::printf("%-45s%8.2f ms  (goal %.0f: %s)  cpu %8.2f ms\n", what, value.wall, goal, verdict(value.wall, goal),
                    value.cpu);
    };
    line("paste into side 1 (Ctrl+V, list filled):", pastes[0], pasteGoal);
    line("paste into side 2 (Ctrl+V, list filled):", pastes[1], pasteGoal);
    line("reload (both sides parsed again):", reload, stepGoal);
    line("profile switched to Http协议:", toHttp, stepGoal);
    line("profile switched back to Cookies:", toCookies, stepGoal);
    line("compare:", compare, quickGoal);
    line("decode switch:", decodeSwitch, quickGoal);
    line("auto-sort switched on:", autoSortOn, quickGoal);
    line("a click on a side row (report):", rowClick, 20);
    line("one size change (layout, columns, repaint):", sizeChange, 50);
    std::printf("column fit after the cells changed:          %8.2f ms\n", freshFit);
    std::printf("column fit with the widths kept:             %8.3f ms\n", keptFit);
    std::printf("reference, every cell laid out by the font:  %8.2f ms  (%.1fx the fit after a change)\n", everyCell,
                everyCell / freshFit);
    std::printf("search keystroke, every item (%d lines): %8.2f ms\n", resultLines, everyItem);
    std::printf("search keystroke, no item:                   %8.2f ms\n", noItem);
    std::printf("the core's search alone, every item:         %8.2f ms\n", coreSearch);
    std::printf("reference, bare scan gathering the names:    %8.2f ms  (keystroke / scan: %.1fx)\n", bareScan,
                everyItem / bareScan);
    std::printf("peak memory of the window, all of the above: %8.1f MiB  (goal %.1f%s: %s; the two texts: %.1f MiB)\n",
                peak, peakGoal, large ? ", 2.5x the texts + 60" : "", verdict(peak, peakGoal), text10MB);
    std::printf("peak of each step, MiB (what the heap kept from the steps before included):");
    for (const auto& [step, stepPeak] : stepPeaks) std::printf(" %s %.1f;", step, stepPeak);
    std::printf("\n");
    std::printf("paste of %zu bytes (%d items) over side 1: %8.2f ms  (goal 1500)\n", text3Bytes, items3, paste3);
    std::printf("(checksum %zu)\n", hits % 7);
    w.windowStateWrite.flush();
    return 0;
}
