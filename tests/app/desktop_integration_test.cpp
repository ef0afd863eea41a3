// What a Linux desktop expects of the window: files given on the command line, and a name for
// every control that assistive tools can read.
#include <QAccessible>

#include "app/command_line.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

using DesktopIntegrationTest = WindowTest;

TEST_F(DesktopIntegrationTest, FilesOnTheCommandLineFillBothSidesAsAPasteDoes) {
    QTemporaryDir files;
    const QString one = files.filePath("one.txt");
    const QString two = files.filePath("two.txt");
    for (const auto& [path, text] : {std::pair{one, QByteArray("a=1; b=中")}, std::pair{two, QByteArray("a=2")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    MainWindow& w = start();
    openLaunchFiles(w, {{one, two}, false});
    const std::vector<std::string> opened1 = rowsOf(*w.超级列表框对比1);
    const std::vector<std::string> opened2 = rowsOf(*w.超级列表框对比2);
    EXPECT_EQ(opened1, (std::vector<std::string>{"1|a|1|1", "2|b|中|中"}));

    clearSettings();
    MainWindow& pasted = start();
    pasteInto(*pasted.编辑框1, QString::fromUtf8("a=1; b=中"));
    pasteInto(*pasted.编辑框2, QStringLiteral("a=2"));
    EXPECT_EQ(rowsOf(*pasted.超级列表框对比1), opened1);
    EXPECT_EQ(rowsOf(*pasted.超级列表框对比2), opened2);

    // A file that cannot be read is named; the other side still opens.
    openLaunchFiles(pasted, {{files.filePath("missing.txt"), one}, false});
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("无法读取文件"), std::string::npos);
    EXPECT_EQ(rowsOf(*pasted.超级列表框对比2), opened1);
}

TEST_F(DesktopIntegrationTest, EveryVisibleControlHasAnAccessibleName) {
    MainWindow& w = start();
    std::vector<QWidget*> controls = w.layoutControls();
    controls.push_back(w.状态条1);
    for (QWidget* control : controls) {
        if (!control->isVisible()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.编辑框1)->text(QAccessible::Name).toStdString(), "1号数据");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.超级列表框值对比3)->text(QAccessible::Name).toStdString(),
              "值不同的项");
}

}  // namespace
}  // namespace varimonde
