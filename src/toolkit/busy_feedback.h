// SPDX-License-Identifier: GPL-3.0-or-later
// Feedback while the window works on something large: the busy cursor, a progress dialog for
// work done in steps that the user may cancel, and work run beside the window that the user may
// stop waiting for.
//
// Small work shows neither: the cursor only changes for work said to be large, and the dialog
// appears only once the work has run for half a second. A message box shown meanwhile has the
// normal pointer (MessageBox sees to that).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class QObject;
class QProgressDialog;
class QWidget;

namespace varimonde {

// Work on more than this many bytes of text, or on lists of more than this many rows, takes
// long enough to show the busy cursor (about half a second on a slow machine).
inline constexpr std::size_t kLargeText = std::size_t{8} << 20;
inline constexpr int kLargeRowCount = 200'000;

// The busy cursor over the whole program for this object's lifetime, when `large`.
class BusyCursor {
  public:
    explicit BusyCursor(bool large = true);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    bool shown_;
};

// A modal progress dialog with a "取消" button, shown after half a second of work. `total` is the
// number of steps, 0 when unknown (the bar then only moves).
class StepProgress {
  public:
    StepProgress(QWidget* owner, std::string_view title, std::string_view label, std::int64_t total);
    ~StepProgress();
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;

    // Reports `done` steps and lets the dialog answer the user; false once the user has cancelled.
    bool advance(std::int64_t done);
    // Shows the dialog now rather than after the delay: for work that may wait for good (a pipe
    // that no one writes), whose cancel button must be there from the start.
    void showAtOnce();

    // How long work runs before its dialog shows: half a second, unless a test sets another.
    static void setShowDelay(int milliseconds);

  private:
    std::unique_ptr<QProgressDialog> dialog_;
    std::int64_t total_;
};

// Runs `work` on a thread of its own while the window waits under the busy cursor, with a
// progress dialog after half a second whose "取消" stops the waiting: false then, and the work
// runs to its end unseen (it must own what it reads and write only what it owns; the program
// waits for it at exit). True once the work is done.
bool runBesideWindow(QWidget* owner, std::string_view title, std::string_view label, std::function<void()> work);

// Runs `ask` on the window's thread for work running beside it, which waits for the answer; once
// the window has stopped waiting (the user cancelled), answers `fallback` without asking.
bool askFromWork(QObject* window, const std::function<bool()>& ask, bool fallback);

}  // namespace varimonde
