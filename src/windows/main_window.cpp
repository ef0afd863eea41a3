// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_window.h"

#include <QResizeEvent>

#include "core/text/gbk_literal.h"
#include "toolkit/fixed_size_window.h"
#include "toolkit/qt_text.h"
#include "toolkit/window_system_reports.h"
#include "windows/control_placement.h"
#include "windows/main_window_layout.h"

namespace varimonde {

namespace {

// In the side lists the fourth column, the value in its other form, starts 0 wide and so out of
// sight.
const std::vector<int> kSideColumnWidths = {50, 100, 142, 0};
const std::vector<int> kResultColumnWidths = {50, 100, 142};
// The value list has a narrow number column and equal room for both sides' values.
const std::vector<int> kValueColumnWidths = {22, 120, 215, 215};

}  // namespace

// Window-state writes wait for 250 ms without requests and layout checks for 100 ms, so a burst of
// requests runs each of them once.
MainWindow::MainWindow(SettingsFile settings, QWidget* parent)
    : QWidget(parent),
      windowStateWrite(250, [this] { writePendingWindowState(*this); }),
      layoutCheck(100, [this] { checkLayoutSize(*this); }),
      settings_(std::move(settings)) {
    createControls();
}

MainWindow::~MainWindow() {
    // The pending state write runs now, while the window is whole. The pending layout check is
    // dropped, since the CoalescedAction destructor would otherwise flush it and run
    // checkLayoutSize on a window being torn down.
    windowStateWrite.flush();
    layoutCheck.cancel();
    // Closing the window moves the focus and destroys the controls; no handler may run on a
    // half-destroyed window.
    activated = nullptr;
    // Each child's callbacks and ControlEvents are cleared, so the focus moves and signals of the
    // closing children reach no handler.
    for (EditBox* box : findChildren<EditBox*>()) {
        box->textChanged = nullptr;
        box->events = {};
    }
    // 编辑框4 is a LineBox, not an EditBox, and so is cleared here with its left-press callback.
    for (LineBox* box : findChildren<LineBox*>()) {
        box->textChanged = nullptr;
        box->leftPressed = nullptr;
        box->events = {};
    }
    for (ReportList* list : findChildren<ReportList*>()) {
        list->currentRowChanged = nullptr;
        list->events = {};
    }
}

QMargins MainWindow::frame() const {
    // The frame of the design's window (822 x 581 outer, 820 x 556 client).
    static const QMargins kDesignFrame(1, 20, 1, 5);
    // Until frameUnseen is cleared, the design's margins are used: 1 + 1 px wide and 20 + 5 px
    // high, the difference between 822 x 581 and 820 x 556.
    return state_.frameUnseen ? kDesignFrame : frameMarginsOf(*this);
}

int MainWindow::outerWidth() const {
    const QMargins margins = frame();
    // With the design frame, a client 820 wide gives 822.
    return width() + margins.left() + margins.right();
}
int MainWindow::outerHeight() const {
    const QMargins margins = frame();
    return height() + margins.top() + margins.bottom();
}

void MainWindow::setOuterSize(int width, int height) {
    // A maximised window's size is the window system's (a Wayland compositor drops a client that
    // sets another); a layout made meanwhile takes its normal size at the restore.
    if (sizeHeldByWindowSystem(*this)) return;
    const QMargins margins = frame();
    // For example, 822 x 581 with the design frame resizes the client to 820 x 556.
    resize(width - margins.left() - margins.right(), height - margins.top() - margins.bottom());
}

void MainWindow::createControls() {
    // Sizes are designed for a 12-pixel interface font.
    QFont interfaceFont = font();
    // The font is set before any control is made, so every child created below takes it.
    interfaceFont.setPixelSize(12);
    // The fonts the package depends on, Latin letters included: the default sans-serif font
    // of many desktops sets Latin letters wider, and captions such as "分析Cookies" would be
    // cut at the design size.
    interfaceFont.setFamilies(
        {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), interfaceFont.family()});
    setFont(interfaceFont);
    setOuterSize(822, 581);
    move(50, 50);

