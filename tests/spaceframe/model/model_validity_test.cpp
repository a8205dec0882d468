// The one rule of what a model may hold, and the model reader that refuses a file breaking it: the file and
// the line are named, and the model in memory stays as it was.
#include "spaceframe/model/model_validity.h"

#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"
#include "tests/support/impossible_model_values.h"

#include <array>
#include <limits>
#include <string>

namespace kiv3d {
namespace {

using testing::ImpossibleField;
using testing::ImpossibleValue;
using testing::ImpossibleValues;

TEST(ModelValidity, SupportCodesRestrainWhatTheAnalysisRestrains)
{
    // dx dy dz rx ry rz
    const std::array<bool, 7> none{}, fixed{false, true, true, true, true, true, true},
        pinned{false, true, true, true, false, false, false}, roller{false, false, false, true, false, false, false};
    EXPECT_EQ(SupportRestraints(0), none);
    EXPECT_EQ(SupportRestraints(1), fixed);
    EXPECT_EQ(SupportRestraints(2), pinned);
    EXPECT_EQ(SupportRestraints(3), roller);
    for (const int code : {4, 5, 100, 255, -1}) {
        EXPECT_EQ(SupportRestraints(code), none) << code;
        EXPECT_TRUE(CheckSupportCode(code).has_value()) << code;
    }
    for (const int code : {0, 1, 2, 3}) EXPECT_FALSE(CheckSupportCode(code).has_value()) << code;
}

TEST(ModelValidity, BoundariesOfEachRule)
{
    // A material row no member uses may stay blank (E = 0); one in use may not.
    EXPECT_FALSE(CheckElasticModulus(0, false).has_value());
    EXPECT_TRUE(CheckElasticModulus(0, true).has_value());
    EXPECT_TRUE(CheckElasticModulus(-1, false).has_value());
    EXPECT_FALSE(CheckElasticModulus(1e-3, true).has_value());
    // Every building material as engineers type it, in t/m² or kN/m² (steel, concrete, timber, aluminium),
    // up to the limit as the single-precision field holds it; beyond it refused, in use or not.
    for (const double e : {2.1e7, 2.06e8, 3.2e6, 2850000.0, 1.1e6, 7e6, 6.9e7, LargestElasticModulus})
        EXPECT_FALSE(CheckElasticModulus(static_cast<float>(e), true).has_value()) << e;
    for (const double e : {LargestElasticModulus * 1.0001, 2.1e11, 1e25, 3.4e38}) {
        EXPECT_TRUE(CheckElasticModulus(static_cast<float>(e), true).has_value()) << e;
        EXPECT_TRUE(CheckElasticModulus(static_cast<float>(e), false).has_value()) << e;
    }
    // ν = -1 makes 1 + ν = 0; just above it G stays finite and positive. Up to 0.5 (incompressible, G = E/3).
    EXPECT_TRUE(CheckPoissonRatio(-1).has_value());
    EXPECT_FALSE(CheckPoissonRatio(-0.999).has_value());
    for (const float nu : {0.0f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.499f, 0.5f})
        EXPECT_FALSE(CheckPoissonRatio(nu).has_value()) << nu;
    for (const double nu : {0.5000001, 0.51, 1.0, 1e10})
        EXPECT_TRUE(CheckPoissonRatio(nu).has_value()) << nu;
    // 0 means "take the value from the section".
    for (const SectionValue v : {SectionValue::Area, SectionValue::Ix, SectionValue::Iy, SectionValue::Ib}) {
        EXPECT_FALSE(CheckSectionValue(v, 0).has_value());
        EXPECT_TRUE(CheckSectionValue(v, -1e-3).has_value());
    }
    EXPECT_FALSE(CheckLoad(LargestLoad).has_value());
    EXPECT_FALSE(CheckLoad(-LargestLoad).has_value());
    EXPECT_TRUE(CheckLoad(LargestLoad * 1.001).has_value());
    EXPECT_TRUE(CheckLoad(std::numeric_limits<double>::quiet_NaN()).has_value());
    // Both languages name the value.
    const auto why = CheckPoissonRatio(-1.5);
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(why->English, "Poisson ratio -1.5: must be above -1");
    EXPECT_EQ(why->Turkish, "Poisson orani -1.5: -1'den buyuk olmali");
    const auto above = CheckPoissonRatio(1e10);
    ASSERT_TRUE(above.has_value());
    EXPECT_EQ(above->English, "Poisson ratio 1E+10: must not exceed .5");
    const auto stiff = CheckElasticModulus(3.4e38, true);
    ASSERT_TRUE(stiff.has_value());
    EXPECT_EQ(stiff->English, "Modulus of elasticity 3.4E+38: must not exceed 1E+10");
    EXPECT_EQ(stiff->Turkish, "Elastisite modulu 3.4E+38: en fazla 1E+10 olabilir");
}

class ModelReaderRefusal : public testing::ModelTest {
protected:
    // Two joints, member B1 between them on material 1, a member load and a joint load in case 1.
    // The file's lines: 1 title, 2 counts, 3-12 materials, 13-22 combinations, 23-24 joints, 25 the member
    // load, 26-27 the member, 28-31 case names, 32 the joint load.
    void buildModel(ProgramState& m)
    {
        NewModel(m);
        m.ProjectTitle = "SOUND";
        m.JointCount = 2;
        m.JointTable[1].Support = 1;
        m.JointTable[2].X = 4;
        MemberRecord& b = m.MemberTable[1];
        b.Name = "B1";
        b.Section = "S";
        b.JointI = 1;
        b.JointJ = 2;
        b.Area = 100;
        b.Ix = 1000;
        b.Iy = 1000;
        b.Ib = 10;
        m.MemberCount = 1;
        MemberLoadRecord& q = m.MemberLoadTable[1];
        q.Member = 1;
        q.LoadCase = 1;
        q.Direction = 2;
        q.Q1 = q.Q2 = 1;
        q.A2 = 1000;
        m.MemberLoadCount = 1;
        JointLoadRecord& p = m.JointLoadTable[1];
        p.Joint = 2;
        p.LoadCase = 1;
        p.Pz = 1;
    }

