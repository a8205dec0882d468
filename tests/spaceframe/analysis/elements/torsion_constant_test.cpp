// A member without a torsion constant takes its section's own, from the section's shape; a typed value and a
// value read from a model file are kept. Checked by the twist of a tube cantilever under a torque.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/model/model_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;
constexpr double G = E / 2.5;  // Poisson 0.25

// A 2 m cantilever of CHS 168.3×5 (held as D = 168 mm, t = 5 mm) along X, fixed at joint 1, with a torque
// Mx = 1 t·m at its tip in case 1. Ix is typed, area and Iy come from the section, Ib is
// as given.
void buildTube(ProgramState& s, const std::string& path, float ib)
{
    ModelBuilder m(s, path);
    ProfileRecord& tube = s.ProfileTable[1];
    tube = ProfileRecord{};
    tube.Name = "CHS168.3x5";
    tube.Type = 4;
    tube.H = tube.B = 168;
    tube.Tw = tube.Tf = 5;
    s.ProfileCount = s.LibraryProfileCount = 1;
    m.Joint(0, 0, 0, 1);
    m.Joint(2, 0, 0);
    m.Member(1, 2, Section{0, 856, 0, ib});  // Ix typed (published 856 cm⁴): a member with Ix 0 is a hinged bar
    s.MemberTable[1].Section = "CHS168.3x5";
    m.JointLoad(2, 1, 0, 0, 0, 1);
}

TEST(TorsionConstant, AMemberWithoutOneTakesItsSections)
{
    // J = π/32 · (168⁴ − 158⁴) mm⁴ = 1702.28 cm⁴; twist θ = T·L/(G·J) = 1 · 2 / (8.4e6 · 1.70228e-5) = 0.013987.
    // With the 1 cm⁴ the analysis used to take, θ = 2 / (8.4e6 · 1e-8) = 23.8 rad.
    ProgramState s;
    buildTube(s, FreshFolder("torsion_constant") + "/TUBE", 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_NEAR(s.MemberTable[1].Ib, 1702.28, 0.01);
    const double J = 1702.28e-8;
    EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[4]), 2 / (G * J), 1e-4 * 2 / (G * J));
}

TEST(TorsionConstant, ATypedOrStoredValueIsKept)
{
    // Ib = 500 cm⁴ typed: θ = 2 / (8.4e6 · 5e-6) = 0.047619, the same after the model went through its file.
    const std::string folder = FreshFolder("torsion_constant");
    for (const bool throughFile : {false, true}) {
        SCOPED_TRACE(throughFile);
        ProgramState written, read;
        buildTube(written, folder + "/TYPED", 500);
        if (throughFile) {
            ASSERT_TRUE(SaveModelFile(written, folder + "/TYPED.KV3"));
            read.ProfileTable[1] = written.ProfileTable[1];
            read.ProfileCount = read.LibraryProfileCount = 1;
            read.ModelPath = folder + "/TYPED";
            ASSERT_TRUE(ReadModelFile(read, folder + "/TYPED.KV3"));
            EXPECT_EQ(read.MemberTable[1].Ib, 500);
            read.ResultsMode = 1;
        }
        ProgramState& s = throughFile ? read : written;
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(s.MemberTable[1].Ib, 500);
        EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[4]), 2 / (G * 5e-6), 1e-4 * 2 / (G * 5e-6));
    }
}

}  // namespace
}  // namespace kiv3d
