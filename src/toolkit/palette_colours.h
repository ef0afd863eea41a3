// SPDX-License-Identifier: GPL-3.0-or-later
// The few colours of our own, chosen from the palette in force (light, dark or high contrast) so
// that every text stays readable on them: at least 4.5:1 (WCAG AA) between a text and what it is
// drawn on. A colour of our own is never set without the text colour that goes with it.
#pragma once

#include <QColor>

class QPalette;

namespace varimonde {

// The contrast ratio of two colours as WCAG defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
// `preferred` where it reads on `background`, else black or white, whichever reads better.
QColor readableTextOn(const QColor& background, const QColor& preferred);
// The side panels' background: the light grey of the design under a light palette, the palette's
// own window colour under a dark or high-contrast one.
QColor panelBackground(const QPalette& palette);
// The background that marks characters inside a text box's value: a pale orange on a light box,
// a dark one on a dark box.
QColor markBackground(const QPalette& palette);

}  // namespace varimonde
