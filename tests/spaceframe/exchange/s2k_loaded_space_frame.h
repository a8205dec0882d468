// A small space frame for the exchange round trips: three fixed columns turned 0°, 30° and 90°, two beams (one
// turned 45° with a released end), span loads over whole members, in part and as a point, and joint loads with
// moments, in two load cases. It passes through an ".S2K" file and must analyse the same when read back.
#pragma once

#include "spaceframe/model/program_state.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

namespace kiv3d::test {

struct LoadedSpaceFrameSections {
    kiv3d::testing::Section column{60, 6000, 2000, 50}, beam{50, 8000, 600, 20};
};

// Builds the frame into `model` (English texts) and returns the sections its members use.
inline LoadedSpaceFrameSections BuildLoadedSpaceFrame(ProgramState& model)
{
    model.LanguageFlag = 1;
    kiv3d::testing::ModelBuilder b{model, ""};
    const LoadedSpaceFrameSections sections;
    const auto& column = sections.column;
    const auto& beam = sections.beam;
    const int c1 = b.Joint(0, 0, 0, 1), c2 = b.Joint(4, 0, 0, 1), c3 = b.Joint(4, 5, 0, 1);
    const int t1 = b.Joint(0, 0, 3), t2 = b.Joint(4, 0, 3), t3 = b.Joint(4, 5, 3);
    const int k1 = b.Member(c1, t1, column), k2 = b.Member(c2, t2, column, 30);
    b.Member(c3, t3, column, 90);
    const int bx = b.Member(t1, t2, beam), by = b.Member(t2, t3, beam, 45, 0, 1);
    b.MemberLoad(bx, 1, 2, 1, 2, 2, 0, 1000);     // local y, the whole beam
    b.MemberLoad(by, 1, 1, 1, 1, 3, 1, 3);        // local x, in part
    b.MemberLoad(k1, 2, 2, 1, 4, 0, 1.5f, 0);     // a point load on a column
    b.MemberLoad(k2, 2, 1, 1, 0.5f, 0.5f, 0, 1000);
    b.JointLoad(t3, 1, 1, 2, 3, 0.5f, 0.25f, 0.75f);
    b.JointLoad(t1, 2, -1, 0, -2);
    return sections;
}

}  // namespace kiv3d::test
