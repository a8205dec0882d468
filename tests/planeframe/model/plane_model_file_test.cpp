#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "platform/textfile/number_format.h"
#include "test_folder.h"
#include "tests/support/test_locales.h"

namespace kiv1 {
namespace {

using testing::FreshTestFolder;
using testing::ReadBytes;
using testing::WriteBytes;

// A two-bay frame: five joints, four members, two load types, loads on two joints.
void BuildFrame(PlaneProgramState& s)
{
    PlaneNewModel(s);
    s.ProjectTitle = "Depo çatısı, aks A";
    s.SpareCount = 3;
    s.LoadCaseCount = 3;
    s.SubgradeModulus = 2500.5;
    s.ElasticModulus = 3.2e6;
    s.CombinationFactors[1] = {0, 1.4, 1.6, 0, 0};
    s.CombinationFactors[10] = {0, 1, 1, 1, 0.3333333333333333};
    const float xy[5][2] = {{0, 0}, {0, 3.5f}, {6.25f, 3.5f}, {12.5f, 3.5f}, {12.5f, 0}};
    s.JointCount = 5;
    for (int i = 1; i <= 5; ++i) {
        s.PlaneJointTable[i].X = xy[i - 1][0];
        s.PlaneJointTable[i].Y = xy[i - 1][1];
    }
    s.PlaneJointTable[1].Support = 1;
    s.PlaneJointTable[5].Support = 2;
    s.PlaneJointTable[5].SupportChanged = 1;
    s.PlaneJointTable[3].HostJointI = 2;
    s.PlaneJointTable[3].HostJointJ = 4;

    s.PlaneLoadTypeCount = 2;
    s.PlaneLoadTypeTable[1].Q = 1.25f;
    s.PlaneLoadTypeTable[2].LoadType = 1;
    s.PlaneLoadTypeTable[2].Q = -0.1f;
    s.PlaneLoadTypeTable[2].P[1] = 2;
    s.PlaneLoadTypeTable[2].A[1] = 1.5f;
    s.PlaneLoadTypeTable[2].P[5] = 0.3f;
    s.PlaneLoadTypeTable[2].A[5] = 5.999999f;

    s.MemberCount = 4;
    const int ends[4][2] = {{1, 2}, {2, 4}, {4, 5}, {3, 5}};
    for (int i = 1; i <= 4; ++i) {
        PlaneMemberRecord& m = s.PlaneMemberTable[i];
        m.Name = FitName("K" + std::to_string(i));
        m.Section = FitName(i == 2 ? "IPE300" : "30x50");
        m.JointI = static_cast<std::int16_t>(ends[i - 1][0]);
        m.JointJ = static_cast<std::int16_t>(ends[i - 1][1]);
        m.Area = i == 2 ? 53.81f : 1500;
        m.Ix = i == 2 ? 8356 : 312500;
    }
    s.PlaneMemberTable[2].LoadType = {0, 1, 2, 0, 2};
    s.PlaneMemberTable[2].HingeJ = 1;
    s.PlaneMemberTable[4].HingeI = 3;
    s.PlaneMemberTable[4].Angle = 90;
    s.PlaneMemberTable[4].NodeSpacing = 4;
    s.PlaneMemberTable[4].UnitWeight = 42;
    s.PlaneMemberTable[3].WinklerWidth = 0.6f;
    s.LoadCaseNames[3] = "DEPREM X";

    s.PlaneJointLoadTable[2].Px[1] = 1.5f;
    s.PlaneJointLoadTable[2].M[3] = -0.75f;
    s.PlaneJointLoadTable[4].Py[4] = 2;  // its only load: in case 4
}

void ExpectSameModel(const PlaneProgramState& a, const PlaneProgramState& b)
{
    EXPECT_EQ(a.ProjectTitle, b.ProjectTitle);
    EXPECT_EQ(a.JointCount, b.JointCount);
    EXPECT_EQ(a.MemberCount, b.MemberCount);
    EXPECT_EQ(a.PlaneLoadTypeCount, b.PlaneLoadTypeCount);
    EXPECT_EQ(a.SpareCount, b.SpareCount);
    EXPECT_EQ(a.LoadCaseCount, b.LoadCaseCount);
    EXPECT_EQ(a.SubgradeModulus, b.SubgradeModulus);
    EXPECT_EQ(a.ElasticModulus, b.ElasticModulus);
    EXPECT_EQ(a.CombinationFactors, b.CombinationFactors);
    EXPECT_EQ(a.LoadCaseNames, b.LoadCaseNames);
    for (int i = 0; i <= MaxJoints; ++i) {
        ASSERT_EQ(a.PlaneJointTable[i], b.PlaneJointTable[i]) << "joint " << i;
        ASSERT_EQ(a.PlaneJointLoadTable[i], b.PlaneJointLoadTable[i]) << "joint loads " << i;
    }
    for (int i = 0; i <= MaxMembers; ++i) ASSERT_EQ(a.PlaneMemberTable[i], b.PlaneMemberTable[i]) << "member " << i;
    for (int i = 0; i <= MaxLoadTypes; ++i) ASSERT_EQ(a.PlaneLoadTypeTable[i], b.PlaneLoadTypeTable[i]) << "load type " << i;
}

// A small model as the program writes it, line by line: 2 joints, a load type, a member and the loads of both
// joints, line numbers as in the comments.
std::vector<std::string> WrittenLines()
{
    return {
        "T",                                          // 1
        "2,1,1,0,4,1000,2100000",                     // 2
        "1.4,0,0,1",                                  // 3: combination 1
        "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0",
        "0,0,0,0,1,1",                                // 13: joint 1
        "5,0,0,0,3,1",                                // 14: joint 2
        "0,2,1,1.5,0,0,0,0,0,0,0,2.5",                // 15: load type 1
        "K1", "30x50",                                // 16, 17
        "1,2,0,0,0,0,0,1500,312500,0.5",              // 18: member 1
        "1,0,0,1",                                    // 19: its load types
        "A", "B", "C", "D",                           // 20..23
        " 1 ", "0,0,-1", "0,0,0", "0,0,0", "0,0,-2",  // 24..28: the loads of joint 1
        " 2 ", "0,0,-3", "0,0,0", "0,0,0", "0,0,-4",  // 29..33: the loads of joint 2
    };
}

std::string Joined(const std::vector<std::string>& fileLines, const char* lineEnd = "\r\n")
{
    std::string text;
    for (const std::string& line : fileLines) text += line + lineEnd;
    return text;
}

struct ModelFileTest : ::testing::Test {
    std::filesystem::path folder = FreshTestFolder();
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();
    std::unique_ptr<PlaneProgramState> r = std::make_unique<PlaneProgramState>();

