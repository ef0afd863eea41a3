// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/thank_you_window.h"

#include "core/text/gbk_literal.h"
#include "toolkit/fixed_size_window.h"
#include "toolkit/qt_text.h"
#include "toolkit/window_services.h"
#include "windows/control_placement.h"

#include <QShowEvent>

// Resources of a static library are registered by hand, from outside any namespace.
static void registerThankYouPictures() {
    Q_INIT_RESOURCE(thank_you);
}

namespace varimonde {

// Built as a dialog whose title bar shows only the minimise and close buttons that these flags
// list, with no maximise button.
ThankYouWindow::ThankYouWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint) {
    // Must run before the picture boxes below load their ":/thank_you/" pictures.
    registerThankYouPictures();
    setWindowTitle(toQString(u8"打赏作者"_gbk));
    // Takes the owner's font so the captions match the main window; without an owner it keeps its
    // own.
    setFont(owner ? owner->font() : font());
    // The places below are in this fixed 596 x 387 design.
    keepSizeFixed(*this, {596, 387});
    透明标签3 = place<Label>(this, 149, 18, 322, 53);
    透明标签3->setText(boxTextToQt(u8"感谢使用本程序! 感谢打赏! \r\n祝您财源广进,一生平安!"_gbk));
    图片框1 = place<PictureBox>(this, 15, 65, 260, 260);
    图片框1->setPicture(QStringLiteral(":/thank_you/thanks_1.png"));
    图片框2 = place<PictureBox>(this, 314, 65, 260, 260);
    图片框2->setPicture(QStringLiteral(":/thank_you/thanks_2.png"));
    透明标签1 = placeWithCaption<Label>(this, 87, 327, 116, 21, u8"微 信 赏 赐"_gbk);
    按钮1 = placeWithCaption<Button>(this, 235, 325, 120, 27, u8"感谢使用"_gbk);
    按钮1->clicked = [this] { close(); };
    透明标签2 = placeWithCaption<Label>(this, 387, 327, 114, 21, u8"支 付 宝 赏 赐"_gbk);
}

void ThankYouWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised; only a show
    // the program asks for centres the window again.
    if (event->spontaneous()) return;
    centreOuterOnScreen(*this, {});
    // Centres again once the window manager has framed the window, because the frame changes the
    // outer size.
    whenFramed(*this, [this] { centreOuterOnScreen(*this, {}); });
}

}  // namespace varimonde
