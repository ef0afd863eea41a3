// SPDX-License-Identifier: GPL-3.0-or-later
// The two windows beside the main window: ValueViewWindow, a wide read view of the side-1
// value box, and ValueEditWindow, the borderless editor of the modify and add commands, laid
// over the lower part of the main window. Both are created once, hidden, and owned by the main
// window; closing either one (its close box, or Esc) only hides it. The editor is dragged by
// its body, having no title bar. The read view is a dialog of the main window for the window
// manager (WM_TRANSIENT_FOR), so that it stays above it, with a fixed size: a frame with
// minimise and close only.
#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

#include "toolkit/edit_box.h"
#include "toolkit/simple_controls.h"

namespace varimonde {

// A window that hides instead of closing, closes on Esc and tells when it is shown.
class DetailWindow : public QWidget {
  public:
    DetailWindow(QWidget* owner, Qt::WindowFlags flags);
    std::function<void()> shown;
    // The frame the window manager gave this window when it was last mapped, or `fallback`
    // before it ever was: a hidden window has no frame for Qt to read.
    QMargins lastFrameOr(const QMargins& fallback) const { return lastFrame_.isNull() ? fallback : lastFrame_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void noteFrame();
    QMargins lastFrame_;
};

class ValueViewWindow : public DetailWindow {
  public:
    explicit ValueViewWindow(QWidget* owner);
    EditBox* 编辑框1;
    Button* 按钮2;
    // The switch to the decoded view, and that view: a read-only box in 编辑框1's place.
    CheckBox* 选择框1;
    EditBox* 编辑框2;
};

class ValueEditWindow : public DetailWindow {
  public:
    explicit ValueEditWindow(QWidget* owner);
    PictureBox* 图片框1;
    EditBox* 编辑框1;
    Label* 透明标签1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace varimonde
