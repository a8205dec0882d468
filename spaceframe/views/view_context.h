#pragma once
// What the plan and section drawings work on: the program state, the analysis state with its open result
// files, and the print engine's state while a drawing is printed (null when nothing prints).

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/drawing_print_state.h"

namespace kiv3d {

struct ViewContext {
    ProgramState& s;
    AnalysisState& a;
    DrawingPrintState* print = nullptr;

    // True while the drawing section of a report is drawn.
    bool Printing() const { return print != nullptr && print->DrawingPrintOn(); }
};

}  // namespace kiv3d
