// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/gbk_literal.h"
#include "toolkit/edit_box.h"
#include "toolkit/line_box.h"
#include "toolkit/qt_text.h"
#include "toolkit/report_list.h"
#include "toolkit/shown_part.h"
#include "toolkit/simple_controls.h"

namespace varimonde {
namespace {

TEST(EditBoxTest, EveryProgramWriteRaisesTextChangedOnce) {
    EditBox box;
    int changes = 0;
    box.textChanged = [&] { ++changes; };
    box.setText("a");
    box.setText("a");
    box.setText("");
    EXPECT_EQ(changes, 3);
    box.appendText("b");
    EXPECT_EQ(changes, 4);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, "xy");
    EXPECT_EQ(changes, 6);  // typing raises it per edit
}

// A text longer than a box shows: the document holds the opening characters, the box's text
// stays whole, and select-all, copy, cut, paste over, typing and undo act on the whole text.
class LongTextBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box.resize(300, 120);
        box.show();
        box.setFocus();
        box.textChanged = [this] { ++changes; };
    }
    static std::string longText(std::size_t characters) {
        std::string text;
        while (text.size() < characters) text += "k" + std::to_string(text.size()) + "=v; ";
        return text;
    }
    // Compared without printing: the texts run to hundreds of kilobytes.
    bool holds(const std::string& text) const { return box.text() == text; }
    long shownCharacters() const { return box.document()->characterCount() - 1; }
    std::string clipboard() const { return fromQString(QApplication::clipboard()->text()); }
    void paste(const std::string& gbk) {
        QApplication::clipboard()->setText(toQString(gbk));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }

    EditBox box;
    int changes = 0;
};

TEST_F(LongTextBoxTest, AWriteShowsTheOpeningPartAndKeepsTheWholeText) {
    const std::string text = longText(3 * kShownCharacters);
    box.setText(text);
    EXPECT_TRUE(holds(text));
    EXPECT_EQ(shownCharacters(), static_cast<long>(kShownCharacters));
    EXPECT_TRUE(box.showsPartOnly());
    const QLabel* note = box.findChild<QLabel*>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QLocale(QLocale::Chinese, QLocale::China).toString(qulonglong(text.size()))));
    box.setText("a=1");
    EXPECT_FALSE(box.showsPartOnly());
    EXPECT_FALSE(note->isVisible());
}

// The cut falls on whole characters: a double-byte character or a CR LF pair across the
// boundary goes to one side, and the whole text reads back unchanged.
TEST_F(LongTextBoxTest, TheCutKeepsCharactersAndLineBreaksWhole) {
    const std::string wide = u8"名"_gbk;
    for (const std::string& atTheCut : {wide + wide, std::string("\r\n\r\n"), "x" + wide, std::string("x\r\n")}) {
        const std::string text = std::string(kShownCharacters - 1, 'a') + atTheCut + longText(100);
        box.setText(text);
        EXPECT_TRUE(holds(text));
        EXPECT_LE(shownCharacters(), static_cast<long>(kShownCharacters));
    }
    const QString pair = QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(shownUnitsOf(QString(9, 'a') + pair, 10), 9);
    EXPECT_EQ(shownUnitsOf(QString(9, 'a') + pair, 11), 11);
}

TEST_F(LongTextBoxTest, SelectAllCopiesCutsAndReplacesTheWholeTextAsOneUndoStep) {
    const std::string text = longText(2 * kShownCharacters);
    box.setText(text);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box.selectionLength(), static_cast<long>(text.size()));
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboard() == text);

    QTest::keyClick(&box, Qt::Key_Z);  // typing over everything
    EXPECT_TRUE(holds("z"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(holds(text));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(holds("z"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);

    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_TRUE(box.isEmpty());
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(holds(text));

    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_TRUE(clipboard() == text);
}

// Only a selection reaching the end of the shown part takes the hidden rest: typing and
// deleting at the caret or in a selection inside the shown part keep it.
TEST_F(LongTextBoxTest, EditsInsideTheShownPartKeepTheHiddenRest) {
    const std::string text = longText(2 * kShownCharacters);
    box.setText(text);
    const std::size_t shownBytes = kShownCharacters;  // the text is ASCII
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Y);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_TRUE(holds(text.substr(0, shownBytes - 1) + text.substr(shownBytes)));
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Q);
    EXPECT_TRUE(holds("q" + text.substr(1, shownBytes - 2) + text.substr(shownBytes)));
}

