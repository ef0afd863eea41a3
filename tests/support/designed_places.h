// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window's design puts its controls, for the tests that hold every control inside
// the window on small screens: a few controls lie outside the design on purpose (kept out of
// sight until a layout brings them in), and those are no fault of a small screen.
#pragma once

#include <QRect>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "windows/main_window.h"

namespace varimonde {

// A control's place at the recorded design size, in the window (a panel's controls are placed in
// the panel); empty for a control the layout does not place.
inline QRect designedPlaceOf(const MainWindow& w, const QWidget* control) {
    const std::vector<QWidget*>& controls = w.layoutControls();
    const std::vector<LayoutRatio>& ratios = w.state().layoutRatios;
    const auto found = std::find(controls.begin(), controls.end(), control);
    if (found == controls.end() || static_cast<std::size_t>(found - controls.begin()) >= ratios.size()) return {};
    const LayoutRatio& r = ratios[static_cast<std::size_t>(found - controls.begin())];
    const int width = w.state().recordedWidth;
    const int height = w.state().recordedHeight;
    const QRect place(static_cast<int>(r.left * width), static_cast<int>(r.top * height),
                      static_cast<int>(r.width * width), static_cast<int>(r.height * height));
    const QWidget* parent = control->parentWidget();
    return parent == &w ? place : place.translated(designedPlaceOf(w, parent).topLeft());
}

// Whether the design shows the control (or the placed control it belongs to) inside the window.
inline bool designedInside(const MainWindow& w, const QWidget* control) {
    for (const QWidget* c = control; c != nullptr && c != &w; c = c->parentWidget()) {
        const QRect place = designedPlaceOf(w, c);
        if (place.isNull()) continue;
        return QRect(0, 0, w.state().recordedWidth, w.state().recordedHeight).contains(place);
    }
    return true;
}

}  // namespace varimonde
