// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/palette_colours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace varimonde {

namespace {

// The WCAG AA ratio for normal text, demanded of the preferred text colour.
constexpr double kReadable = 4.5;

// Undoes the sRGB gamma of an 8-bit channel: 0 gives 0, 255 gives 1, 128 gives about 0.216.
double linearChannel(int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    // Green weighs most: pure green has luminance 0.7152, pure blue only 0.0722.
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) + 0.0722 * linearChannel(rgb.blue());
}

bool isLight(const QColor& c) {
    // Lighter than the middle grey by contrast: black reads better on it than white.
    return contrastRatio(c, Qt::black) > contrastRatio(c, Qt::white);
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The added 0.05 keeps the ratio finite at black: white on black gives 1.05 / 0.05 = 21, any
    // colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& background, const QColor& preferred) {
    if (contrastRatio(background, preferred) >= kReadable) return preferred;
    return isLight(background) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor panelBackground(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    return isLight(window) ? QColor(241, 241, 241) : window;
}

QColor markBackground(const QPalette& palette) {
    return isLight(palette.color(QPalette::Base)) ? QColor(0xFF, 0xD8, 0x9B) : QColor(0x7A, 0x41, 0x00);
}

}  // namespace varimonde
