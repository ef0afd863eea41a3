// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: both sides' input boxes and item lists, the result lists, the value
// report boxes and the side panel with the switches, the search and the analysis result.
//
// Controls keep their design names and are created at their design places; the window
// scales them in proportion when its size changes. Handlers live in the subsystem
// folders, reach the controls through this class and are connected by the application
// layer (app/main_window_wiring.h).
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "core/compare/match_options.h"
#include "settings/settings_file.h"
#include "toolkit/edit_box.h"
#include "toolkit/line_box.h"
#include "toolkit/report_list.h"
#include "toolkit/simple_controls.h"
#include "toolkit/window_services.h"
#include "windows/list_columns.h"
#include "windows/list_menu_items.h"
#include "windows/program_state.h"
#include "windows/value_windows.h"

class QAction;

namespace varimonde {

class MainWindow : public QWidget {
  public:
    // Creates the controls at their design places; the application layer connects their
    // handlers and runs the start-up sequence (startMainWindow).
    explicit MainWindow(SettingsFile settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    SettingsFile& settings() { return settings_; }
    ProgramState& state() { return state_; }
    const ProgramState& state() const { return state_; }

    // Outer size and place (frame included), and the frame counted in them: the window system's,
    // or the design's where the window system draws one it does not report.
    QMargins frame() const;
    int outerWidth() const;
    int outerHeight() const;
    int outerLeft() const { return geometry().marginsAdded(frame()).x(); }
    int outerTop() const { return geometry().marginsAdded(frame()).y(); }
    void setOuterSize(int width, int height);

    // "窗口位置" as last requested by a size change ("1" or "3"), written once the burst of
    // size changes of a drag or a maximise has ended.
    std::string pendingWindowState;
    CoalescedAction windowStateWrite;
    // Looks again at the outer size a moment after a size change or a move: a window manager
    // may report the new frame (a maximised window's is thinner) after the new size.
    CoalescedAction layoutCheck;

    // The 42 scaled controls, in the order of the layout ratios.
    const std::vector<QWidget*>& layoutControls() const { return layoutControls_; }

    // Side-dependent controls.
    EditBox& inputBox(Side side) { return side == Side::One ? *编辑框1 : *编辑框2; }
    ReportList& sideList(Side side) { return side == Side::One ? *超级列表框对比1 : *超级列表框对比2; }
    EditBox& itemBox(Side side) { return side == Side::One ? *编辑框5 : *编辑框6; }
    // The list of the names this side lacks.
    ReportList& missingList(Side side) { return side == Side::One ? *超级列表框结果1 : *超级列表框结果2; }
    // The three matching switches (区分大小写, 精确匹配, 伪精确匹配) as the core reads them.
    MatchOptions matchOptions() const;

    PictureBox* 图片框1;
    PictureBox* 图片框2;
    EditBox* 编辑框5;
    EditBox* 编辑框6;
    ReportList* 超级列表框值对比3;
    Label* 分隔条1;
    Button* 按钮3;
    StatusBar* 状态条1;
    Label* 透明标签4;
    EditBox* 编辑框3;
    EditBox* 编辑框7;
    Label* 透明标签5;
    CheckBox* 选择框10;
    LineBox* 编辑框4;
    CheckBox* 选择框2;
    CheckBox* 选择框3;
    CheckBox* 选择框1;
    CheckBox* 选择框4;
    CheckBox* 选择框7;
    CheckBox* 选择框6;
    CheckBox* 选择框9;
    CheckBox* 选择框5;
    CheckBox* 选择框8;
    Label* 透明标签6;
    EditBox* 编辑框行分隔6;
    Label* 透明标签9;
    EditBox* 编辑框值分隔7;
    EditBox* 分析结果编辑框1;
    Label* 透明标签3;
    Button* 按钮5;
    Button* 按钮1;
    EditBox* 编辑框1;
    EditBox* 编辑框2;
    Button* 按钮4;
    Label* 透明标签1;
    Label* 透明标签2;
    ReportList* 超级列表框对比1;
    ReportList* 超级列表框对比2;
    ReportList* 超级列表框结果1;
    ReportList* 超级列表框结果2;
    Label* 透明标签7;
    Label* 透明标签8;
    Button* 按钮2;

    // The read view of the side-1 value and the item editor; created hidden, never destroyed
    // before the main window.
    ValueViewWindow* valueView;
    ValueEditWindow* valueEditor;
    // Runs when the main window becomes the active window.
    std::function<void()> activated;

    // The menu "菜单" of the five lists (list_menu_items.h names its items).
    PopupMenu* listMenu;
    QAction* listMenuItem(ListMenuItem item) const {
        return listMenuItems_[static_cast<std::size_t>(static_cast<int>(item) - 1)];
    }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void createControls();
    void setTabOrder();
    void nameForAssistiveTools();

    SettingsFile settings_;
    ProgramState state_;
    std::vector<QWidget*> layoutControls_;
    std::vector<QAction*> listMenuItems_;
    bool frameWatched_ = false;
};

}  // namespace varimonde
