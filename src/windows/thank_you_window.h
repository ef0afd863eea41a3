// SPDX-License-Identifier: GPL-3.0-or-later
// "打赏作者": the thank-you window shown once every twenty-one starts, before the main window,
// with two square pictures and their captions. Its button, its close box and Esc close it.
#pragma once

#include <QDialog>

#include "toolkit/simple_controls.h"

namespace varimonde {

class ThankYouWindow : public QDialog {
  public:
    explicit ThankYouWindow(QWidget* owner);

    Label* 透明标签3;
    PictureBox* 图片框1;
    PictureBox* 图片框2;
    Label* 透明标签1;
    Button* 按钮1;
    Label* 透明标签2;

  protected:
    // Centred on the screen by its outer rectangle, once the window manager has framed it.
    void showEvent(QShowEvent* event) override;
};

}  // namespace varimonde
