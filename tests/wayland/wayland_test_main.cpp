// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests on Qt's native Wayland platform; tests/wayland/run_under_wayland.sh gives them a
// private compositor.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

#include "toolkit/message_box.h"
#include "toolkit/qt_translations.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        fprintf(stderr, "Wayland tests need a compositor: run_under_wayland.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    QApplication application(argc, argv);
    varimonde::installChineseTranslations(application);
    varimonde::MessageBox::answerAutomatically(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
