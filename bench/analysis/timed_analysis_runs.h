// The analysis run once an iteration of a benchmark, with the time of each of its steps shown as a counter
// ("<step> s", the average over the iterations).
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/model/program_state.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace analysisbench {

// Analyses `s` once an iteration of `state`, closing the result files after each run; a run that fails ends
// the benchmark with an error.
inline void RunAnalysisTimingSteps(benchmark::State& state, kiv3d::ProgramState& s, kiv3d::AnalysisState& a)
{
    using namespace kiv3d;
    std::map<std::string, double> stepTotals;
    for (auto _ : state) {
        AnalysisReport report;
        s.ResultsMode = 1;
        RunAnalysis(s, a, report);
        if (s.ResultsMode != 1) {
            state.SkipWithError("the analysis failed");
            break;
        }
        for (const StepTime& step : a.StepTimes)
            stepTotals[step.Step] += step.Seconds;
        a.Files.CloseAll();
    }
    for (const auto& [step, seconds] : stepTotals)
        state.counters[step + " s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}

}  // namespace analysisbench