TEST_F(LongTextBoxTest, ALongPasteIsCutAtTheCaretAndUndoneInOneStep) {
    const std::string pasted = longText(3 * kShownCharacters);
    paste(pasted);
    EXPECT_TRUE(holds(pasted));
    EXPECT_LE(shownCharacters(), static_cast<long>(kShownCharacters));
    EXPECT_EQ(changes, 1);

    box.setText("a=1;b=2");
    box.setSelection(4, 0);
    paste(pasted + "\r\n" + u8"名=值"_gbk);
    EXPECT_TRUE(holds("a=1;" + pasted + "\r\n" + u8"名=值"_gbk + "b=2"));
    EXPECT_TRUE(*box.sharedText() == "a=1;" + pasted + "\r\n" + u8"名=值"_gbk + "b=2");
    box.setSelection(2, 0);
    paste(pasted);
    EXPECT_TRUE(*box.sharedText() == "a=" + pasted + "1;" + pasted + "\r\n" + u8"名=值"_gbk + "b=2");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(holds("a=1;b=2"));
    EXPECT_FALSE(box.showsPartOnly());
}

// The shared text is the whole text, handed out again without a copy while the text stays; a
// reader keeps the text it was given whatever the box goes on to hold, and undo still brings
// back the text before a long paste.
TEST_F(LongTextBoxTest, TheSharedTextIsTheWholeTextAndStaysWithItsReader) {
    const std::string text = longText(2 * kShownCharacters);
    box.setText(text);
    const std::shared_ptr<const std::string> first = box.sharedText();
    EXPECT_TRUE(*first == text);
    EXPECT_EQ(box.sharedText().get(), first.get());

    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_TRUE(*box.sharedText() == "x" + text);
    EXPECT_TRUE(*first == text);
    EXPECT_TRUE(holds("x" + text));

    const std::string pasted = longText(3 * kShownCharacters) + u8"名=值"_gbk;
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    paste(pasted);
    const std::shared_ptr<const std::string> afterPaste = box.sharedText();
    EXPECT_TRUE(*afterPaste == pasted);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(holds("x" + text));
    EXPECT_TRUE(*box.sharedText() == "x" + text);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(holds(pasted));
    EXPECT_EQ(box.sharedText().get(), afterPaste.get());
}

// Writing back the text a box holds raises text-changed but leaves the document, caret and view
// as they are; another text replaces them.
TEST(EditBoxTest, WritingTheSameTextBackKeepsTheDocument) {
    EditBox box;
    box.setText("a=1;b=2");
    box.setSelection(3, 0);
    int changes = 0;
    box.textChanged = [&] { ++changes; };
    box.setText(box.text());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.selectionStart(), 3);
    box.setText("a=1;b=3");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.text(), "a=1;b=3");
    box.show();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_X);  // a typed key changes the text the box holds
    EXPECT_EQ(box.text(), "xa=1;b=3");
}

TEST(EditBoxTest, LineBreaksReadAsCrLfAndOffsetsCountGbkBytes) {
    EditBox box;
    box.setText(gbk(u8"中a\r\nb\nc"));
    EXPECT_EQ(box.text(), gbk(u8"中a\r\nb\r\nc"));
    box.setSelection(2, 5);  // "a", CR LF, "b", CR of the next break: rounds to the whole break
    EXPECT_EQ(box.selectionStart(), 2);
    EXPECT_EQ(box.selectionLength(), 6);
    box.setSelection(-1, 0);
    EXPECT_EQ(box.selectionStart(), static_cast<long>(box.text().size()));
    box.selectWholeText();
    EXPECT_EQ(box.selectionLength(), static_cast<long>(box.text().size()));
    box.setText(gbk(u8"€😀"));  // GBK lacks the emoji: it reads back as "?"
    EXPECT_EQ(box.text(), gbk(u8"€?"));
}

