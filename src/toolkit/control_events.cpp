// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/control_events.h"

namespace varimonde {

KeyPress keyPressFrom(const QKeyEvent& event) {
    KeyPress press;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ControlModifier) press.modifiers |= kCtrl;
    if (mods & Qt::ShiftModifier) press.modifiers |= kShift;
    if (mods & Qt::AltModifier) press.modifiers |= kAlt;
    const int key = event.key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press.key = kKeyEnter;
            break;
        case Qt::Key_Escape:
            press.key = kKeyEscape;
            break;
        case Qt::Key_Up:
            press.key = kKeyUp;
            break;
        case Qt::Key_Down:
            press.key = kKeyDown;
            break;
        case Qt::Key_Delete:
            press.key = kKeyDelete;
            break;
        case Qt::Key_F3:
            press.key = kKeyF3;
            break;
        default:
            // Qt's codes for digits and capital letters are their ASCII codes; punctuation keeps
            // 0, so that "." (46 in ASCII) is never taken for Delete.
            press.key = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ? key : 0;
    }
    return press;
}

}  // namespace varimonde
