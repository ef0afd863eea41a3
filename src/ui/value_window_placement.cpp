/*
 * Sizes and places the value view and value editor windows against the main window's separator,
 * value boxes and value list, then puts the caret at the end of their edit box.
 */
#include "ui/value_window_placement.h"

#include "ui/main_window.h"

namespace varimonde {

namespace {

void putCaretAtEnd(EditBox& box) {
    box.setSelection(-1, 0);
}

}  // namespace

void placeValueView(MainWindow& window, ViewPlacement placement) {
    ValueViewWindow& view = *window.valueView;
    const int separatorTop = window.分隔条1->y();
    // With the separator at y 331 and 编辑框5 49 high, a view just created is 311 high and one placed
    // again is 375 high.
    const int height =
        placement == ViewPlacement::Created ? separatorTop - 20 : separatorTop + window.编辑框5->height() - 5;
    setOuterGeometry(view, window.outerLeft() + 6, window.outerTop() + 30, window.outerWidth() - 22, height);
    view.编辑框1->resize(outerWidthOf(view) - 10, view.编辑框1->height());
    view.编辑框1->setText(window.编辑框5->text());
    putCaretAtEnd(*view.编辑框1);
}

void layOutValueEditor(MainWindow& window) {
    ValueEditWindow& editor = *window.valueEditor;
    const int valueListTop = window.超级列表框值对比3->y();
    // With the list at y 434 in an outer height of 581, the editor is 116 high and its edit box
    // 90.
    const int height = window.outerHeight() - valueListTop - 31;
    setOuterGeometry(editor, window.outerLeft(), window.outerTop() + valueListTop + 31, window.outerWidth(), height);
    editor.编辑框1->setGeometry(4, 12, editor.width() - 8, height - 26);
    editor.图片框1->setGeometry(0, 0, outerWidthOf(editor), height);
    editor.透明标签1->setGeometry(5, height - editor.透明标签1->height() - 1, editor.编辑框1->width(),
                                  editor.透明标签1->height());
    putCaretAtEnd(*editor.编辑框1);
}

}  // namespace varimonde
