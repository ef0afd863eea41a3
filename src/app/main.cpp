// Varimonde: compares two Cookie, HTTP header or query texts item by item.
#include <QApplication>

#include "app/main_window_wiring.h"
#include "ui/main_window.h"
#include "ui/toolkit/qt_translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    varimonde::installChineseTranslations(application);
    const auto window = varimonde::startMainWindow(varimonde::SettingsFile::forUser());
    return application.exec();
}