    图片框1 = place<PictureBox>(this, 6, 1, 200, 525);
    // Controls made on 图片框1 and 图片框2 below are placed inside those boxes. 图片框2, made after 图片框1,
    // overlaps it by 12 px (x 194 against 206) and covers the value area from y -5 to 690, which
    // is why those are raised afterwards.
    图片框2 = place<PictureBox>(this, 194, -5, 611, 695);
    编辑框5 = place<EditBox>(this, 208, 338, 594, 49);
    编辑框6 = place<EditBox>(this, 208, 386, 594, 49);
    超级列表框值对比3 = place<ReportList>(this, 208, 434, 594, 84);
    分隔条1 = place<Label>(this, 20, 331, 781, 1);
    // This is a 1-pixel-high label drawn as a sunken horizontal line.
    分隔条1->setFrameShape(QFrame::HLine);
    分隔条1->setFrameShadow(QFrame::Sunken);
    // 按钮3 is a 12 x 550 strip on the left edge, starting at -1, -3 so that part of its border lies
    // outside the client.
    按钮3 = placeWithCaption<Button>(this, -1, -3, 12, 550, ">");
    状态条1 = place<StatusBar>(this, 3, 531, 802, 20);
    状态条1->setText(u8"分析提示:"_gbk);
    // Hidden controls are still made and placed, and they appear in layoutControls_ like the shown
    // ones.
    透明标签4 = placeWithCaption<Label>(this, 21, 402, 123, 15, u8"废弃使用"_gbk);
    透明标签4->hide();

    编辑框3 = place<EditBox>(图片框1, 14, 5, 91, 40);
    编辑框7 = place<EditBox>(图片框1, 103, 5, 91, 40);
    透明标签5 = placeWithCaption<Label>(图片框1, 14, 49, 118, 12, u8"查找结果:(点击定位)"_gbk);
    选择框10 = placeWithCaption<CheckBox>(图片框1, 140, 49, 57, 13, u8"伪精确"_gbk);
    编辑框4 = place<LineBox>(图片框1, 14, 68, 180, 150);
    选择框2 = placeWithCaption<CheckBox>(图片框1, 15, 223, 81, 17, u8"区分大小写"_gbk);
    选择框3 = placeWithCaption<CheckBox>(图片框1, 105, 223, 87, 17, u8"分析Cookies"_gbk);
    选择框1 = placeWithCaption<CheckBox>(图片框1, 15, 243, 81, 17, u8"精确匹配"_gbk);
    选择框4 = placeWithCaption<CheckBox>(图片框1, 105, 243, 92, 17, u8"分析Http协议"_gbk);
    选择框7 = placeWithCaption<CheckBox>(图片框1, 15, 263, 81, 17, u8"自动排序"_gbk);
    选择框6 = placeWithCaption<CheckBox>(图片框1, 105, 263, 92, 17, u8"分析请求参数"_gbk);
    选择框9 = placeWithCaption<CheckBox>(图片框1, 15, 283, 84, 17, u8"分析自定义"_gbk);
    // 选择框5 has the place of 选择框9 and is hidden, so only 选择框9 shows there.
    选择框5 = placeWithCaption<CheckBox>(图片框1, 15, 283, 81, 17, u8"扩展窗口"_gbk);
    选择框5->hide();
    选择框8 = placeWithCaption<CheckBox>(图片框1, 105, 283, 93, 17, u8"参数解码"_gbk);
    透明标签6 = placeWithCaption<Label>(图片框1, 15, 304, 55, 18, u8"行分隔符:"_gbk);
    编辑框行分隔6 = place<EditBox>(图片框1, 68, 302, 35, 22);
    透明标签9 = placeWithCaption<Label>(图片框1, 104, 304, 55, 18, u8"值分隔符:"_gbk);
    编辑框值分隔7 = place<EditBox>(图片框1, 157, 302, 35, 22);
    分析结果编辑框1 = place<EditBox>(图片框1, 14, 337, 180, 133);
    透明标签3 = placeWithCaption<Label>(图片框1, 14, 448, 94, 18, u8"对比结果:"_gbk);
    透明标签3->hide();
    按钮5 = placeWithCaption<Button>(图片框1, 15, 476, 63, 41, u8"重载数据"_gbk);
    按钮1 = placeWithCaption<Button>(图片框1, 81, 476, 113, 41, u8"分析Cookies"_gbk);

