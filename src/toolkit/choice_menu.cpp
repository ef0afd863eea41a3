// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/choice_menu.h"

#include <QAction>
#include <QMenu>

#include "toolkit/qt_text.h"

namespace varimonde {

std::optional<std::size_t> askChoice(QWidget& control, const QPoint& at, std::string_view heading,
                                     const std::vector<std::string>& captions) {
    QMenu menu(&control);
    // The heading is disabled and kept out of `items`, so it can never be returned as a choice.
    menu.addAction(toQString(heading))->setEnabled(false);
    menu.addSeparator();
    std::vector<QAction*> items;
    for (const std::string& caption : captions) items.push_back(menu.addAction(toQString(caption)));
    const QAction* chosen = menu.exec(control.mapToGlobal(at));
    // Matching by action, not by caption, keeps duplicate captions apart by position; a closed
    // menu gives null, which matches no item.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == chosen) return i;
    return std::nullopt;
}

}  // namespace varimonde
