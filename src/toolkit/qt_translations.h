// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Chinese: the buttons of message boxes, the edit boxes' context menu and
// the other standard texts that Qt draws itself, like every text of the program.
#pragma once

class QCoreApplication;

namespace varimonde {

// Loads Qt's Simplified Chinese translations (Debian's qt6-translations-l10n) into the
// application; false when they are not installed, and Qt's English texts stay.
bool installChineseTranslations(QCoreApplication& application);

}  // namespace varimonde