TEST(LineBoxTest, ReadsAndWritesLikeAnEditBoxWithALineCaret) {
    QWidget window;
    auto* box = new LineBox(&window);
    box->setGeometry(0, 0, 200, 300);
    window.show();
    int changes = 0;
    box->textChanged = [&] { ++changes; };
    EXPECT_EQ(box->lineCount(), 1);  // an empty text is one empty line
    box->setText(gbk(u8"中 1号:\r\nab\r\n"));
    box->appendText("c");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box->text(), gbk(u8"中 1号:\r\nab\r\nc"));
    EXPECT_EQ(box->lineCount(), 3);
    EXPECT_EQ(box->caretLine(), 0);
    EXPECT_EQ(box->caretLineText(), gbk(u8"中 1号:"));

    int presses = 0;
    box->leftPressed = [&] {
        ++presses;
        EXPECT_EQ(box->caretLineText(), "ab");  // the caret is on the clicked line already
    };
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->lineRect(1).center());
    EXPECT_EQ(presses, 1);
    box->leftPressed = nullptr;
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->caretLineText(), "c");
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "c");
    // A click below the lines puts the caret on the last line, as in an edit box.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 290));
    EXPECT_EQ(box->caretLine(), 2);
}

// Lines are found from every 64th line's start: lines on both sides of those starts, CR LF and
// bare LF breaks, an empty text and a text ending in a break read as a plain split does.
TEST(LineTextTest, ReadsEveryLineAsASplitAtTheBreaksDoes) {
    std::string many;
    for (int line = 0; line < 200; ++line) many += "n" + std::to_string(line) + (line % 3 == 0 ? "\n" : "\r\n");
    for (const std::string& text : {std::string(), std::string("one"), std::string("a\r\n"), many, many + "tail"}) {
        std::vector<std::string> expected;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            expected.push_back(text.substr(start, end - start - (end > start && text[end - 1] == '\r' ? 1 : 0)));
        expected.push_back(text.substr(start));
        LineText lines;
        lines.assign(text);
        ASSERT_EQ(lines.lineCount(), expected.size());
        for (std::size_t line = 0; line < expected.size(); ++line) ASSERT_EQ(lines.line(line), expected[line]) << line;
        EXPECT_EQ(lines.line(expected.size()), "");
        EXPECT_EQ(lines.lineStart(expected.size()), text.size());
    }
}

// A result of a thousand lines: the keys that move by pages and to the ends bring the caret's line
// into view, and assistive tools read the whole text.
TEST(LineBoxTest, PagesAndEndsKeepTheCaretInViewAndToolsReadTheText) {
    QWidget window;
    auto* box = new LineBox(&window);
    box->setGeometry(0, 0, 200, 300);
    window.show();
    std::string text;
    for (int line = 0; line < 1000; ++line) text += gbk(u8"名") + std::to_string(line) + "\r\n";
    box->appendText(text);
    box->setFocus();
    const auto caretInView = [box] { return box->viewport()->rect().contains(box->lineRect(box->caretLine())); };
    QApplication::processEvents();  // the scroll area shows its bars once the ranges have settled
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    EXPECT_GT(box->verticalScrollBar()->maximum(), 900);

    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(box->caretLine(), 1000);  // the empty line after the last break
    EXPECT_TRUE(caretInView());
    QTest::keyClick(box, Qt::Key_PageUp);
    const int page = 1000 - box->caretLine();
    EXPECT_GT(page, 5);
    EXPECT_TRUE(caretInView());
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(box->caretLine(), page);
    EXPECT_EQ(box->caretLineText(), gbk(u8"名") + std::to_string(page));
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(box->caretLine(), 0);
    EXPECT_TRUE(caretInView());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* read = accessible->textInterface();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(0, read->characterCount()), toQString(text));
    EXPECT_TRUE(accessible->state().readOnly);
}

// An emptied result box lets go of its last result: a search that lists every item of two large
// lists leaves tens of megabytes, which the next search would otherwise hold beside its own.
TEST(LineBoxTest, AShortTextFreesTheRoomOfALongOne) {
    LineBox box;
    const auto room = [&box] { return box.lines().text().capacity(); };
    std::string lines;
    for (int line = 0; line < 100000; ++line) lines += "name" + std::to_string(line) + "\r\n";
    for (const char* shorter : {"", "ab"}) {
        box.appendText(lines);
        box.setText(shorter);
        EXPECT_EQ(box.text(), shorter);
        EXPECT_LT(room(), 1000u);
    }
}