    std::filesystem::path writeFile(const std::string& bytes, const char* name = "M.KV1")
    {
        WriteBytes(folder / name, bytes);
        return folder / name;
    }
};

TEST_F(ModelFileTest, WriteReadWriteGivesTheSameModelAndTheSameFile)
{
    BuildFrame(*s);
    ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "A.KV1"));
    ASSERT_TRUE(PlaneReadModelFile(*r, folder / "A.KV1"));
    ExpectSameModel(*s, *r);
    ASSERT_TRUE(PlaneSaveModelFile(*r, folder / "B.KV1"));
    EXPECT_EQ(ReadBytes(folder / "A.KV1"), ReadBytes(folder / "B.KV1"));
}

TEST_F(ModelFileTest, LayoutOfASmallModel)
{
    PlaneNewModel(*s);
    s->ProjectTitle = "Test";
    s->JointCount = 2;
    s->PlaneJointTable[2].X = 0.5f;
    s->PlaneJointTable[2].Y = -2.5f;
    s->PlaneJointTable[1].Support = 1;
    s->MemberCount = 1;
    s->PlaneMemberTable[1].Name = FitName("K1");
    s->PlaneMemberTable[1].Section = FitName("25x30");
    s->PlaneMemberTable[1].JointI = 1;
    s->PlaneMemberTable[1].JointJ = 2;
    s->PlaneMemberTable[1].Area = 750;
    s->PlaneMemberTable[1].Ix = 56250;
    s->CombinationFactors[2][1] = 1.4;
    s->PlaneJointLoadTable[2].Py[4] = -1;
    const std::string expected =
        "Test\r\n"
        "2,0,1,0,4,1000,2100000\r\n"
        "0,0,0,0\r\n1.4,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
        "0,0,0,0,1,0\r\n"
        ".5,-2.5,0,0,0,0\r\n"
        "K1          \r\n"
        "25x30       \r\n"
        "1,2,0,0,0,0,0,750,56250,0\r\n"
        "0,0,0,0\r\n"
        "ZATI\r\nKAR \r\nRUZGAR SOL\r\nDEPREM\r\n"
        " 2 \r\n"
        "0,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,-1\r\n";
    // The same bytes under every locale: a decimal point, never the Turkish comma.
    test_support::ForEachLocaleOfLetterCase([&] {
        ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "S.KV1"));
        EXPECT_EQ(ReadBytes(folder / "S.KV1"), expected);
    });
}

TEST_F(ModelFileTest, TurkishTextsAreWrittenInCodePage1254)
{
    PlaneNewModel(*s);
    s->ProjectTitle = "Çatı ş";
    test_support::ForEachLocaleOfLetterCase([&] {
        ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "T.KV1"));
        EXPECT_EQ(ReadBytes(folder / "T.KV1").substr(0, 8), "\xC7\x61t\xFD \xFE\r\n");
    });
}

TEST_F(ModelFileTest, FloatsOfTheModelSurviveTheFile)
{
    PlaneNewModel(*s);
    s->JointCount = 3;
    s->PlaneJointTable[1].X = std::nextafter(1.0f, 2.0f);
    // Coordinates inside the model's rule (within 1e5 m) that take more than 7 digits to write.
    s->PlaneJointTable[2].X = std::nextafter(1e5f, 0.0f);
    s->PlaneJointTable[2].Y = 1.0f / 3;
    s->PlaneJointTable[3].X = 1e-30f;
    s->PlaneJointTable[3].Y = -std::nextafter(12.35f, 13.0f);
    s->ElasticModulus = 2.0e7 / 3;
    ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "F.KV1"));
    ASSERT_TRUE(PlaneReadModelFile(*r, folder / "F.KV1"));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r->PlaneJointTable[i], s->PlaneJointTable[i]);
    EXPECT_EQ(r->ElasticModulus, s->ElasticModulus);
}

