// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/busy_feedback.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/text/gbk_literal.h"
#include "toolkit/qt_text.h"

namespace varimonde {

namespace {

int showDelayMilliseconds = 500;
// The bar counts in thousandths: a file's size in bytes does not fit an int.
constexpr int kBarSteps = 1000;
constexpr int kWaitSliceMilliseconds = 10;

// The end of work on another thread: the waiting window sees it at once, not at the end of its
// next wait.
class WorkEnd {
  public:
    void mark() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
    }
    bool ended() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return ended_;
    }
    // Returns when the work has ended or `milliseconds` have passed.
    void waitFor(int milliseconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return ended_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
};

// Work whose window stopped waiting still runs; the program waits for it when it ends, so that
// nothing it uses is torn down under it.
class AbandonedWork {
  public:
    static AbandonedWork& instance() {
        static AbandonedWork work;
        return work;
    }
    void keep(std::thread thread) {
        const std::lock_guard<std::mutex> lock(mutex_);
        threads_.push_back(std::move(thread));
    }
    ~AbandonedWork() {
        for (std::thread& thread : threads_) thread.join();
    }

  private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

// Whether the window still waits for the work running now on this thread.
thread_local const std::atomic<bool>* windowWaits = nullptr;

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
    dialog_->setMinimumDuration(showDelayMilliseconds);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

StepProgress::~StepProgress() = default;

void StepProgress::showAtOnce() {
    dialog_->setMinimumDuration(0);
    dialog_->show();
    QApplication::processEvents();
}

void StepProgress::setShowDelay(int milliseconds) {
    showDelayMilliseconds = milliseconds;
}

bool StepProgress::advance(std::int64_t done) {
    // A value written again at the start restarts the dialog's half-second wait: only a value
    // that moved on is written. Without a total nothing is: the wait alone shows the dialog.
    if (total_ > 0) {
        const int shown = static_cast<int>(std::min(done, total_) * kBarSteps / total_);
        if (shown > dialog_->value()) dialog_->setValue(shown);
    }
    // Once the dialog shows, its cancel button is input, and the modal dialog holds off input to
    // the other windows; before that, input waits, as it does while the window works itself
    // (a key typed now would start another parse inside this one).
    QApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !dialog_->wasCanceled();
}

bool runBesideWindow(QWidget* owner, std::string_view title, std::string_view label, std::function<void()> work) {
    auto end = std::make_shared<WorkEnd>();
    auto waits = std::make_shared<std::atomic<bool>>(true);
    // Made before the thread starts: the registry must outlive every thread it keeps.
    AbandonedWork& abandoned = AbandonedWork::instance();
    std::thread worker([work = std::move(work), end, waits] {
        windowWaits = waits.get();
        work();
        windowWaits = nullptr;
        end->mark();
    });
    StepProgress progress(owner, title, label, 0);
    BusyCursor busy;
    while (!end->ended()) {
        if (!progress.advance(0)) {
            waits->store(false);
            abandoned.keep(std::move(worker));
            return false;
        }
        end->waitFor(kWaitSliceMilliseconds);
    }
    worker.join();
    return true;
}

bool askFromWork(QObject* window, const std::function<bool()>& ask, bool fallback) {
    const std::atomic<bool>* waits = windowWaits;
    if (waits == nullptr) return ask();
    // A window that no longer waits may be gone: it is not asked.
    if (!waits->load()) return fallback;
    bool answer = fallback;
    QMetaObject::invokeMethod(
        window, [&] { answer = waits->load() ? ask() : fallback; }, Qt::BlockingQueuedConnection);
    return answer;
}

}  // namespace varimonde