    编辑框1 = place<EditBox>(图片框2, 14, 11, 296, 40);
    编辑框2 = place<EditBox>(图片框2, 312, 11, 296, 40);
    按钮4 = placeWithCaption<Button>(图片框2, 14, 52, 593, 20, u8"分析Cookies"_gbk);
    按钮4->hide();
    透明标签1 =
        placeWithCaption<Label>(图片框2, 17, 56, 294, 12, u8"[Cookies 1号] 分析内容:              (双击修改)"_gbk);
    透明标签2 = placeWithCaption<Label>(图片框2, 313, 56, 147, 12, u8"[Cookies 2号] 分析内容:"_gbk);
    超级列表框对比1 = place<ReportList>(图片框2, 14, 74, 296, 150);
    超级列表框对比2 = place<ReportList>(图片框2, 312, 74, 296, 150);
    超级列表框结果1 = place<ReportList>(图片框2, 14, 226, 296, 104);
    超级列表框结果2 = place<ReportList>(图片框2, 312, 226, 296, 104);
    透明标签7 = placeWithCaption<Label>(图片框2, 18, 377, 208, 20, u8"[1号2号中值不同的项](双击浏览)"_gbk);
    透明标签7->hide();
    透明标签8 = placeWithCaption<Label>(图片框2, 253, 380, 176, 20, u8"[1号2号Cookies:值内容对比]"_gbk);
    透明标签8->hide();
    按钮2 = placeWithCaption<Button>(图片框2, 593, 584, 18, 18, u8"大"_gbk);

    // The side panel and the value area lie over the main area.
    for (QWidget* raised :
         std::initializer_list<QWidget*>{图片框1, 编辑框5, 编辑框6, 超级列表框值对比3, 分隔条1, 按钮3})
        raised->raise();

    // Each setText raises the box's textChanged callback once, as the edit box does for every
    // program write.
    编辑框3->setText(u8"[#查项#]"_gbk);
    编辑框7->setText(u8"[#查值#]"_gbk);
    分析结果编辑框1->setText(u8"对比结果:\r\n\r\n请填入(1号)(2号) Cookies数据."_gbk);

    // Each list's titles and widths agree in count: four, four, three, three and four columns.
    超级列表框对比1->setColumns({"-", "Cookies", u8"值[1]"_gbk, u8"解码值[1]"_gbk}, kSideColumnWidths);
    超级列表框对比2->setColumns({"-", "Cookies", u8"值[2]"_gbk, u8"解码值[2]"_gbk}, kSideColumnWidths);
    超级列表框结果1->setColumns({"-", u8"缺少Cookies"_gbk, u8"值"_gbk}, kResultColumnWidths);
    超级列表框结果2->setColumns({"-", u8"缺少Cookies"_gbk, u8"值"_gbk}, kResultColumnWidths);
    超级列表框值对比3->setColumns({"-", u8"值不同的Cookies"_gbk, u8"值[1]"_gbk, u8"值[2]"_gbk}, kValueColumnWidths);

    valueView = new ValueViewWindow(this);
    valueEditor = new ValueEditWindow(this);

    listMenu = new PopupMenu(this);
    listMenu->setTitle(toQString(u8"菜单"_gbk));
    // The titles follow ListMenuItem's order, 17 in all as kListMenuItemCount counts, so
    // listMenuItems_[n] holds the item whose value is n + 1. Each "-" becomes a separator through
    // addItem.
    for (const char8_t* title : {u8"分析 此条Cookies", u8"-", u8"复制 1号数据", u8"复制 2号数据", u8"复制 全部Cookies",
                                 u8"复制 整行Cookies", u8"复制 合并缺少项", u8"复制 (名)Cookies", u8"复制 (值)Cookies",
                                 u8"-", u8"替换 为1号的值", u8"替换 为2号的值", u8"互换 1号值-2号值", u8"-",
                                 u8"修改 Cookies值(双击)", u8"删除 Cookies(Del键)", u8"新增 Cookies"})
        listMenuItems_.push_back(listMenu->addItem(gbk(title)));

    // Both steps need every control already made.
    setTabOrder();
    nameForAssistiveTools();

    layoutControls_ = {透明标签6, 编辑框行分隔6,   透明标签4,         透明标签3,       分隔条1,         编辑框5,
                       透明标签5, 选择框2,         编辑框4,           透明标签2,       透明标签1,       编辑框3,
                       选择框1,   按钮1,           超级列表框结果2,   超级列表框结果1, 超级列表框对比2, 编辑框2,
                       编辑框1,   超级列表框对比1, 超级列表框值对比3, 透明标签7,       透明标签8,       按钮2,
                       透明标签9, 编辑框值分隔7,   图片框1,           图片框2,         按钮3,           选择框3,
                       选择框4,   按钮4,           分析结果编辑框1,   选择框5,         按钮5,           选择框6,
                       选择框7,   选择框8,         编辑框6,           选择框9,         编辑框7,         选择框10};
}

