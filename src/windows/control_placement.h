// SPDX-License-Identifier: GPL-3.0-or-later
// Creating a window's control at its design place, with its design caption where it has one.
#pragma once

#include <string>

class QWidget;

namespace varimonde {

template <class Control>
Control* place(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

template <class Control>
Control* placeWithCaption(QWidget* parent, int left, int top, int width, int height, const std::string& caption) {
    Control* control = place<Control>(parent, left, top, width, height);
    control->setCaption(caption);
    return control;
}

}  // namespace varimonde
