#pragma once
// How many threads an analysis run uses: the processors this program may run on (a program started with
// a restricted processor set, as `taskset` does, counts only those), limited by the state's setting and
// by the environment variable KIV3D_ANALYSIS_THREADS when either gives a positive number.

namespace kiv3d {

// The processors the program may run on, at least 1.
int AvailableProcessors();

// The thread count for a run with the given limit (0 or less: no limit of its own).
int AnalysisThreadCount(int limit);

}  // namespace kiv3d
