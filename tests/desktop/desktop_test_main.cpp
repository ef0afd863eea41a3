// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests on the real X11 platform; tests/desktop/run_under_window_manager.sh gives
// them a private X server with a window manager.
#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/message_box.h"
#include "toolkit/qt_translations.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        fprintf(stderr, "desktop tests need an X display with a window manager: run_under_window_manager.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    varimonde::installChineseTranslations(application);
    varimonde::MessageBox::answerAutomatically(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