TEST_F(ModelFileTest, SplitAndJoinedValueLinesReadTheSame)
{
    const auto path = writeFile(
        "T\n2,0,1,0,\n4,1000,\n2100000\n"
        "1,0,0,0,0,0,0,0\n0,0,0,0\n0,0,0,0\n0,0,0,0\n0,0,0,0\n0,0,0,0\n0,0,0,0\n0,0,0,0\n0,0,0,0\n"
        "0,0,0,0,1,0,5,0,0,0,0,0\n"
        "B1\nIPE200\n1,2,1,0,22,0,0\n28.5,1943,0,0,0,0,0\n"
        "A\nB\nC\nD\n");
    ASSERT_TRUE(PlaneReadModelFile(*s, path));
    EXPECT_EQ(s->JointCount, 2);
    EXPECT_EQ(s->CombinationFactors[1][1], 1);
    EXPECT_EQ(s->PlaneJointTable[1].Support, 1);
    EXPECT_EQ(s->PlaneJointTable[2].X, 5);
    EXPECT_EQ(s->PlaneMemberTable[1].Name, "B1          ");
    EXPECT_EQ(s->PlaneMemberTable[1].HingeI, 1);
    EXPECT_EQ(s->PlaneMemberTable[1].UnitWeight, 22);
    EXPECT_EQ(s->PlaneMemberTable[1].Area, 28.5f);
    EXPECT_EQ(s->PlaneMemberTable[1].Ix, 1943.0f);
    EXPECT_EQ(s->LoadCaseNames[4], "D");
}

// A file cut short would open a model with rows missing, and a report would print the results of that
// model as if whole: it is refused, naming the line where the file ended, and the model on screen stays.
TEST_F(ModelFileTest, AFileEndingBeforeItsModelIsRefusedAtTheLineWhereItEnds)
{
    struct Cut {
        const char* what;
        std::string text;
        int line;  // the line after the last one the file holds
    };
    const std::string combos =
        "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n";
    const Cut cuts[] = {
        {"empty", "", 1},
        {"after the header", "Proje\r\n3,1,2,9,2,500,2000000\r\n", 3},
        // Title, header, 10 combinations, 2 joints, name and section of the member: line 17 is missing.
        {"inside a member", "T\r\n2,0,1,0,4,1000,2100000\r\n" + combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK1\r\n30x50\r\n", 17},
        // ... 2 joints, 4 case names, the loads of joint 1, joint 2 with two of its four lines: line 27.
        {"inside a joint-load block",
         "T\r\n2,0,0,0,4,1000,2100000\r\n" + combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n"
         " 1 \r\n1,2,3\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n 2 \r\n1,2,3\r\n4,5,6\r\n",
         27},
        {"before the case names", "T\r\n0,0,0,0,4,1000,2100000\r\n" + combos, 13},
    };
    BuildFrame(*s);
    const auto before = std::make_unique<PlaneProgramState>(*s);
    s->LanguageFlag = 1;
    for (const Cut& cut : cuts) {
        const PlaneOutcome outcome = PlaneReadModelFile(*s, writeFile(cut.text, "CUT.KV1"));
        EXPECT_FALSE(outcome.ok) << cut.what;
        EXPECT_NE(outcome.message.find("CUT.KV1, line " + std::to_string(cut.line) + " "), std::string::npos)
            << cut.what << ": " << outcome.message;
        ExpectSameModel(*s, *before);
    }
}

TEST_F(ModelFileTest, AWholeFileWithoutJointLoadsEndsAfterItsCaseNames)
{
    const auto path = writeFile(
        "T\r\n2,0,1,0,4,1000,2100000\r\n"
        "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
        "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK1\r\n30x50\r\n1,2,0,0,0,0,0,1500,312500,0.5\r\n0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n");
    ASSERT_TRUE(PlaneReadModelFile(*s, path));
    EXPECT_EQ(s->PlaneMemberTable[1].JointJ, 2);
    EXPECT_FLOAT_EQ(s->PlaneMemberTable[1].WinklerWidth, 0.5f);
    EXPECT_EQ(s->LoadCaseNames[4], "D");
    EXPECT_EQ(s->PlaneJointLoadTable[1], PlaneJointLoadRecord{});
}

TEST_F(ModelFileTest, LongNamesAreCutAndTrailingBlankLinesAreHarmless)
{
    const auto path = writeFile(
        "T\r\n2,0,1,0,4,1000,2100000\r\n"
        "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
        "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\n"
        "KOLON-SOL-UZUN-AD\r\nHEA200\r\n1,2,0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n"
        "A\r\nB\r\nC\r\nD\r\n\r\n\r\n");
    ASSERT_TRUE(PlaneReadModelFile(*s, path));
    EXPECT_EQ(s->PlaneMemberTable[1].Name, "KOLON-SOL-UZ");
}

TEST_F(ModelFileTest, OldSupportMarkIsReadAsAnAutomaticSupport)
{
    const auto path = writeFile(
        "T\r\n1,0,0,0,4,1000,2100000\r\n"
        "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
        "0,0,0,0,-1,1\r\nA\r\nB\r\nC\r\nD\r\n");
    ASSERT_TRUE(PlaneReadModelFile(*s, path));
    EXPECT_EQ(s->PlaneJointTable[1].Support, 0);
    EXPECT_EQ(s->PlaneJointTable[1].SupportChanged, 0);
}

TEST_F(ModelFileTest, ValuesInsideTheTablesOpenAsWrittenWhateverTheCounts)
{
    // Deleting rows shifts later rows down without renumbering what refers to them, so a saved
    // model can name joints and load types beyond its counts. Such a file opens (the analysis
    // refuses what it cannot take), and saves back unchanged.
    const std::string text =
        "T\r\n2,1,1,0,4,1000,2100000\r\n" + std::string(
        "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
        "0,0,9,2000,3,1\r\n"
        "5,0,0,0,2,0\r\n"
        "0,1,0,0,0,0,0,0,0,0,0,0\r\n"
        "K1          \r\n"
        "30x50       \r\n"
        "2,3,3,2,0,0,0,1500,312500,0\r\n"
        "1,2,1000,0\r\n"
        "ZATI\r\nKAR \r\nRUZGAR SOL\r\nDEPREM\r\n");
    ASSERT_TRUE(PlaneReadModelFile(*s, writeFile(text)));
    const PlaneJointRecord& joint = s->PlaneJointTable[1];
    EXPECT_EQ(joint.HostJointI, 9);
    EXPECT_EQ(joint.HostJointJ, 2000);
    EXPECT_EQ(joint.Support, 3);
    EXPECT_EQ(s->PlaneJointTable[2].Support, 2);
    const PlaneMemberRecord& member = s->PlaneMemberTable[1];
    EXPECT_EQ(member.JointJ, 3);
    EXPECT_EQ(member.HingeI, 3);
    EXPECT_EQ(member.HingeJ, 2);
    EXPECT_EQ(member.LoadType[2], 2);
    EXPECT_EQ(member.LoadType[3], 1000);
    ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "B.KV1"));
    EXPECT_EQ(ReadBytes(folder / "B.KV1"), text);
}

