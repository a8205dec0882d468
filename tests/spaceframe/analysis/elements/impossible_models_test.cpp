// Models no analysis can make anything of are refused by the analysis' model checks, with a list line naming
// the value, and the run fails; a run whose results are not finite numbers fails as a failed run does.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "tests/support/impossible_model_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ImpossibleField;
using testing::ImpossibleValue;
using testing::ImpossibleValues;
using testing::ModelBuilder;
using testing::Section;

const char* const FailureLine = "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ";

// A 4 m cantilever B1 along X, fixed at joint 1, with 1 t/m on the member and 1 t at its tip in case 1:
// a model that runs, until one value is made impossible.
void buildCantilever(ModelBuilder& m)
{
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{100, 1000, 1000, 10});
    m.MemberLoad(1, 1, 2, 0, 1, 1, 0, 1000);
    m.JointLoad(2, 1, 0, 0, 1);
}

void apply(ProgramState& s, const ImpossibleValue& v)
{
    const auto single = static_cast<float>(v.value);
    switch (v.field) {
    case ImpossibleField::ElasticModulus: s.MaterialTable[1].E = single; break;
    case ImpossibleField::PoissonRatio: s.MaterialTable[1].Poisson = single; break;
    case ImpossibleField::Area: s.MemberTable[1].Area = single; break;
    case ImpossibleField::Ix: s.MemberTable[1].Ix = single; break;
    case ImpossibleField::Iy: s.MemberTable[1].Iy = single; break;
    case ImpossibleField::Ib: s.MemberTable[1].Ib = single; break;
    case ImpossibleField::JointLoad: s.JointLoadTable[1].Pz = single; break;
    case ImpossibleField::MemberLoad: s.MemberLoadTable[1].Q1 = single; break;
    case ImpossibleField::SupportCode: s.JointTable[1].Support = static_cast<std::uint8_t>(v.value); break;
    }
}

TEST(ImpossibleModels, TheModelChecksRefuseEveryImpossibleValue)
{
    const std::string folder = FreshFolder("impossible_models");
    {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, folder + "/SOUND");
        buildCantilever(m);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
    }
    for (const ImpossibleValue& v : ImpossibleValues()) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, folder + "/BAD");
        buildCantilever(m);
        apply(s, v);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run()) << v.name;
        EXPECT_EQ(s.ResultsMode, 0) << v.name;
        EXPECT_TRUE(run.HasLine(v.named)) << v.name;
        ASSERT_FALSE(run.report.lines.empty());
        EXPECT_EQ(run.report.lines.back(), FailureLine) << v.name;
    }
}

TEST(ImpossibleModels, ResultsBeyondSinglePrecisionFailTheRun)
{
    // Every value passes the model checks, but the beam, fixed at both ends, is 1e20 m long: 1 t/m gives the
    // fixed-end moment q·L²/12 = 1e40/12 = 8.3e38 t·m, beyond the largest single-precision number (3.4e38),
    // so its end forces cannot be stored. The run fails naming what is not finite.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("impossible_models") + "/HUGE");
    m.Joint(0, 0, 0, 1);
    m.Joint(1e20f, 0, 0, 1);
    m.Member(1, 2, Section{100, 1000, 1000, 10});
    m.MemberLoad(1, 1, 2, 0, 1, 1, 0, 1e20f);  // over the whole span
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_TRUE(run.HasLine("Result not a finite number")) << run.report.lines.front();
    EXPECT_EQ(run.report.lines.back(), FailureLine);
}


TEST(ImpossibleModels, JointsAsFarAsSinglePrecisionHoldsAnalyseRightOrFailTheRun)
{
    // A column 4 m high standing at X = 4.5e6 (a site coordinate) or at the largest coordinate a joint holds
    // (3.4e38) carries 1 t across its top as it would at the origin: 1 × 4³ / (3 × 2.1e7 × 1000e-8) =
    // 0.10159 m. A member reaching from the origin, or from -3.4e38, to 3.4e38 has no stiffness a result can
    // be drawn from: its run fails (a free joint, a result beyond single precision), never a success.
    for (const float x : {4.5e6f, 3.4e38f}) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder("impossible_models") + "/FARCOLUMN");
        m.Joint(x, 0, 0, 1);
        m.Joint(x, 0, 4);
        m.Member(1, 2, Section{100, 1000, 1000, 10});
        m.JointLoad(2, 1, 1, 0, 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << x;
        const double expected = 64.0 / (3 * 2.1e7 * 1000e-8);
        EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[1]), expected, 1e-5 * expected) << x;
    }
    for (const float from : {0.0f, -3.4e38f}) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder("impossible_models") + "/FARBEAM");
        m.Joint(from, 0, 0, 1);
        m.Joint(3.4e38f, 0, 0);
        m.Member(1, 2, Section{100, 1000, 1000, 10});
        m.JointLoad(2, 1, 0, 0, 1);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run()) << from;
        EXPECT_EQ(s.ResultsMode, 0) << from;
        ASSERT_FALSE(run.report.lines.empty());
        EXPECT_EQ(run.report.lines.back(), FailureLine) << from;
    }
}

}  // namespace
}  // namespace kiv3d
