// Small models for the report tests, analysed and printed to text.
#pragma once

#include "analysis_run.h"
#include "model_builder.h"
#include "spaceframe/print/print_run.h"
#include "spaceframe/print/report_output.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv3d::testing {

// The report's lines (UTF-8, without CR LF).
std::vector<std::string> SplitLines(const std::string& text);

// A vertical cantilever column 3 m high (joint 1 fixed at the origin, joint 2 free at its top) of
// E = 2.1e7 t/m², A = 100 cm², Ix = Iy = 10000 cm⁴, with two loadings: 1 Px = 1 t at the top, 2 Pz = −2 t at
// the top; one combination 1.4·(1) + 1.6·(2).
struct Cantilever {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    std::unique_ptr<AnalysisRun> run;
    explicit Cantilever(const std::string& folder);
};

// The report of the given sections into the ".PRN" text (stamp taken now unless told otherwise).
std::string PrintToText(ProgramState& s, AnalysisState& a, const ReportSections& sections, const ResultStamp& stamp);

}  // namespace kiv3d::testing
