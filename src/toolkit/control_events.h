// SPDX-License-Identifier: GPL-3.0-or-later
// Event hooks shared by the program's controls.
//
// Handlers are plain callbacks set by the window that owns the control. Key codes are
// the program's own (Esc 27, Enter 13, Up 38, Down 40, Delete 46, digits and letters by the
// code of the digit or capital letter; other keys 0)
// and modifiers are Ctrl 1, Shift 2, Alt 4.
#pragma once

#include <QFocusEvent>
#include <QKeyEvent>

#include <functional>

namespace varimonde {

enum KeyModifier { kCtrl = 1, kShift = 2, kAlt = 4 };
enum KeyCode { kKeyEnter = 13, kKeyEscape = 27, kKeyUp = 38, kKeyDown = 40, kKeyDelete = 46, kKeyA = 65, kKeyF3 = 114 };

struct KeyPress {
    int key = 0;
    int modifiers = 0;
};

KeyPress keyPressFrom(const QKeyEvent& event);

// A popup menu takes the keyboard while it is open and gives it back when it closes; for the
// program the control under it keeps the focus, and its focus handlers do not run.
inline bool changesFocus(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason;
}

struct ControlEvents {
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    // Returns false to swallow the key; true lets the control handle it as usual.
    std::function<bool(const KeyPress&)> keyPressed;
};

}  // namespace varimonde
