// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/value_window_placement.h"

#include <algorithm>

#include "windows/main_window.h"

namespace varimonde {

void putCaretAtEnd(EditBox& box) {
    box.setSelection(-1, 0);
}

namespace {

constexpr int kValueViewBoxHeight = 408;
constexpr int kControlStripHeight = 24;
constexpr int kFrameSettleMilliseconds = 300;

// The view's outer rectangle, by the main window's outer rectangle.
QRect valueViewPlace(MainWindow& window, ViewPlacement placement) {
    const int separatorTop = window.分隔条1->y();
    const int height =
        placement == ViewPlacement::Created ? separatorTop - 20 : separatorTop + window.编辑框5->height() - 5;
    return {window.outerLeft() + 6, window.outerTop() + 30, window.outerWidth() - 22, height};
}

void positionValueView(MainWindow& window, ViewPlacement placement) {
    ValueViewWindow& view = *window.valueView;
    const QRect outer = valueViewPlace(window, placement);
    // Until the window manager has framed the view, its last frame, or the main window's,
    // stands in, so that the outer rectangle is right from the first show on.
    setOuterGeometry(view, outer, view.lastFrameOr(window.state().normalFrame));
    // The box is as high as the window lets it be above the strip of the decode switch and "小":
    // its designed height is more than the window's, and the end of a long value, or the two
    // controls under it, would be out of reach.
    const int boxHeight = std::max(0, std::min(kValueViewBoxHeight, view.height() - kControlStripHeight));
    view.编辑框1->resize(outer.width() - 10, boxHeight);
    view.编辑框1->ensureCursorVisible();
    const int controlsTop = boxHeight + (kControlStripHeight - view.按钮2->height()) / 2;
    view.按钮2->move(view.编辑框1->width() - view.按钮2->width(), controlsTop);
    view.选择框1->move(view.按钮2->x() - 8 - view.选择框1->width(), controlsTop);
}

}  // namespace

void placeValueView(MainWindow& window, ViewPlacement placement) {
    ValueViewWindow& view = *window.valueView;
    positionValueView(window, placement);
    view.编辑框1->setText(window.编辑框5->text());
    putCaretAtEnd(*view.编辑框1);
    if (placement != ViewPlacement::Shown) return;
    // The guess of the frame may miss (another theme for dialogs): once the frame is known,
    // the view goes where it belongs.
    const auto placeAgain = [&window, &view] {
        if (view.isVisible() && !view.isMinimized()) positionValueView(window, ViewPlacement::Shown);
    };
    // A window manager may change the frame once more when it sees that the size is fixed
    // (no resize handle): a second look a moment later.
    whenFramed(view, [&view, placeAgain] {
        placeAgain();
        runLater(&view, kFrameSettleMilliseconds, placeAgain);
    });
}

void layOutValueEditor(MainWindow& window) {
    ValueEditWindow& editor = *window.valueEditor;
    const int valueListTop = window.超级列表框值对比3->y();
    const int height = window.outerHeight() - valueListTop - 31;
    setOuterGeometry(editor, window.outerLeft(), window.outerTop() + valueListTop + 31, window.outerWidth(), height);
    editor.编辑框1->setGeometry(4, 12, editor.width() - 8, height - 26);
    editor.图片框1->setGeometry(0, 0, outerWidthOf(editor), height);
    editor.透明标签1->setGeometry(5, height - editor.透明标签1->height() - 1, editor.编辑框1->width(),
                                  editor.透明标签1->height());
    putCaretAtEnd(*editor.编辑框1);
}

}  // namespace varimonde