// A value no model may hold is refused where the file holds it, naming the file, the line and the value,
// and the model on screen stays; the same file with a value just inside the rule opens.
TEST_F(ModelFileTest, ValuesNoModelMayHoldAreRefusedAtTheirLine)
{
    const std::string combos =
        "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n";
    // A 5 m cantilever: header (line 2), combinations (3..12), joints (13, 14), load type (15), member
    // (16..19), case names (20..23), the loads of joint 2 (24..28).
    struct Values {
        std::string ko = "1000", e = "2100000", factor = "0", support = "1", loadQ = "2", loadA = "1.5", hinge = "0",
                    area = "1500", ix = "312500", width = "0", jointLoad = "0", x2 = "5";
    };
    const auto file = [&](const Values& v) {
        return "T\r\n2,1,1,0,4," + v.ko + "," + v.e + "\r\n0," + v.factor + ",0,0\r\n" + combos + "0,0,0,0," + v.support +
               ",1\r\n" + v.x2 + ",0,0,0,0,0\r\n" +
               "0," + v.loadQ + ",1," + v.loadA + ",0,0,0,0,0,0,0,0\r\n" + "K1\r\n30x50\r\n1,2," + v.hinge + ",0,0,0,0," +
               v.area + "," + v.ix + "," + v.width + "\r\n1,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n 2 \r\n0,0," + v.jointLoad +
               "\r\n0,0,0\r\n0,0,0\r\n0,0,1\r\n";
    };
    const struct Case {
        const char* name;
        std::string Values::*field;
        const char* bad;    // refused at `line` with these words
        const char* sound;  // the nearest value that opens
        int line;
        const char* words;
    } cases[] = {
        {"ModulusZero", &Values::e, "0", ".001", 2, "Modulus of elasticity 0: must be above 0"},
        {"ModulusNegative", &Values::e, "-5", "5", 2, "Modulus of elasticity -5"},
        {"SubgradeNegative", &Values::ko, "-1000", "0", 2, "Modulus of subgrade reaction Ko -1000"},
        {"SupportCode7", &Values::support, "7", "3", 13, "joint 1: Support code 7"},
        {"SupportCodeMinus4", &Values::support, "-4", "0", 13, "Support code -4"},
        {"LoadBeyondTheLimit", &Values::loadQ, "2E+10", "1E+10", 15, "load type 1: Load 2E+10"},
        {"ModulusAboveTheLimit", &Values::e, "2.1E+11", "1E+10", 2, "Modulus of elasticity 2.1E+11: must not exceed 1E+10"},
        {"EndCode9", &Values::hinge, "9", "3", 18, "member 1: End code 9"},
        {"EndCodeMinus2", &Values::hinge, "-2", "0", 18, "End code -2"},
        {"AreaNegative", &Values::area, "-10", "0", 18, "Area -10"},
        {"IxNegative", &Values::ix, "-5", "0", 18, "Moment of inertia Ix -5"},
        {"FoundationWidthNegative", &Values::width, "-1", "0", 18, "Foundation width -1"},
        {"JointLoadBeyondTheLimit", &Values::jointLoad, "-3E+10", "-1E+10", 25, "joint 2: Load -3E+10"},
        {"LoadJustBeyondTheLimit", &Values::loadQ, "1.0000001E+10", "1E+10", 15, "Load 1.0000001E+10"},
        {"ModulusBeyondSingle", &Values::e, "1E+39", "1E+10", 2, "Modulus of elasticity 1E+39"},
        {"SubgradeBeyondSingle", &Values::ko, "1E+300", "3.4028235E+38", 2, "Modulus of subgrade reaction Ko 1E+300"},
        // Beyond the double range a double field reads as the largest double; the refusal quotes the file.
        {"ModulusBeyondDouble", &Values::e, "1e309", "1e10", 2, "Modulus of elasticity 1e309: must not exceed 1E+10"},
        {"SubgradeBeyondDouble", &Values::ko, "1E400", "0.5", 2, "Modulus of subgrade reaction Ko 1E400: must not be negative"},
        {"SubgradeBelowDouble", &Values::ko, "-1e309", "0", 2, "Modulus of subgrade reaction Ko -1e309"},
        {"FactorBeyondDouble", &Values::factor, "1e309", "-1.35", 3, "line 3 (combination 1, load case 2: Combination factor 1e309: must be a number"},
        {"FactorBeyondSingle", &Values::factor, "-3.5e38", "-3.4e38", 3, "combination 1, load case 2: Combination factor -3.5e38"},
        {"CoordinateBeyondDouble", &Values::x2, "1e309", "99999.99", 14, "(\"1e309\")"},
        {"CoordinateBeyondTheLimit", &Values::x2, "100000.01", "1E+05", 14, "joint 2: X: Coordinate 100000.01"},
        {"NegativeCoordinateBeyondTheLimit", &Values::x2, "-3.4E+38", "-100000", 14, "joint 2: X: Coordinate -3.4E+38"},
        // An item that holds no number is damage, not 0 (a blank one is named); a code with a fraction is no
        // code; a number too small for the model's single precision is out of its range, not 0.
        {"ModulusNaN", &Values::e, "NaN", "2.1E+06", 2, "A number was expected"},
        {"SubgradeBlank", &Values::ko, "", "0", 2, "(the modulus of subgrade reaction Ko, value 6 of the line, is blank)"},
        {"FactorInfinite", &Values::factor, "inf", "1E-03", 3, "(\"inf\")"},
        {"FactorBlank", &Values::factor, " ", "-0", 3, "(combination 1: the factor of load case 2, value 2 of the line, is blank)"},
        {"CoordinateNaN", &Values::x2, "NaN", "5.", 14, "(\"NaN\")"},
        {"CoordinateBlank", &Values::x2, "", ".5", 14, "(joint 2: the X coordinate, value 1 of the line, is blank)"},
        {"CoordinateWithUnit", &Values::x2, "5m", "5", 14, "(\"5m\")"},
        {"AreaBlank", &Values::area, "", "1500", 18, "(member 1: the area A, value 8 of the line, is blank)"},
        {"JointLoadNaN", &Values::jointLoad, "nan", "-0", 25, "(\"nan\")"},
        {"SupportWithFraction", &Values::support, "2.5", "2", 13, "joint 1: Support code 2.5: must be 0 (none)"},
        {"SupportBlank", &Values::support, "", "2", 13, "(joint 1: the support code, value 5 of the line, is blank)"},
        {"EndCodeWithFraction", &Values::hinge, "1.5", "1", 18, "member 1: End code 1.5"},
        {"ModulusDenormal", &Values::e, "1e-320", "1.2e-38", 2, "Modulus of elasticity 1e-320: must be at least 1.1754944E-38"},
        {"ModulusBelowDouble", &Values::e, "1e-400", "1e-3", 2, "Modulus of elasticity 1e-400"},
        {"SubgradeDenormal", &Values::ko, "4e-39", "0", 2, "Modulus of subgrade reaction Ko 4e-39: must be 0 or at least"},
        {"FactorDenormal", &Values::factor, "-1e-320", "-1.2e-38", 3, "Combination factor -1e-320"},
        {"CoordinateBelowSingle", &Values::x2, "1e-50", "1e-3", 14, "The number is too small (\"1e-50\"): other than 0, its magnitude must be at least 1.1754944E-38"},
        {"JointLoadBelowSingle", &Values::jointLoad, "-1e-40", "-1e-30", 25, "(\"-1e-40\")"},
    };
    BuildFrame(*s);
    const auto before = std::make_unique<PlaneProgramState>(*s);
    s->LanguageFlag = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values bad, sound;
        bad.*c.field = c.bad;
        sound.*c.field = c.sound;
        const PlaneOutcome refused = PlaneReadModelFile(*s, writeFile(file(bad), "BAD.KV1"));
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.message.find("BAD.KV1, line " + std::to_string(c.line) + " "), std::string::npos) << refused.message;
        EXPECT_NE(refused.message.find(c.words), std::string::npos) << refused.message;
        before->LanguageFlag = 1;
        ExpectSameModel(*s, *before);

        auto opened = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*opened, writeFile(file(sound), "SOUND.KV1"));
        EXPECT_TRUE(read.ok) << read.message;
    }
}

