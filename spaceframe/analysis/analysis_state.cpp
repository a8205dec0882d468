#include "spaceframe/analysis/analysis_state.h"

#include "spaceframe/analysis/threads/analysis_threads.h"

namespace kiv3d {

WorkerPool& AnalysisState::Workers()
{
    const int threads = AnalysisThreadCount(ThreadLimit);
    if (!WorkerThreads || WorkerThreads->Threads() != threads)
        WorkerThreads = std::make_unique<WorkerPool>(threads);
    return *WorkerThreads;
}

}  // namespace kiv3d
