// Feedback while the window works on something large: the busy cursor, and a progress dialog
// for work done in steps that the user may cancel.
//
// Small work shows neither: the cursor only changes for work said to be large, and the dialog
// appears only once the work has run for half a second. A message box shown meanwhile has the
// normal pointer (MessageBox sees to that).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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

  private:
    std::unique_ptr<QProgressDialog> dialog_;
    std::int64_t total_;
};

}  // namespace varimonde
