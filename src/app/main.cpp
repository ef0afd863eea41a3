// SPDX-License-Identifier: GPL-3.0-or-later
// Varimonde: compares two Cookie, HTTP header or query texts item by item.
#include <QApplication>

#include "app/command_line.h"
#include "app/main_window_wiring.h"
#include "core/process/heap_reuse.h"
#include "toolkit/qt_translations.h"
#include "windows/main_window.h"

int main(int argc, char* argv[]) {
    varimonde::keepFreedHeapForReuse();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varimonde"));
    QApplication::setApplicationVersion(QStringLiteral(VARIMONDE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.varimonde.varimonde"));
    varimonde::installChineseTranslations(application);
    // Read before anything else is made: --help and --version print and end the program inside
    // this call, so no settings file or window is created for them.
    const varimonde::LaunchFiles launch = varimonde::parseLaunchArguments(application);
    const auto window = varimonde::startMainWindow(varimonde::SettingsFile::forUser());
    // Runs after start-up has filled the placeholders, so each file replaces its side's text and
    // the handlers connected at start-up parse it as usual.
    varimonde::openLaunchFiles(*window, launch);
    return application.exec();
}