// What a screen reader says for each control: its name and, where it helps, what it does.
// Check boxes, buttons with a caption and labels are named by their captions already.
void MainWindow::nameForAssistiveTools() {
    struct Naming {
        QWidget* control;
        const char8_t* name;
        const char8_t* description;
    };
    // Controls whose name says enough get an empty description.
    const Naming namings[] = {
        {编辑框1, u8"1号数据", u8"粘贴 1号 的 Cookie、协议头或请求参数"},
        {编辑框2, u8"2号数据", u8"粘贴 2号 的 Cookie、协议头或请求参数"},
        {超级列表框对比1, u8"1号分析内容", u8"1号 的各项,双击修改"},
        {超级列表框对比2, u8"2号分析内容", u8"2号 的各项,双击修改"},
        {超级列表框结果1, u8"1号缺少的项", u8"2号有而 1号没有的项"},
        {超级列表框结果2, u8"2号缺少的项", u8"1号有而 2号没有的项"},
        {超级列表框值对比3, u8"值不同的项", u8"两边都有但值不同的项,双击放大查看"},
        {编辑框5, u8"1号当前项", u8""},
        {编辑框6, u8"2号当前项", u8""},
        {编辑框3, u8"按名称查找", u8"输入即查找,结果列在下方"},
        {编辑框7, u8"按值查找", u8"输入即查找,结果列在下方"},
        {编辑框4, u8"查找结果", u8"点击一行或用上下键定位到该项"},
        {分析结果编辑框1, u8"分析结果", u8""},
        {编辑框行分隔6, u8"行分隔符", u8""},
        {编辑框值分隔7, u8"值分隔符", u8""},
        {按钮3, u8"精简或展开侧栏", u8""},
        {按钮2, u8"放大查看值", u8""},
        {图片框1, u8"侧栏", u8""},
        {图片框2, u8"对比区", u8""},
        {分隔条1, u8"分隔线", u8""},
        {状态条1, u8"状态栏", u8""},
    };
    // The names pass through gbk and toQString like every other caption.
    for (const Naming& naming : namings) {
        naming.control->setAccessibleName(toQString(gbk(naming.name)));
        naming.control->setAccessibleDescription(toQString(gbk(naming.description)));
    }
}

// Tab goes through the comparison as it is read: both inputs, the item lists, the result lists,
// the value area, then the side panel from the search to the buttons.
void MainWindow::setTabOrder() {
    // The list holds 29 controls. Each QWidget::setTabOrder call puts order[i] after order[i - 1],
    // so the chain of 28 calls fixes the whole order.
    const std::vector<QWidget*> order = {
        编辑框1, 编辑框2,           超级列表框对比1, 超级列表框对比2, 超级列表框结果1, 超级列表框结果2, 编辑框5,
        编辑框6, 超级列表框值对比3, 按钮2,           编辑框3,         编辑框7,         编辑框4,         选择框10,
        选择框2, 选择框3,           选择框1,         选择框4,         选择框7,         选择框6,         选择框9,
        选择框8, 编辑框行分隔6,     编辑框值分隔7,   分析结果编辑框1, 按钮5,           按钮1,           按钮4,
        按钮3};
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    handleMainWindowResized(*this);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A non-spontaneous show is the program's own show(), not one from the window system.
    // frameWatched_ keeps the watches to a single set however often the window is shown again.
    if (!event->spontaneous() && !frameWatched_) {
        frameWatched_ = true;
        watchForWindowFrame(*this);
        // A frame that changes after the window's last resize (maximised, restored) changes
        // the outer size the layout is scaled to.
        watchPropertyChanges(*this, [this] { layoutCheck.request(); });
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation; isActiveWindow keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && activated) activated();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    handleMainWindowMoved(*this);
}

MatchOptions MainWindow::matchOptions() const {
    // Brace order fills MatchOptions in its declaration order, from the boxes captioned 区分大小写,
    // 精确匹配 and 伪精确, in that order.
    return {选择框2->isChecked(), 选择框1->isChecked(), 选择框10->isChecked()};
}

}  // namespace varimonde
