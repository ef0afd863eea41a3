// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland/weston_scene.h"

#include <QRegularExpression>
#include <QWidget>

#include "desktop/x_server.h"

namespace varimonde::desktop {

namespace {

// "(x0, y0) -> (x1, y1)", the end excluded.
std::optional<QRect> rectOf(const QString& line) {
    // The numbers may be negative, so a view lying partly off screen still parses.
    static const QRegularExpression corners(QStringLiteral("\\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
    const QRegularExpressionMatch match = corners.match(line);
    if (!match.hasMatch()) return std::nullopt;
    const QPoint from(match.captured(1).toInt(), match.captured(2).toInt());
    const QPoint to(match.captured(3).toInt(), match.captured(4).toInt());
    // QRect(from, to) includes its bottom-right corner, so taking (1, 1) off the excluded end
    // gives the last covered pixel: (0, 0) -> (10, 20) is 10 by 20.
    return QRect(from, to - QPoint(1, 1));
}

// Each "View " line starts a new view, kept only if it names the titled top-level window; the
// first kept view that has a position is returned at the next heading or at the end.
std::optional<WestonView> viewIn(const QString& scene, const QString& title) {
    const QString heading = QStringLiteral("top-level window '%1'").arg(title);
    std::optional<WestonView> view;
    for (const QString& raw : scene.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("View "))) {
            if (view && view->outer.isValid()) return view;
            view = line.contains(heading) ? std::optional<WestonView>(WestonView{}) : std::nullopt;
            continue;
        }
        if (!view) continue;
        // Only the first position line sets the outer rect. The client rect starts equal to it and
        // is narrowed by an opaque line, so it stays the whole surface where no opaque line
        // follows.
        if (line.startsWith(QLatin1String("position:")) && !view->outer.isValid()) {
            if (auto rect = rectOf(line)) view->outer = view->client = *rect;
        } else if (line.startsWith(QLatin1String("[opaque:"))) {
            if (auto rect = rectOf(line)) view->client = *rect;
        }
    }
    return view && view->outer.isValid() ? view : std::nullopt;
}

WestonView viewOfWindow(const QWidget& window) {
    std::optional<WestonView> view;
    // Polls until Weston lists the window; if it never does, an empty view comes back and points
    // are taken from the origin.
    waitUntil([&] { return (view = westonViewOf(window.windowTitle())).has_value(); });
    return view.value_or(WestonView{});
}

}  // namespace

std::optional<WestonView> westonViewOf(const QString& title) {
    return viewIn(runTool(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")}), title);
}

QPoint westonPointOf(const QWidget& control, QPoint inControl) {
    const QWidget& window = *control.window();
    return viewOfWindow(window).client.topLeft() + control.mapTo(&window, inControl);
}

QPoint westonCentreOf(const QWidget& control) {
    return westonPointOf(control, control.rect().center());
}

QPoint titleButtonOf(const QWidget& window, int fromRight) {
    constexpr int kButton = 18;
    constexpr int kSpacing = 5;
    constexpr int kRightMargin = 8;
    const WestonView view = viewOfWindow(window);
    // One past the client's right, less the margin and fromRight button-and-spacing steps: a
    // client right of 821 with fromRight 1 gives 822 - 8 - 23 = 791, a centre at x 782.
    const int right = view.client.right() + 1 - kRightMargin - fromRight * (kButton + kSpacing);
    // The button is centred vertically in the title bar, the band between the surface's top and
    // the client's top.
    return {right - kButton / 2, view.outer.top() + (view.client.top() - view.outer.top()) / 2};
}

}  // namespace varimonde::desktop
