// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of the benchmarks: the CPU time of the calling thread.
//
// On a shared machine a run may wait for a core while others build; wall time would charge the
// wait to the run, and more often to a long run than to a short one, which skews the ratios the
// benchmarks print. CPU time charges only the work (what other processes do to the caches still
// shows, so several runs are still wanted).
#pragma once

#include <time.h>

#include <chrono>

struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec spec{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spec);
        return time_point(std::chrono::seconds(spec.tv_sec) + std::chrono::nanoseconds(spec.tv_nsec));
    }
};
