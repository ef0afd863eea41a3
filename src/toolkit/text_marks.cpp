// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_marks.h"

#include <QTextCursor>

#include <algorithm>

#include "toolkit/palette_colours.h"
#include "toolkit/qt_text.h"

namespace varimonde {

void setTextMarks(EditBox& box, const std::vector<MarkedRun>& runs, long offset) {
    const QString plain = box.toPlainText();
    const int end = static_cast<int>(plain.size());
    QList<QTextEdit::ExtraSelection> marks;
    const QColor background = markBackground(box.palette());
    const QColor text = readableTextOn(background, box.palette().color(QPalette::Text));
    for (const MarkedRun& run : runs) {
        const long start = offset + static_cast<long>(run.offset);
        const int from = std::min(end, positionOfByteOffset(plain, start));
        const int to = std::min(end, positionOfByteOffset(plain, start + static_cast<long>(run.length)));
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
}

std::vector<MarkedRun> textMarks(const EditBox& box) {
    const QString plain = box.toPlainText();
    std::vector<MarkedRun> runs;
    for (const QTextEdit::ExtraSelection& mark : box.extraSelections()) {
        if (!mark.cursor.hasSelection()) continue;
        const long from = byteOffsetOf(plain, mark.cursor.selectionStart());
        const long to = byteOffsetOf(plain, mark.cursor.selectionEnd());
        runs.push_back({static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)});
    }
    return runs;
}

}  // namespace varimonde
