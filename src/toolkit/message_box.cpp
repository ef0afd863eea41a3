// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "core/text/gbk_literal.h"
#include "toolkit/qt_text.h"

namespace varimonde {

namespace {

// The state behind the test seam, shared by every MessageBox call through automatic(): whether
// boxes are answered without a dialog, the answers still to give in their order, and each box
// shown while switched on.
struct AutomaticAnswers {
    bool on = false;
    std::deque<MessageAnswer> queue;
    std::vector<ShownMessage> shown;
};

// A function-local static, so the state is built on its first use and lasts until the program
// ends.
AutomaticAnswers& automatic() {
    static AutomaticAnswers answers;
    return answers;
}

MessageAnswer answerFromQueue(int flags) {
    AutomaticAnswers& answers = automatic();
    // With the queue run dry a box takes its default answer: No for a Yes/No question, OK for any
    // other flags.
    if (answers.queue.empty()) return flags == kWarningYesNo ? MessageAnswer::No : MessageAnswer::Ok;
    const MessageAnswer answer = answers.queue.front();
    answers.queue.pop_front();
    return answer;
}

}  // namespace

MessageAnswer MessageBox::show(QWidget* parent, std::string_view text, std::string_view caption, int flags) {
    const std::string title = caption.empty() ? u8"信息："_gbk : std::string(caption);
    if (automatic().on) {
        // Recorded with the title it would have shown, so an empty caption appears as the default
        // one.
        automatic().shown.push_back({std::string(text), title, flags});
        return answerFromQueue(flags);
    }
    const bool question = flags == kWarningYesNo;
    QMessageBox box(flags == kInformationOk ? QMessageBox::Information : QMessageBox::Warning, toQString(title),
                    toQString(text), question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // A question asked in the middle of long work (under the busy cursor) is answered with the
    // normal pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    // An OK box has only one answer, whatever exec returned; for a question anything but Yes, a
    // close by Escape too, counts as No.
    if (!question) return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void MessageBox::answerAutomatically(bool on) {
    automatic().on = on;
}
void MessageBox::queueAnswer(MessageAnswer answer) {
    automatic().queue.push_back(answer);
}
std::vector<ShownMessage>& MessageBox::shown() {
    return automatic().shown;
}

}  // namespace varimonde
