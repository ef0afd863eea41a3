// SPDX-License-Identifier: GPL-3.0-or-later
// Giving a widget type an accessible interface of its own, for assistive tools.
//
// Qt asks each installed factory for every object it makes an interface for; the factory answers
// for objects of `Widget` only. Installed once per type, from the widget's constructor, so that
// no widget is read before its factory is in place.
#pragma once

#include <QAccessible>

namespace varimonde {

// `Accessible` is constructed from a `Widget*`.
template <class Widget, class Accessible>
void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = dynamic_cast<Widget*>(object);
            return widget != nullptr ? new Accessible(widget) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace varimonde
