// The one rule of what a model may hold, and the model reader that refuses a file breaking it: the file and
// the line are named, and the model in memory stays as it was.
#include "spaceframe/model/model_validity.h"

#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"
#include "platform/textfile/number_format.h"
#include "tests/support/scratch_files.h"
#include "tests/support/impossible_model_values.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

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

    // Puts the value into the model.
    static void apply(ProgramState& m, const ImpossibleValue& v)
    {
        const auto single = static_cast<float>(v.value);
        switch (v.field) {
        case ImpossibleField::ElasticModulus: m.MaterialTable[1].E = single; break;
        case ImpossibleField::PoissonRatio: m.MaterialTable[1].Poisson = single; break;
        case ImpossibleField::Area: m.MemberTable[1].Area = single; break;
        case ImpossibleField::Ix: m.MemberTable[1].Ix = single; break;
        case ImpossibleField::Iy: m.MemberTable[1].Iy = single; break;
        case ImpossibleField::Ib: m.MemberTable[1].Ib = single; break;
        case ImpossibleField::JointLoad: m.JointLoadTable[1].Pz = single; break;
        case ImpossibleField::MemberLoad: m.MemberLoadTable[1].Q1 = single; break;
        case ImpossibleField::SupportCode: m.JointTable[2].Support = static_cast<std::uint8_t>(v.value); break;
        }
    }
    // The line of the file that holds the value, and its item on that line (counted from 0).
    static std::pair<int, int> placeInFile(ImpossibleField field)
    {
        switch (field) {
        case ImpossibleField::ElasticModulus: return {3, 1};
        case ImpossibleField::PoissonRatio: return {3, 2};
        case ImpossibleField::Area: return {27, 7};
        case ImpossibleField::Ix: return {27, 8};
        case ImpossibleField::Iy: return {27, 9};
        case ImpossibleField::Ib: return {27, 10};
        case ImpossibleField::JointLoad: return {32, 4};
        case ImpossibleField::MemberLoad: return {25, 4};
        case ImpossibleField::SupportCode: return {24, 5};
        }
        return {0, 0};
    }
    // The sound model's file with the value written in its place, as a file from elsewhere may hold it (the
    // saver writes no such file).
    static std::string fileHolding(const std::string& soundFile, const ImpossibleValue& v)
    {
        const auto [line, item] = placeInFile(v.field);
        const std::string value = v.field == ImpossibleField::SupportCode
                                      ? std::to_string(static_cast<int>(v.value))
                                      : platform::textfile::formatSingleExact(static_cast<float>(v.value));
        std::string text = soundFile;
        std::size_t start = 0;
        for (int l = 1; l < line; ++l) start = text.find("\r\n", start) + 2;
        for (int k = 0; k < item; ++k) start = text.find(',', start) + 1;
        const std::size_t end = text.find_first_of(",\r", start);
        return text.replace(start, end - start, value);
    }
};

TEST_F(ModelReaderRefusal, EveryImpossibleValueIsRefusedNamingTheFileTheLineAndTheValue)
{
    s->LanguageFlag = 1;
    const auto path = folder / "BAD.KV3";
    // The sound model reads without a word.
    std::string soundFile;
    {
        auto writer = freshState();
        buildModel(*writer);
        ASSERT_TRUE(SaveModelFile(*writer, path));
        soundFile = test_support::ReadBytes(path);
        host.messages.clear();
        ASSERT_TRUE(ReadModelFile(*s, path));
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(s->ProjectTitle, "SOUND");
    }
    for (const ImpossibleValue& v : ImpossibleValues()) {
        test_support::WriteBytes(path, fileHolding(soundFile, v));
        s->ProjectTitle = "KEEP";
        host.messages.clear();
        EXPECT_FALSE(ReadModelFile(*s, path)) << v.name;
        ASSERT_EQ(host.messages.size(), 1u) << v.name;
        const std::string& message = host.messages[0];
        EXPECT_NE(message.find(v.named), std::string::npos) << v.name << ": " << message;
        EXPECT_NE(message.find("BAD.KV3, line " + std::to_string(placeInFile(v.field).first) + ")"), std::string::npos)
            << v.name << ": " << message;
        EXPECT_NE(message.find("The model was not changed"), std::string::npos) << v.name;
        EXPECT_EQ(s->ProjectTitle, "KEEP") << v.name;
    }
}

// The saver holds the model to the reader's rule: a model holding any value the reader refuses is not saved,
// the message names the value, and the file saved before stays as it was.
TEST_F(ModelReaderRefusal, TheSaverRefusesEveryImpossibleValueAndKeepsTheOldFile)
{
    const auto path = folder / "KEPT.KV3";
    auto sound = freshState();
    buildModel(*sound);
    ASSERT_TRUE(SaveModelFile(*sound, path));
    const std::string before = test_support::ReadBytes(path);
    for (const ImpossibleValue& v : ImpossibleValues()) {
        auto writer = freshState();
        buildModel(*writer);
        writer->LanguageFlag = 1;
        apply(*writer, v);
        host.messages.clear();
        EXPECT_FALSE(SaveModelFile(*writer, path)) << v.name;
        ASSERT_EQ(host.messages.size(), 1u) << v.name;
        EXPECT_NE(host.messages[0].find(v.named), std::string::npos) << v.name << ": " << host.messages[0];
        EXPECT_NE(host.messages[0].find("the model was not saved (" + path.string() + "). The file was not changed."),
                  std::string::npos)
            << v.name << ": " << host.messages[0];
        EXPECT_EQ(test_support::ReadBytes(path), before) << v.name;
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