// A blank value is refused naming the line that holds it and the value: the last value of a line too, which
// the reader takes for a comma that lets the line go on (a value line may be split) and reads from the next
// line, to stop further on at another line and value. Beside them, the file whole opens, and so does a value
// line split after a comma; damage after such a split is named as it stands.
TEST_F(ModelFileTest, ABlankValueIsNamedWithItsLineWhereverItStands)
{
    const std::vector<std::string> lines = WrittenLines();
    // The lines with value `item` (1-based) of line `line` left blank.
    const auto withBlank = [&](int line, std::size_t item) {
        std::vector<std::string> blanked = lines;
        std::string& text = blanked[static_cast<std::size_t>(line - 1)];
        std::size_t start = 0;
        for (std::size_t k = 1; k < item; ++k) start = text.find(',', start) + 1;
        const std::size_t end = text.find(',', start);
        text.replace(start, end == std::string::npos ? std::string::npos : end - start, "");
        return blanked;
    };
    const auto joined = [](const std::vector<std::string>& fileLines, const char* lineEnd = "\r\n") { return Joined(fileLines, lineEnd); };
    const struct Case {
        const char* name;
        int line;
        std::size_t item;
        const char* words;
    } cases[] = {
        // The last value of a line: the next line's first value would be read in its place.
        {"Modulus", 2, 7, "the modulus of elasticity, value 7 of the line, is blank"},
        {"LastFactorOfACombination", 3, 4, "combination 1: the factor of load case 4, value 4 of the line, is blank"},
        {"SupportChangedMark", 13, 6, "joint 1: the support-changed mark, value 6 of the line, is blank"},
        {"LastPointLoadPosition", 15, 12, "load type 1: A5, value 12 of the line, is blank"},
        {"WinklerWidth", 18, 10, "member 1: the Winkler width, value 10 of the line, is blank"},
        {"LoadTypeBeforeTheCaseNames", 19, 4, "member 1: the load type of load case 4, value 4 of the line, is blank"},
        {"PyBeforeTheNextLoadLine", 25, 3, "joint 1: Py of load case 1, value 3 of the line, is blank"},
        {"PyBeforeTheNextJointNumber", 28, 3, "joint 1: Py of load case 4, value 3 of the line, is blank"},
        {"PyOnTheLastLine", 33, 3, "joint 2: Py of load case 4, value 3 of the line, is blank"},
        // A value inside a line, and the first one.
        {"SubgradeModulus", 2, 6, "the modulus of subgrade reaction Ko, value 6 of the line, is blank"},
        {"JointCount", 2, 1, "the joint count, value 1 of the line, is blank"},
        {"FirstFactor", 3, 1, "combination 1: the factor of load case 1, value 1 of the line, is blank"},
        {"MomentOfInertia", 18, 9, "member 1: the moment of inertia Ix, value 9 of the line, is blank"},
    };
    BuildFrame(*s);
    const auto before = std::make_unique<PlaneProgramState>(*s);
    before->LanguageFlag = 1;
    s->LanguageFlag = 1;
    ASSERT_TRUE(PlaneReadModelFile(*r, writeFile(joined(lines), "WHOLE.KV1")));
    EXPECT_EQ(r->PlaneMemberTable[1].WinklerWidth, 0.5f);
    EXPECT_EQ(r->PlaneJointLoadTable[2].Py[4], -4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> blanked = withBlank(c.line, c.item);
        for (const char* lineEnd : {"\r\n", "\n"}) {
            const PlaneOutcome refused = PlaneReadModelFile(*s, writeFile(joined(blanked, lineEnd), "BAD.KV1"));
            EXPECT_FALSE(refused.ok);
            EXPECT_NE(refused.message.find("BAD.KV1, line " + std::to_string(c.line) + " (" + c.words + ")"), std::string::npos)
                << refused.message;
            ExpectSameModel(*s, *before);
        }
    }
    // The file cut right after the blank's comma, without a line end.
    std::string cut = joined(withBlank(33, 3));
    cut.resize(cut.size() - 2);
    const PlaneOutcome refusedCut = PlaneReadModelFile(*s, writeFile(cut, "CUT.KV1"));
    EXPECT_NE(refusedCut.message.find("CUT.KV1, line 33 (joint 2: Py of load case 4, value 3 of the line, is blank)"), std::string::npos)
        << refusedCut.message;
    s->LanguageFlag = 0;
    const PlaneOutcome turkish = PlaneReadModelFile(*s, writeFile(joined(withBlank(18, 10)), "BAD.KV1"));
    EXPECT_NE(turkish.message.find("BAD.KV1, satir 18 (cubuk 1: Winkler genisligi, satirin 10. degeri, bos)"), std::string::npos)
        << turkish.message;
    s->LanguageFlag = 1;

    // The header split after a comma, before E: the file opens as before with E read from the next line. With
    // a text where joint 2's X belongs it is refused quoting that text at its line, not for a blank E.
    std::vector<std::string> split = lines;
    split[1] = "2,1,1,0,4,1000,";
    split.insert(split.begin() + 2, "2100000");
    ASSERT_TRUE(PlaneReadModelFile(*r, writeFile(joined(split), "SPLIT.KV1")));
    EXPECT_EQ(r->ElasticModulus, 2100000);
    EXPECT_EQ(r->PlaneJointTable[2].X, 5);
    split[14] = "abc,0,0,0,3,1";
    const PlaneOutcome damaged = PlaneReadModelFile(*s, writeFile(joined(split), "SPLIT.KV1"));
    EXPECT_NE(damaged.message.find("SPLIT.KV1, line 15 (\"abc\")"), std::string::npos) << damaged.message;
}

