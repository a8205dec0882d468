// The deformed shape the 3D view benchmarks draw: one analysis element a member, and a ".DEP" file of load
// case 1 in which the frame sways along X (growing with height) and every free joint turns, alternately, so
// most elements bend in some pieces.
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/program_state.h"

#include <cmath>
#include <filesystem>

namespace view3dbench {

// Writes the displacements of `s`'s joints to `file` (opened in `a`, replacing any file there) and makes every
// member one analysis element; the sway of a joint is 0.05 per `levelHeight` of its height.
inline void WriteSwayingFrameResults(kiv3d::ProgramState& s, kiv3d::AnalysisState& a, const std::filesystem::path& file,
                                     double levelHeight)
{
    using namespace kiv3d;
    s.LoadCaseCount = 1;
    s.CurrentLoadCase = 1;
    s.DisplacementScale[1] = 0.5f;
    s.AnalysisElementCount = s.MemberCount;
    for (int m = 1; m <= s.MemberCount; ++m)
        s.AnalysisElementTable[m] = {m, s.MemberTable[m].JointI, s.MemberTable[m].JointJ};
    std::filesystem::remove(file);
    a.Files.Open(DisplacementFileNumber, file, JointDisplacementRecordLength);
    RandomAccessFile* dep = a.Files.Find(DisplacementFileNumber);
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        JointDisplacementRecord d;
        if (joint.Support == 0) {
            const double level = joint.Z / levelHeight;
            const double turn = (j % 2 == 0 ? 1 : -1) * 0.002 * (1 + j % 5);
            d.Values = {0.05 * level, 0.001 * std::sin(j), -0.004, 0.3 * turn, turn, 0.5 * turn};
        }
        dep->Put(DisplacementRecordNumber(j, 1, 1), d);
    }
}

}  // namespace view3dbench
