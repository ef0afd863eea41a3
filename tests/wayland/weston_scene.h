// SPDX-License-Identifier: GPL-3.0-or-later
// Where Weston put a window, read from its scene graph (weston-debug, with the compositor started
// with --debug): a Wayland client is never told its place on the screen, and real input must be
// aimed at it there.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace varimonde::desktop {

struct WestonView {
    // The whole surface, with the frame Qt draws where it draws one.
    QRect outer;
    // The window's own area: the surface's opaque part (the whole surface where Qt draws no frame).
    QRect client;
};

// The top-level view of the window titled `title`, once Weston shows one.
std::optional<WestonView> westonViewOf(const QString& title);
// A point of a control, on Weston's screen.
QPoint westonPointOf(const QWidget& control, QPoint inControl);
QPoint westonCentreOf(const QWidget& control);
// The centre of a button of the title bar Qt draws, counted from the right (0 close, 1 maximise,
// 2 minimise): Qt's Wayland decoration puts 18-pixel buttons 5 apart, 8 from the client's right.
QPoint titleButtonOf(const QWidget& window, int fromRight);

}  // namespace varimonde::desktop
