// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_marks.h"

#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

#include "toolkit/palette_colours.h"
#include "toolkit/qt_text.h"

namespace varimonde {

namespace {

// Scrolls the box by lines until character `position` is in view, the text, caret and selection
// untouched.
void scrollIntoView(EditBox& box, int position) {
    // A cursor of its own on the document, so the box's caret and selection are not moved by
    // measuring.
    QTextCursor at(box.document());
    at.setPosition(position);
    QScrollBar& bar = *box.verticalScrollBar();
    // One step per scroll position at most, plus one, so the loop ends even when the position can
    // never come fully into view, such as a line taller than the viewport.
    for (int steps = bar.maximum() - bar.minimum() + 1; steps > 0; --steps) {
        const QRect place = box.cursorRect(at);
        // cursorRect is in viewport coordinates: a negative top lies above the view, and a bottom
        // past the viewport's height lies below it.
        if (place.top() < 0 && bar.value() > bar.minimum())
            bar.setValue(bar.value() - 1);
        else if (place.bottom() > box.viewport()->height() && bar.value() < bar.maximum())
            bar.setValue(bar.value() + 1);
        else
            return;
    }
}

}  // namespace

void setTextMarks(EditBox& box, const std::vector<MarkedRun>& runs, long offset, const std::vector<std::size_t>& gaps) {
    const QString plain = box.toPlainText();
    const int end = static_cast<int>(plain.size());
    QList<QTextEdit::ExtraSelection> marks;
    const QColor background = markBackground(box.palette());
    const QColor text = readableTextOn(background, box.palette().color(QPalette::Text));
    for (const MarkedRun& run : runs) {
        const long start = offset + static_cast<long>(run.offset);
        // Both ends are clamped to the text's length, so a run reaching past the text the box
        // holds is cut at its end.
        const int from = std::min(end, positionOfByteOffset(plain, start));
        const int to = std::min(end, positionOfByteOffset(plain, start + static_cast<long>(run.length)));
        // A run that clamping leaves empty is dropped. For example, with a 10-character text, a
        // run starting past it gives from = to = 10.
        if (from >= to) continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(box.document());
        mark.cursor.setPosition(from);
        mark.cursor.setPosition(to, QTextCursor::KeepAnchor);
        mark.format.setBackground(background);
        mark.format.setForeground(text);
        marks.append(mark);
    }
    box.setExtraSelections(marks);
    std::vector<int> gapPositions;
    for (const std::size_t gap : gaps)
        gapPositions.push_back(std::min(end, positionOfByteOffset(plain, offset + static_cast<long>(gap))));
    // With no marks and no gaps, first stays at the text's end, but then nothing is scrolled.
    int first = end;
    // Marks keep the order of `runs`, so the front one is the first run given, not necessarily the
    // earliest. The gap loop then takes the smallest of it and every gap.
    if (!marks.empty()) first = marks.front().cursor.selectionStart();
    for (const int position : gapPositions) first = std::min(first, position);
    box.setGapMarks(std::move(gapPositions));
    if (!marks.empty() || !box.gapMarks().empty()) scrollIntoView(box, first);
}

std::vector<std::size_t> gapMarks(const EditBox& box) {
    const QString plain = box.toPlainText();
    std::vector<std::size_t> gaps;
    // Maps each stored character position back to a byte offset in the current text.
    for (const int position : box.gapMarks()) gaps.push_back(static_cast<std::size_t>(byteOffsetOf(plain, position)));
    return gaps;
}

std::vector<MarkedRun> textMarks(const EditBox& box) {
    const QString plain = box.toPlainText();
    std::vector<MarkedRun> runs;
    for (const QTextEdit::ExtraSelection& mark : box.extraSelections()) {
        // Skips selections left empty, for example after the box got a new text.
        if (!mark.cursor.hasSelection()) continue;
        const long from = byteOffsetOf(plain, mark.cursor.selectionStart());
        const long to = byteOffsetOf(plain, mark.cursor.selectionEnd());
        runs.push_back({static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)});
    }
    return runs;
}

}  // namespace varimonde
