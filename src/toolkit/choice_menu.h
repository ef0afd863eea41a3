// SPDX-License-Identifier: GPL-3.0-or-later
// A small menu that asks which of a few things the user means, at a point of a control, and
// waits for the answer: a disabled heading line, then one item per choice. Waiting (rather than
// opening and returning, as the list menu does) lets a command that asks go on with the answer,
// and lets a sequence of questions ask one at a time.
#pragma once

#include <QPoint>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace varimonde {

// The chosen item (from 0), or nothing when the user closes the menu (Esc, a click elsewhere).
// `heading` and `captions` are GBK; `at` is a point of `control`.
std::optional<std::size_t> askChoice(QWidget& control, const QPoint& at, std::string_view heading,
                                     const std::vector<std::string>& captions);

}  // namespace varimonde
