// The CPU time this thread has used, for measuring work on a machine others share (wall-clock
// time there includes the time the thread waited for a core).
#pragma once

#include <ctime>

namespace platform {

// Seconds of CPU time used by the calling thread since it started.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace platform
