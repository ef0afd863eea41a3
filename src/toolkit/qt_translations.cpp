// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace varimonde {

bool installChineseTranslations(QCoreApplication& application) {
    // Parented to the application so it lives as long as it; a failed load deletes it at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // True only once Qt has taken the loaded translator.
    return QCoreApplication::installTranslator(translator);
}

}  // namespace varimonde
