#include "ui/toolkit/busy_feedback.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

#include "core/text/gbk_literal.h"
#include "ui/toolkit/qt_text.h"

namespace varimonde {

namespace {

constexpr int kShowAfterMilliseconds = 500;
// The bar counts in thousandths: a file's size in bytes does not fit an int.
constexpr int kBarSteps = 1000;

}  // namespace

BusyCursor::BusyCursor(bool large) : shown_(large) {
    if (shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    if (shown_) QApplication::restoreOverrideCursor();
}

StepProgress::StepProgress(QWidget* owner, std::string_view title, std::string_view label, std::int64_t total)
    : dialog_(std::make_unique<QProgressDialog>(toQString(label), toQString(u8"取消"_gbk), 0, total > 0 ? kBarSteps : 0,
                                                owner)),
      total_(total) {
    dialog_->setWindowTitle(toQString(title));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(kShowAfterMilliseconds);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

StepProgress::~StepProgress() = default;

bool StepProgress::advance(std::int64_t done) {
    // A value written again at the start restarts the dialog's half-second wait: only a value
    // that moved on is written. Without a total nothing is: the wait alone shows the dialog.
    if (total_ > 0) {
        const int shown = static_cast<int>(std::min(done, total_) * kBarSteps / total_);
        if (shown > dialog_->value()) dialog_->setValue(shown);
    }
    // The cancel button is input: every event is let through, the modal dialog holds off the rest.
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

}  // namespace varimonde
