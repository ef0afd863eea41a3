// SPDX-License-Identifier: GPL-3.0-or-later
// What the X server and the window manager say about our windows, read with the tools a
// person would use (xwininfo, xprop), and real input sent through the server (xdotool).
//
// Qt's own idea of a window's place lags behind the window manager's (and its frame is
// only learnt after mapping); these tests read the truth from the server instead. Every
// call runs the event loop while the tool runs, so the window keeps answering.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include "desktop/event_loop_waits.h"

class QWidget;

namespace varimonde::desktop {

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool known = false;
};

// Output of an X tool (xprop, xwininfo, xdotool, import); empty when it failed.
QString runTool(const QString& program, const QStringList& arguments);

// The client area's place on the screen and its size.
QRect clientRect(unsigned long window);
FrameExtents frameExtents(unsigned long window);
// The client area grown by the frame: what the user sees as the window.
QRect outerRect(unsigned long window);
QStringList allowedActions(unsigned long window);
// WM_TRANSIENT_FOR, or 0.
unsigned long transientFor(unsigned long window);
// _NET_CLIENT_LIST_STACKING, bottom first.
QList<unsigned long> stackingOrder();
unsigned long activeWindow();
bool isViewable(unsigned long window);
QRect screenWorkArea();

// Real input at a point of the screen.
void clickAt(QPoint screenPoint, int button = 1, int repeat = 1);
void dragFrom(QPoint from, QPoint to);
void pressKeys(const QString& keys);
void typeText(const QString& text);
// A point of a control, on the screen as the X server has the window now.
QPoint screenPointOf(const QWidget& control, QPoint inControl);
QPoint screenCentreOf(const QWidget& control);

// A screenshot of the whole screen, kept for a person to look at (VARIMONDE_SHOTS folder).
void keepScreenshot(const QString& name);

}  // namespace varimonde::desktop
