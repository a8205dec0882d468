#pragma once
// Runs the analysis on the program state and reads its results back through the record codec.

#include "recording_report.h"

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/program_state.h"

#include <string>

namespace kiv3d::testing {

// A folder for one test's result files, emptied first.
std::string FreshFolder(const std::string& name);

struct AnalysisRun {
    ProgramState& s;
    AnalysisState a;
    RecordingReport report;

    explicit AnalysisRun(ProgramState& state) : s(state) {}
    // RunAnalysis; true when the run succeeded (ResultsMode stays 1).
    bool Run();
    // The same with what the test hands the run between its steps (run_analysis.h).
    bool Run(const AnalysisSeams& seams);
    // The ".DEP" record of joint j in loading c, read from the open file 12.
    JointDisplacementRecord Displacement(std::int32_t joint, int loading);
    // The ".KIV" record of element e in loading c, read from the open file 13.
    MemberForceRecord Forces(std::int32_t element, int loading);
    // The element of member m that starts at joint i (0 when there is none).
    std::int32_t ElementOf(std::int32_t member, std::int32_t jointI) const;
    // Whether a list line contains the text.
    bool HasLine(const std::string& text) const;
};

}  // namespace kiv3d::testing
