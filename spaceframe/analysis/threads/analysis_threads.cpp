/*
 * Chooses the thread count from the processor affinity mask on Linux, else the hardware
 * concurrency, then lowers it by the caller's limit and the environment variable.
 */
#include "spaceframe/analysis/threads/analysis_threads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace kiv3d {

int AvailableProcessors()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
#endif
    // hardware_concurrency gives 0 when unknown, hence at least 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int AnalysisThreadCount(int limit)
{
    int threads = AvailableProcessors();
    if (limit > 0)
        threads = std::min(threads, limit);
    if (const char* text = std::getenv("KIV3D_ANALYSIS_THREADS")) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        // Only a whole decimal number above 0 counts, and it can only lower the count: with 8
        // processors, "3" gives 3 but "16" stays 8.
        if (end != text && *end == '\0' && value > 0)
            threads = static_cast<int>(std::min<long>(threads, value));
    }
    return threads;
}

}  // namespace kiv3d
