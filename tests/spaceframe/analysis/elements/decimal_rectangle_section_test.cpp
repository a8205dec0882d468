// A member of a decimal rectangle section without stored values is analysed with the section as typed; values a
// member already holds, typed or read from a model file, are kept. Checked by the stretch of a bar under an
// axial pull, δ = P·L / (E·A).

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/model/model_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;  // t/m²

// A 2 m bar along X, fixed at joint 1, pulled by 10 t at its tip in case 1. Ix is typed (a member with Ix 0 is
// a hinged bar); area, Iy and Ib are as given.
void buildBar(ProgramState& s, const std::string& path, const std::string& section, float area, float iy)
{
    ModelBuilder m(s, path);
    m.Joint(0, 0, 0, 1);
    m.Joint(2, 0, 0);
    m.Member(1, 2, Section{area, 136000, iy, 0});
    s.MemberTable[1].Section = section;
    m.JointLoad(2, 1, 10, 0, 0);
}

double Stretch(double areaCm2) { return 10 * 2 / (E * areaCm2 * 1e-4); }

TEST(DecimalRectangleSection, ValuesNotStoredComeFromTheSizesAsTyped)
{
    // 25.5 x 40 cm by hand: A = 1020 cm², Iy = 40·25.5³/12 = 55271.25 cm⁴; δ = 20 / (2.1e7 · 0.102) = 9.3371e-6 m.
    // The whole-centimetre 26 x 40 gave A = 1040 cm², δ 2 % short.
    for (const std::string name : {"25.5x40", "25,5x40"}) {
        SCOPED_TRACE(name);
        ProgramState s;
        buildBar(s, FreshFolder("decimal_rectangle") + "/FILLED", name, 0, 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        EXPECT_FLOAT_EQ(s.MemberTable[1].Area, 1020);
        EXPECT_FLOAT_EQ(s.MemberTable[1].Iy, 55271.25f);
        EXPECT_NEAR(run.Displacement(2, 1)[1], Stretch(1020), 1e-4 * Stretch(1020));
    }
}

TEST(DecimalRectangleSection, StoredValuesStayAsStored)
{
    // A model saved with the whole-centimetre values keeps them, read back from its file or not: A = 1040 cm².
    const std::string folder = FreshFolder("decimal_rectangle");
    for (const bool throughFile : {false, true}) {
        SCOPED_TRACE(throughFile);
        ProgramState written, read;
        buildBar(written, folder + "/STORED", "25.5x40", 1040, 57353);
        if (throughFile) {
            ASSERT_TRUE(SaveModelFile(written, folder + "/STORED.KV3"));
            read.ModelPath = folder + "/STORED";
            ASSERT_TRUE(ReadModelFile(read, folder + "/STORED.KV3"));
            read.ResultsMode = 1;
        }
        ProgramState& s = throughFile ? read : written;
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(s.MemberTable[1].Area, 1040);
        EXPECT_EQ(s.MemberTable[1].Iy, 57353);
        EXPECT_NEAR(run.Displacement(2, 1)[1], Stretch(1040), 1e-4 * Stretch(1040));
    }
}

}  // namespace
}  // namespace kiv3d