    // Puts the value into the model; returns the line of the file that holds it.
    static int apply(ProgramState& m, const ImpossibleValue& v)
    {
        const auto single = static_cast<float>(v.value);
        switch (v.field) {
        case ImpossibleField::ElasticModulus: m.MaterialTable[1].E = single; return 3;
        case ImpossibleField::PoissonRatio: m.MaterialTable[1].Poisson = single; return 3;
        case ImpossibleField::Area: m.MemberTable[1].Area = single; return 27;
        case ImpossibleField::Ix: m.MemberTable[1].Ix = single; return 27;
        case ImpossibleField::Iy: m.MemberTable[1].Iy = single; return 27;
        case ImpossibleField::Ib: m.MemberTable[1].Ib = single; return 27;
        case ImpossibleField::JointLoad: m.JointLoadTable[1].Pz = single; return 32;
        case ImpossibleField::MemberLoad: m.MemberLoadTable[1].Q1 = single; return 25;
        case ImpossibleField::SupportCode: m.JointTable[2].Support = static_cast<std::uint8_t>(v.value); return 24;
        }
        return 0;
    }
};

TEST_F(ModelReaderRefusal, EveryImpossibleValueIsRefusedNamingTheFileTheLineAndTheValue)
{
    s->LanguageFlag = 1;
    const auto path = folder / "BAD.KV3";
    // The sound model reads without a word.
    {
        auto writer = freshState();
        buildModel(*writer);
        ASSERT_TRUE(SaveModelFile(*writer, path));
        host.messages.clear();
        ASSERT_TRUE(ReadModelFile(*s, path));
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(s->ProjectTitle, "SOUND");
    }
    for (const ImpossibleValue& v : ImpossibleValues()) {
        auto writer = freshState();
        buildModel(*writer);
        const int line = apply(*writer, v);
        ASSERT_TRUE(SaveModelFile(*writer, path)) << v.name;
        s->ProjectTitle = "KEEP";
        host.messages.clear();
        EXPECT_FALSE(ReadModelFile(*s, path)) << v.name;
        ASSERT_EQ(host.messages.size(), 1u) << v.name;
        const std::string& message = host.messages[0];
        EXPECT_NE(message.find(v.named), std::string::npos) << v.name << ": " << message;
        EXPECT_NE(message.find("BAD.KV3, line " + std::to_string(line) + ")"), std::string::npos)
            << v.name << ": " << message;
        EXPECT_NE(message.find("The model was not changed"), std::string::npos) << v.name;
        EXPECT_EQ(s->ProjectTitle, "KEEP") << v.name;
    }
}

TEST_F(ModelReaderRefusal, ABlankMaterialNoMemberUsesIsNoFault)
{
    // Materials 5 to 10 of a new model are blank (E = 0); a member on material 2 leaves material 1 unused.
    auto writer = freshState();
    buildModel(*writer);
    writer->MaterialTable[1].E = 0;
    writer->MemberTable[1].Material = 1;
    ASSERT_TRUE(SaveModelFile(*writer, folder / "BLANK.KV3"));
    host.messages.clear();
    EXPECT_TRUE(ReadModelFile(*s, folder / "BLANK.KV3"));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(s->MemberTable[1].Material, 1);
}

}  // namespace
}  // namespace kiv3d