// Qt's own texts are Chinese like the program's: the buttons of a question and the edit box menu.
TEST(QtTextsTest, MessageBoxButtonsAndTheEditMenuAreChinese) {
    QMessageBox question(QMessageBox::Warning, "t", "q", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().toStdString(), "是(&Y)");
    EXPECT_EQ(question.button(QMessageBox::No)->text().toStdString(), "否(&N)");
    QMessageBox notice(QMessageBox::Information, "t", "n", QMessageBox::Ok);
    EXPECT_EQ(notice.button(QMessageBox::Ok)->text().toStdString(), "确定");
    EditBox box;
    box.setText("x");
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    std::vector<std::string> items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) items.push_back(action->text().toStdString());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), "撤消(&U)\tCtrl+Z");
    EXPECT_EQ(items.back(), "全选\tCtrl+A");
}

// A check box scaled up by the layout toggles on a click anywhere in it, and says so to
// assistive tools with its whole place.
TEST(CheckBoxTest, TheWholeScaledBoxIsTheCheckBox) {
    QWidget window;
    auto* box = new CheckBox(&window);
    box->setCaption(gbk(u8"区分大小写"));
    box->setGeometry(10, 10, 126, 29);
    window.show();
    int clicks = 0;
    box->clicked = [&] { ++clicks; };
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(120, 25));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicks, 1);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "区分大小写");
    EXPECT_TRUE(accessible->state().checked);
    EXPECT_EQ(accessible->rect().size(), QSize(126, 29));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(clicks, 2);
}

TEST(ReportListTest, FindRowMatchesColumnOneAndRemovingAllRowsLeavesNoCurrentRow) {
    ReportList list;
    list.setColumns({"-", "name", "value"}, {50, 100, 0});
    EXPECT_EQ(list.columnWidthOf(2), 0);
    list.appendRow({"1", "abc", "x"});
    list.appendRow({"2", "ab", "y"});
    EXPECT_EQ(list.findRow("ab", true), 1);
    EXPECT_EQ(list.findRow("ab", false), 0);
    EXPECT_EQ(list.findRow("zz", false), -1);
    list.show();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 1)).center());
    ASSERT_EQ(list.currentRow(), 1);
    int changes = 0;
    list.currentRowChanged = [&] { ++changes; };
    list.removeAllRows();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(list.rowCount(), 0);
}

// A list beside an edit box in a shown window; every event of the list is logged with the
// row that a handler reads inside it.
struct ListStage {
    ListStage() {
        window_.resize(400, 300);
        other_ = new EditBox(&window_);
        other_->setGeometry(0, 0, 100, 40);
        list_ = new ReportList(&window_);
        list_->setGeometry(0, 50, 300, 200);
        list_->setColumns({"-", "name", "value"}, {30, 100, 100});
        for (const char* name : {"a", "b", "c", "d"}) list_->appendRow({"", name, "v"});
        list_->currentRowChanged = [this] { log_.push_back("row " + std::to_string(list_->currentRow())); };
        list_->events.gotFocus = [this] { log_.push_back("focus " + std::to_string(list_->currentRow())); };
        list_->clicked = [this] { log_.push_back("click " + std::to_string(list_->currentRow())); };
        list_->rightClicked = [this] { log_.push_back("right " + std::to_string(list_->currentRow())); };
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        other_->setFocus();
        QApplication::processEvents();
    }
    ListStage(const ListStage&) = delete;
    ListStage& operator=(const ListStage&) = delete;

    QPoint rowPoint(int row) const { return list_->visualRect(list_->model()->index(row, 1)).center(); }
    void click(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list_->viewport(), button, modifiers, rowPoint(row));
    }
    void key(Qt::Key key) { QTest::keyClick(list_, key); }

    std::vector<std::string> log_;  // first, so that it outlives the handlers that write it
    QWidget window_;
    EditBox* other_ = nullptr;
    ReportList* list_ = nullptr;
};