// The number of a loaded joint stands alone on its line. Where that line is blank, the refusal names the blank
// line itself, saying it is empty, not the line of loads after it quoting its first load as a joint number;
// blank lines between the blocks and at the end still open.
TEST_F(ModelFileTest, ABlankJointNumberLineIsNamedItself)
{
    const std::vector<std::string> lines = WrittenLines();
    BuildFrame(*s);
    const auto before = std::make_unique<PlaneProgramState>(*s);
    before->LanguageFlag = 1;
    s->LanguageFlag = 1;
    const struct Case {
        const char* name;
        int blank;        // the joint-number line left blank (24 or 29)
        int loadLine;     // a line of loads given another first value, 0 for none
        const char* first;
    } cases[] = {
        {"FirstJoint", 24, 0, nullptr},
        {"SecondJoint", 29, 0, nullptr},
        // The load line after it starts with a number that is a joint of the model: still the blank is named.
        {"LoadsStartingWithAJointNumber", 24, 25, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> damaged = lines;
        damaged[static_cast<std::size_t>(c.blank - 1)] = "";
        if (c.loadLine) damaged[static_cast<std::size_t>(c.loadLine - 1)].replace(0, 1, c.first);
        for (const char* blank : {"", "   "}) {
            damaged[static_cast<std::size_t>(c.blank - 1)] = blank;
            const PlaneOutcome refused = PlaneReadModelFile(*s, writeFile(Joined(damaged), "BAD.KV1"));
            EXPECT_FALSE(refused.ok);
            EXPECT_NE(refused.message.find("BAD.KV1, line " + std::to_string(c.blank) +
                                           " (the line is empty where the number of a loaded joint belongs)"),
                      std::string::npos)
                << refused.message;
            ExpectSameModel(*s, *before);
        }
    }
    s->LanguageFlag = 0;
    std::vector<std::string> damaged = lines;
    damaged[23] = "";
    const PlaneOutcome turkish = PlaneReadModelFile(*s, writeFile(Joined(damaged), "BAD.KV1"));
    EXPECT_NE(turkish.message.find("BAD.KV1, satir 24 (satir bos: burada yuklu bir dugumun numarasi olmali)"), std::string::npos)
        << turkish.message;

    // Blank lines before, between and after the blocks are no values.
    std::vector<std::string> spaced = lines;
    spaced.insert(spaced.begin() + 28, {"", "  "});
    spaced.insert(spaced.begin() + 23, "");
    spaced.push_back("");
    ASSERT_TRUE(PlaneReadModelFile(*r, writeFile(Joined(spaced), "SPACED.KV1")));
    EXPECT_EQ(r->PlaneJointLoadTable[1].Py[1], -1.0f);
    EXPECT_EQ(r->PlaneJointLoadTable[2].Py[4], -4.0f);
}

// The largest single-precision value is written as "3.4028235E+38", which is a little above it and rounds to
// it: the file reads back with the value it was written from.
TEST_F(ModelFileTest, TheLargestSingleValueReadsBack)
{
    constexpr float largest = std::numeric_limits<float>::max();
    BuildFrame(*s);
    s->PlaneMemberTable[2].Area = largest;
    s->PlaneMemberTable[2].Ix = largest;
    // Coordinates at the limit of the model's rule, either side.
    s->PlaneJointTable[3].X = 1e5f;
    s->PlaneJointTable[4].Y = -1e5f;
    ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "BIG.KV1"));
    EXPECT_NE(ReadBytes(folder / "BIG.KV1").find("3.4028235E+38"), std::string::npos);
    const PlaneOutcome read = PlaneReadModelFile(*r, folder / "BIG.KV1");
    ASSERT_TRUE(read.ok) << read.message;
    ExpectSameModel(*s, *r);
}

