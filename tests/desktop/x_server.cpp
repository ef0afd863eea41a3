// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/x_server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace varimonde::desktop {

namespace {

struct ToolRun {
    QString output;
    bool hung = false;
};

// Under a nested compositor the tools go to the X server it runs in, which the test itself (a
// Wayland client) is not told as its DISPLAY.
const QString kNestingDisplay = qEnvironmentVariable("VARIMONDE_NESTING_DISPLAY");

ToolRun runToolOnce(const QString& program, const QStringList& arguments, int timeoutMilliseconds) {
    QProcess process;
    if (!kNestingDisplay.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), kNestingDisplay);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) return {};
    QElapsedTimer clock;
    clock.start();
    // The event loop run meanwhile can take the tool's end first; waitForFinished then says false
    // for a process that no longer runs, and only the state tells.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(5)) {
        QApplication::processEvents();
        if (clock.elapsed() > timeoutMilliseconds) {
            process.kill();
            process.waitForFinished(1000);
            return {{}, true};
        }
    }
    QApplication::processEvents();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return {QString::fromUtf8(process.readAllStandardOutput()), false};
}

// A read of the server's state that hung (seen on a loaded virtual machine, once in many runs)
// is asked again: it changes nothing, and an empty answer would read as a window at 0,0.
QString readFromServer(const QString& program, const QStringList& arguments) {
    const ToolRun first = runToolOnce(program, arguments, 10000);
    if (!first.hung) return first.output;
    return runToolOnce(program, arguments, 10000).output;
}

QString hexId(unsigned long window) {
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

// The numbers after "=" or "#" of an xprop line, in order.
QList<unsigned long> numbersOf(const QString& propertyLine) {
    QList<unsigned long> numbers;
    const qsizetype start = propertyLine.indexOf(QRegularExpression(QStringLiteral("[=#]")));
    if (start < 0) return numbers;
    static const QRegularExpression number(QStringLiteral("0x[0-9a-fA-F]+|\\d+"));
    auto matches = number.globalMatch(propertyLine.mid(start));
    while (matches.hasNext()) numbers.push_back(matches.next().captured(0).toULong(nullptr, 0));
    return numbers;
}

QString property(unsigned long window, const char* name) {
    QStringList arguments;
    if (window != 0)
        arguments << QStringLiteral("-id") << hexId(window);
    else
        arguments << QStringLiteral("-root");
    arguments << QString::fromLatin1(name);
    const QString out = readFromServer(QStringLiteral("xprop"), arguments);
    return out.contains(QStringLiteral("not found")) ? QString() : out.trimmed();
}

int xwininfoField(const QString& out, const QString& field) {
    const QRegularExpression pattern(QRegularExpression::escape(field) + QStringLiteral(":\\s*(-?\\d+)"));
    return pattern.match(out).captured(1).toInt();
}

}  // namespace

QString runTool(const QString& program, const QStringList& arguments) {
    return runToolOnce(program, arguments, 20000).output;
}

QRect clientRect(unsigned long window) {
    const QString out = readFromServer(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(window)});
    return {xwininfoField(out, QStringLiteral("Absolute upper-left X")),
            xwininfoField(out, QStringLiteral("Absolute upper-left Y")), xwininfoField(out, QStringLiteral("Width")),
            xwininfoField(out, QStringLiteral("Height"))};
}

FrameExtents frameExtents(unsigned long window) {
    const QList<unsigned long> numbers = numbersOf(property(window, "_NET_FRAME_EXTENTS"));
    if (numbers.size() != 4) return {};
    return {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
            static_cast<int>(numbers[3]), true};
}

QRect outerRect(unsigned long window) {
    const FrameExtents frame = frameExtents(window);
    return clientRect(window).adjusted(-frame.left, -frame.top, frame.right, frame.bottom);
}

QStringList allowedActions(unsigned long window) {
    const QString out = property(window, "_NET_WM_ALLOWED_ACTIONS");
    const qsizetype start = out.indexOf(QLatin1Char('='));
    if (start < 0) return {};
    QStringList actions;
    for (const QString& action : out.mid(start + 1).split(QLatin1Char(','))) actions << action.trimmed();
    return actions;
}

unsigned long transientFor(unsigned long window) {
    const QList<unsigned long> numbers = numbersOf(property(window, "WM_TRANSIENT_FOR"));
    return numbers.isEmpty() ? 0 : numbers.front();
}

QList<unsigned long> stackingOrder() {
    return numbersOf(property(0, "_NET_CLIENT_LIST_STACKING"));
}

unsigned long activeWindow() {
    const QList<unsigned long> numbers = numbersOf(property(0, "_NET_ACTIVE_WINDOW"));
    return numbers.isEmpty() ? 0 : numbers.front();
}

bool isViewable(unsigned long window) {
    return readFromServer(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(window)})
        .contains(QStringLiteral("IsViewable"));
}

QRect screenWorkArea() {
    const QList<unsigned long> numbers = numbersOf(property(0, "_NET_WORKAREA"));
    if (numbers.size() < 4) return {};
    return {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
            static_cast<int>(numbers[3])};
}

// The pointer is moved without xdotool's --sync, which waits for ever when the pointer is
// already where it is sent; the server handles the move before the click all the same.
void clickAt(QPoint screenPoint, int button, int repeat) {
    if (!kNestingDisplay.isEmpty()) {
        // Weston nested in X moves its pointer by the X pointer's motion, not to its place: pushed
        // into the far corner and back to 0,0 first, the two pointers agree.
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("4000"), QStringLiteral("4000")});
        runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat), QStringLiteral("--delay"),
             QStringLiteral("60"), QString::number(button)});
    settleFor(150);
}

void dragFrom(QPoint from, QPoint to) {
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(from.x()),
                                        QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
    settleFor(100);
    // In steps, as a hand moves: the window manager follows the pointer's motion events.
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        settleFor(40);
    }
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    settleFor(400);
}

void pressKeys(const QString& keys) {
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), keys});
    settleFor(150);
}

void typeText(const QString& text) {
    runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    settleFor(150);
}

QPoint screenPointOf(const QWidget& control, QPoint inControl) {
    const QWidget* window = control.window();
    return clientRect(window->winId()).topLeft() + control.mapTo(window, inControl);
}

QPoint screenCentreOf(const QWidget& control) {
    return screenPointOf(control, control.rect().center());
}

void keepScreenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("VARIMONDE_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    settleFor(200);
    runTool(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QDir(folder).filePath(name + QStringLiteral(".png"))});
}

}  // namespace varimonde::desktop
