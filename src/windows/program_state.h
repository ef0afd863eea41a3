// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide state that the controls do not hold: the active profile's texts, the
// list and row the item commands act on, the tag of the list that last took the focus,
// the layout ratios and the flags of the layout and the value area.
#pragma once

#include <QMargins>
#include <QSize>

#include <array>
#include <string>
#include <vector>

#include "core/items/parse_items.h"

namespace varimonde {

class ReportList;

// One control's place as fractions of the window's outer size.
struct LayoutRatio {
    double top = 0;
    double left = 0;
    double height = 0;
    double width = 0;
};

// The flags that keep one handler from undoing or repeating what another is doing. Handlers
// run inside each other wherever one lets pending events run (runPendingEvents, whose comment
// in toolkit/window_services.h lists what may run there and which guard covers it); these,
// with `ProgramState::focusTag`, are the guards.
struct ReentryGuards {
    // The search result box has made its jump for the focus it holds: taking the focus jumps
    // once, and the focus moves the jump causes do not jump again. Cleared when it loses the focus.
    bool resultBoxJumped = false;
    // A compact-mode toggle is resizing the window: the size events it causes do not rescale
    // the controls to the half-changed layout.
    bool layoutSuspended = false;
    // Off during start-up, whose size changes must not rescale (where the value windows are
    // loaded, start-up turns it on).
    bool rescaleOnSizeChange = false;
};

struct ProgramState {
    ProfileTexts profile;  // empty until start-up selects a profile
    ReportList* activeList = nullptr;
    int editRow = -1;
    // The list that last took the focus (focus_tags.h); also a guard: a side list's row change
    // reports only while no other list has taken the focus since.
    std::string focusTag;
    bool addMode = false;
    std::vector<LayoutRatio> layoutRatios;
    // The outer size the layout was recorded at, and the window frame counted in it; a frame
    // that a window manager adds later is taken from the client area (see adoptWindowFrame).
    int recordedWidth = 0;
    int recordedHeight = 0;
    int recordedFrameWidth = 0;
    int recordedFrameHeight = 0;
    bool windowFramed = false;
    // The window system draws a frame it does not report (see frameDrawnUnseen): the design's
    // frame stands in for it in every outer size.
    bool frameUnseen = false;
    // The frame of the normal main window, once known: the best guess for the frame of a
    // window of ours that the window manager has not framed yet.
    QMargins normalFrame;
    // The client size the window had when last seen maximised: a restore that Qt already reports
    // while this size is still the window's has not been carried out yet.
    QSize maximisedClientSize;
    // The outer size that the normal window takes when it is next restored: its layout was made
    // for that size while the window was maximised. Invalid when none is due.
    QSize normalSizeAfterRestore;
    // The outer size the controls were last placed for.
    int placedWidth = 0;
    int placedHeight = 0;
    // While the side-1 value box and the value comparison list are widened: their widths before.
    bool valueAreaExpanded = false;
    int valueBoxWidthBefore = 0;
    int valueListWidthBefore = 0;
    ReentryGuards guards;
};

}  // namespace varimonde