struct DamagedCase {
    const char* what;
    std::string text;
};

const std::string Combos =
    "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n";

// 400 bytes of a fixed pseudo-random sequence (a linear congruential generator), line breaks among them.
std::string RandomBytes()
{
    std::string bytes;
    std::uint32_t x = 12345;
    for (int i = 0; i < 400; ++i) {
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>((x >> 16) & 0xFF);
    }
    return bytes;
}

class DamagedModelFile : public ModelFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedModelFile, IsRefusedWithAMessageAndTheModelStays)
{
    BuildFrame(*s);
    const auto before = std::make_unique<PlaneProgramState>(*s);
    const auto path = writeFile(GetParam().text, "BOZUK.KV1");
    for (int language : {0, 1}) {
        s->LanguageFlag = language;
        const PlaneOutcome outcome = PlaneReadModelFile(*s, path);
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("BOZUK.KV1"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(language ? "line" : "satir"), std::string::npos) << outcome.message;
    }
    ExpectSameModel(*s, *before);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedModelFile,
    ::testing::Values(DamagedCase{"JointCountBeyondTable", "T\r\n2001,0,0,0,4,1000,2100000\r\n"},
        DamagedCase{"MemberCountBeyondTable", "T\r\n0,0,2001,0,4,1000,2100000\r\n"},
        DamagedCase{"LoadTypeCountBeyondTable", "T\r\n0,1001,0,0,4,1000,2100000\r\n"},
        DamagedCase{"NegativeCount", "T\r\n-1,0,0,0,4,1000,2100000\r\n"},
        DamagedCase{"CaseCountFive", "T\r\n0,0,0,0,5,1000,2100000\r\n"},
        DamagedCase{"CaseCountZero", "T\r\n0,0,0,0,0,1000,2100000\r\n"},
        DamagedCase{"TextForNumber", "T\r\n1,0,0,0,4,bin,2100000\r\n"},
        DamagedCase{"EndInsideAJoint", "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "1,2,0\r\n"},
        DamagedCase{"HostJointBeyondTable", "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,2001,0,0,0\r\n"},
        DamagedCase{"NegativeHostJoint", "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,0,-3,0,0\r\n"},
        DamagedCase{"MemberEndBeyondTable",
            "T\r\n2,0,1,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK\r\nS\r\n1,2001,0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n"},
        DamagedCase{"NegativeMemberEnd",
            "T\r\n2,0,1,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK\r\nS\r\n-1,2,0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n"},
        DamagedCase{"EndCodeBeyond16Bits",
            "T\r\n2,0,1,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK\r\nS\r\n1,2,40000,0,0,0,0,0,0,0\r\n0,0,0,0\r\n"},
        DamagedCase{"LoadTypeBeyondTable",
            "T\r\n2,0,1,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK\r\nS\r\n1,2,0,0,0,0,0,0,0,0\r\n0,1001,0,0\r\n"},
        DamagedCase{"LoadedJointBeyondTable",
            "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n 2001 \r\n1,2,3\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"},
        DamagedCase{"LoadedJointZero",
            "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n 0 \r\n1,2,3\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"},
        DamagedCase{"IntegerTooLarge", "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,99999\r\n"},
        DamagedCase{"LoadedJointBeyondTheJointCount",
            "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n 2 \r\n1,2,3\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"},
        DamagedCase{"AJointsLoadsGivenTwice",
            "T\r\n1,0,0,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n 1 \r\n1,2,3\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"
            " 1 \r\n4,5,6\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n"},
        DamagedCase{"ControlBytesInTheTitle", std::string("T\x01\x02\r\n1,0,0,0,4,1000,2100000\r\n")},
        DamagedCase{"NegativeFoundationWidth",
            "T\r\n2,0,1,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\n1,0,0,0,0,0\r\nK\r\nS\r\n1,2,0,0,0,0,0,1500,312500,-1\r\n0,0,0,0\r\nA\r\nB\r\nC\r\nD\r\n"},
        DamagedCase{"RandomBytes", RandomBytes()},
        DamagedCase{"CutShort", "T\r\n2,0,1,0,4,1000,2100000\r\n" + Combos + "0,0,0,0,0,0\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ModelFileTest, MissingFileIsReportedByName)
{
    const PlaneOutcome outcome = PlaneReadModelFile(*s, folder / "YOK.KV1");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("YOK.KV1"), std::string::npos);
}

TEST_F(ModelFileTest, WriteIntoAFolderThatCannotBeMadeIsReportedAndLeavesNoFile)
{
    BuildFrame(*s);
    // A file stands where the folder would go (a missing folder is made).
    { std::ofstream blocking(folder / "a file"); blocking << "not a folder"; }
    const PlaneOutcome outcome = PlaneSaveModelFile(*s, folder / "a file" / "yok" / "A.KV1");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("A.KV1"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a file"));
    EXPECT_TRUE(PlaneSaveModelFile(*s, folder / "yok" / "A.KV1").ok);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "yok" / "A.KV1"));
}

TEST_F(ModelFileTest, NewModelKeepsTheTitleForTheNextSave)
{
    BuildFrame(*s);
    PlaneNewModel(*s);
    ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "N.KV1"));
    EXPECT_EQ(ReadBytes(folder / "N.KV1").substr(0, 20), "Depo \xE7\x61t\xFDs\xFD, aks A\r\n");
}

TEST_F(ModelFileTest, ReadingDerivesUnitsAndRefillsTheCaseList)
{
    BuildFrame(*s);
    ASSERT_TRUE(PlaneSaveModelFile(*s, folder / "U.KV1"));
    r->UnitOptions[1] = 1;
    ASSERT_TRUE(PlaneReadModelFile(*r, folder / "U.KV1"));
    EXPECT_EQ(r->ForceUnitLabel, "(kN)");
    EXPECT_EQ(r->ForceUnitFactor, 10);
    EXPECT_EQ(r->LineLoadUnitLabel, "kN/m");
    EXPECT_EQ(r->CaseListItems[3], "3-DEPREM X");
    EXPECT_EQ(r->CurrentLoadCase, 1);
}

}  // namespace
}  // namespace kiv1