TEST(ListEventOrderTest, EveryWayOfMovingTheRowReportsTheNewRowInsideTheEvent) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        bool focusFirst;  // the list holds the focus before the action
        int rowBefore;
        std::function<void(ListStage&)> act;
        Log expected;
    };
    const Case cases[] = {
        {"a click that moves the focus", false, -1, [](auto& t) { t.click(2); }, {"focus -1", "row 2", "click 2"}},
        {"a click that moves the focus from a row",
         false,
         0,
         [](auto& t) { t.click(2); },
         {"focus 0", "row 2", "click 2"}},
        {"a later click", true, 1, [](auto& t) { t.click(3); }, {"row 3", "click 3"}},
        {"a click on the current row", true, 1, [](auto& t) { t.click(1); }, {"click 1"}},
        {"a right click", true, 1, [](auto& t) { t.click(2, Qt::RightButton); }, {"row 2", "right 2"}},
        {"a right click that moves the focus",
         false,
         1,
         [](auto& t) { t.click(0, Qt::RightButton); },
         {"focus 1", "row 0", "right 0"}},
        {"a Ctrl+click on the current row",
         true,
         1,
         [](auto& t) { t.click(1, Qt::LeftButton, Qt::ControlModifier); },
         {"row -1", "click -1"}},
        {"a click below the rows",
         true,
         1,
         [](auto& t) { QTest::mouseClick(t.list_->viewport(), Qt::LeftButton, {}, QPoint(5, 190)); },
         {"row -1", "click -1"}},
        {"a click beside the last column",
         true,
         1,
         [](auto& t) { QTest::mouseClick(t.list_->viewport(), Qt::LeftButton, {}, QPoint(280, t.rowPoint(3).y())); },
         {"row 3", "click 3"}},
        {"a drag",
         true,
         0,
         [](auto& t) {
             QWidget* viewport = t.list_->viewport();
             QTest::mousePress(viewport, Qt::LeftButton, {}, t.rowPoint(1));
             QMouseEvent move(QEvent::MouseMove, t.rowPoint(3), viewport->mapToGlobal(t.rowPoint(3)), Qt::NoButton,
                              Qt::LeftButton, {});
             QApplication::sendEvent(viewport, &move);
             QTest::mouseRelease(viewport, Qt::LeftButton, {}, t.rowPoint(3));
         },
         {"row 1", "row 3", "click 3"}},
        {"Down", true, 1, [](auto& t) { t.key(Qt::Key_Down); }, {"row 2"}},
        {"Up at the top", true, 0, [](auto& t) { t.key(Qt::Key_Up); }, {}},
        {"End, then Home",
         true,
         1,
         [](auto& t) {
             t.key(Qt::Key_End);
             t.key(Qt::Key_Home);
         },
         {"row 3", "row 0"}},
        {"Down after the focus came by Tab",
         false,
         -1,
         [](auto& t) {
             QTest::keyClick(t.other_, Qt::Key_Tab);
             t.key(Qt::Key_Down);
         },
         {"focus -1", "row 0"}},
        // The program's own writes, which handlers make: not a user's action.
        {"a program write of -1, then of a row",
         true,
         2,
         [](auto& t) {
             t.list_->setCurrentRow(-1);
             t.list_->setCurrentRow(2);
         },
         {"row -1", "row 2"}},
        {"a program write of the current row", true, 2, [](auto& t) { t.list_->setCurrentRow(2); }, {}},
        {"removing the current row", true, 2, [](auto& t) { t.list_->removeRow(2); }, {"row -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListStage stage;
        // The row before is chosen by a click; a click on the edit box then takes the focus
        // away where the case starts without it.
        if (c.rowBefore >= 0) stage.click(c.rowBefore);
        if (c.focusFirst && c.rowBefore < 0) stage.list_->setFocus();
        if (!c.focusFirst && c.rowBefore >= 0) QTest::mouseClick(stage.other_->viewport(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(stage.list_->currentRow(), c.rowBefore);
        ASSERT_EQ(stage.list_->hasFocus(), c.focusFirst);
        stage.log_.clear();
        c.act(stage);
        EXPECT_EQ(stage.log_, c.expected);
    }
}

// A popup menu over the list takes the keyboard while open; the list keeps the focus for the
// program, and no focus handler runs.
TEST(ListEventOrderTest, APopupMenuIsNoFocusChange) {
    ListStage stage;
    stage.list_->setFocus();
    QApplication::processEvents();
    stage.list_->events.lostFocus = [&stage] { stage.log_.push_back("lost"); };
    stage.log_.clear();
    QMenu menu;
    menu.addAction("x");
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    menu.hide();
    QApplication::processEvents();
    EXPECT_EQ(stage.log_, std::vector<std::string>{});
}

TEST(ListEventOrderTest, TabLeavesTheListAndCtrlTabTypesATab) {
    ListStage stage;
    stage.list_->setFocus();
    QTest::keyClick(stage.list_, Qt::Key_Tab);
    EXPECT_FALSE(stage.list_->hasFocus());
    stage.other_->setFocus();
    QTest::keyClick(stage.other_, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(stage.other_->hasFocus());
    EXPECT_EQ(stage.other_->text(), "\t");
    QTest::keyClick(stage.other_, Qt::Key_Tab);
    EXPECT_FALSE(stage.other_->hasFocus());
    EXPECT_EQ(stage.other_->text(), "\t");
}

TEST(ReportListColumnsTest, ColumnsFitTheWidestTextOnScreenNotTheLongest) {
    ReportList list;
    list.resize(600, 200);
    list.setColumns({"-", "n", "value"}, {30, 30, 30});
    const std::string wide = "WWWWWWWWWW";
    list.appendRow({"1", std::string(24, 'i'), "x"});
    list.appendRow({"2", wide, "y"});
    list.fitColumn(1);
    const int needed = list.fontMetrics().horizontalAdvance(QString::fromStdString(wide));
    EXPECT_GE(list.columnWidthOf(1), needed + 6);
    EXPECT_LE(list.columnWidthOf(1), needed + 20);

    // The kept width follows every change of the cells.
    list.setCellText(1, 1, "w");
    list.fitColumn(1);
    const int narrow = list.columnWidthOf(1);
    EXPECT_LT(narrow, needed);
    list.appendRow({"3", wide + wide, "z"});
    list.fitColumn(1);
    EXPECT_GT(list.columnWidthOf(1), 2 * needed);
    list.removeRow(2);
    list.fitColumn(1);
    EXPECT_EQ(list.columnWidthOf(1), narrow);
    list.swapColumns(1, 2);
    list.fitColumn(1);
    EXPECT_LT(list.columnWidthOf(1), narrow + 1);
    list.removeAllRows();
    list.fitColumn(1);
    EXPECT_EQ(list.columnWidthOf(1), list.fontMetrics().horizontalAdvance("n") + 20);
}

// Only the few widest estimates are measured exactly: a wide text found after many ties of
// narrower ones, and narrower texts of many widths after it, still decide the width.
TEST(ReportListColumnsTest, TheWidestOfManyRowsIsFoundWhereverItLies) {
    const std::string wide = "WWWWWWWWWWWW";
    const int needed = ReportList().fontMetrics().horizontalAdvance(QString::fromStdString(wide));
    for (const std::size_t at : {std::size_t{0}, std::size_t{40}, std::size_t{999}}) {
        ReportList list;
        list.setColumns({"-", "n", "value"}, {30, 30, 30});
        for (std::size_t row = 0; row < 1000; ++row) {
            const std::string name = row == at ? wide : row < 500 ? "abcde" : std::string(1 + row % 11, 'i');
            list.appendRow({std::to_string(row + 1), name, "v"});
        }
        list.fitColumn(1);
        EXPECT_GE(list.columnWidthOf(1), needed + 6) << "the wide text in row " << at;
        EXPECT_LE(list.columnWidthOf(1), needed + 20) << "the wide text in row " << at;
    }
}

TEST(ReportListColumnsTest, DoubleByteTextsAreMeasuredAsShown) {
    ReportList list;
    list.setColumns({"-", "n", "value"}, {30, 30, 30});
    const std::u8string name = u8"值不同的项目名称很长";
    list.appendRow({"1", gbk(name), ""});
    list.appendRow({"2", std::string(12, 'a'), ""});
    list.fitColumn(1);
    const int needed =
        list.fontMetrics().horizontalAdvance(QString::fromUtf8(reinterpret_cast<const char*>(name.data())));
    EXPECT_GE(list.columnWidthOf(1), needed + 6);
}

}  // namespace
}  // namespace varimonde
