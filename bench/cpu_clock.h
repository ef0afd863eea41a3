// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of the benchmarks: the CPU time of the calling thread (or, through cpuTimeOn, of the
// whole process).
//
// On a shared machine a run may wait for a core while others build; wall time would charge the
// wait to the run, and more often to a long run than to a short one, which skews the ratios the
// benchmarks print. CPU time charges only the work (what other processes do to the caches still
// shows, so several runs are still wanted).
#pragma once

#include <time.h>

#include <chrono>

// The time a CPU-time clock of clock_gettime has counted (a thread's or the whole process's).
inline std::chrono::nanoseconds cpuTimeOn(clockid_t clock) {
    timespec elapsed{};
    clock_gettime(clock, &elapsed);
    return std::chrono::seconds(elapsed.tv_sec) + std::chrono::nanoseconds(elapsed.tv_nsec);
}

struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() { return time_point(cpuTimeOn(CLOCK_THREAD_CPUTIME_ID)); }
};
