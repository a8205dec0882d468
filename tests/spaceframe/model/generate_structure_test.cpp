// The structure generator: the rows of each type, the joints, members, names, sections and supports it
// writes, what it refuses (leaving the model as it was), and analyses of a generated frame and truss checked
// against hand calculations.

#include "spaceframe/model/generate_structure.h"

#include "helpers/analysis_run.h"
#include "model_test_support.h"

#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/start_up.h"
#include "spaceframe/model/table_room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using testing::RecordingViewHost;

struct Point3 {
    float X, Y, Z;
};

class GenerateStructureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s->AttachHost(&host);
        ASSERT_TRUE(RunStartUp(*s, KIV_DATA_DIR)) << (host.messages.empty() ? "" : host.messages.front());
        host.messages.clear();
        host.calls.clear();
    }

    void ExpectJoint(int joint, Point3 at, int support = 0)
    {
        ASSERT_LE(joint, s->JointCount);
        const JointRecord& j = s->JointTable[joint];
        EXPECT_FLOAT_EQ(j.X, at.X) << "joint " << joint;
        EXPECT_FLOAT_EQ(j.Y, at.Y) << "joint " << joint;
        EXPECT_FLOAT_EQ(j.Z, at.Z) << "joint " << joint;
        EXPECT_EQ(j.Support, support) << "joint " << joint;
        EXPECT_EQ(j.SupportChanged, 1) << "joint " << joint;
    }

    void ExpectMember(int member, const std::string& name, const std::string& section, int jointI, int jointJ,
                      float angle = 0)
    {
        ASSERT_LE(member, s->MemberCount);
        const MemberRecord& m = s->MemberTable[member];
        EXPECT_EQ(m.Name.trimmed(), name) << "member " << member;
        EXPECT_EQ(m.Section.trimmed(), section) << "member " << member;
        EXPECT_EQ(m.JointI, jointI) << "member " << member;
        EXPECT_EQ(m.JointJ, jointJ) << "member " << member;
        EXPECT_EQ(m.Angle, angle) << "member " << member;
    }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    RecordingViewHost host;
};

// ---- Rows of the dialog ----

TEST_F(GenerateStructureTest, RowsOfEachTypeWithCaptionsAndDefaults)
{
    struct Case {
        int type;
        std::vector<std::string> defaults;
        int row;
        std::string turkish, english;
    };
    const std::vector<std::string> truss{"20", "3", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"};
    const std::vector<Case> cases{
        {0, {"5", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, 5, "Z KAT SAYISI", "Z STORY NUMBER"},
        {1, truss, 2, "MAKAS ARALIK SAYISI", "TRUSS SPACE NUMBER "},
        {2, truss, 6, "DIYAGONAL PROFILI", "TRUSS DIAGONAL CHORD PROFILE"},
        {3, {"20", "3", "1", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, 2,
         "MAKAS KENAR YUKSEKLIGI (m)", "TRUSS SIDE HEIGHT           (m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<GeneratorRow>& rows = GeneratorRows(c.type);
        ASSERT_EQ(GeneratorRowCountOf(c.type), static_cast<int>(c.defaults.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(rows[r].Default, c.defaults[r]) << "row " << r;
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row)].Turkish, c.turkish);
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row)].English, c.english);
    }
    EXPECT_EQ(GeneratorRowCountOf(4), 0);
    EXPECT_EQ(GeneratorRowCountOf(-1), 0);
}

TEST_F(GenerateStructureTest, EveryDefaultSectionIsKnownToTheShippedLibrary)
{
    // A default the library does not know gives members without section values, which no analysis can use.
    for (int type = 0; type < StructureTypeCount; ++type)
        for (const GeneratorRow& row : GeneratorRows(type)) {
            if (ParseNumber(row.Default) != 0) continue;
            const SectionProperties section = SectionFromName(*s, row.Default);
            EXPECT_NE(section.Kind, SectionKindNone) << row.Default;
            EXPECT_GT(section.SectionArea, 0) << row.Default;
        }
    // The double angles are two library angles: the area is twice the angle's (L90x90x8: 13.9 cm²).
    EXPECT_NEAR(SectionFromName(*s, "DL90x90x8").SectionArea, 2 * 13.9, 0.02 * 2 * 13.9);
}

// ---- Frame grid ----

TEST_F(GenerateStructureTest, FrameGridWithTheDefaults)
{
    const GenerationResult result = GenerateFrameGrid(*s, {});
    ASSERT_TRUE(result.Generated) << result.Refusal;
    EXPECT_TRUE(result.Warnings.empty());
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(s->JointCount, 27);
    ASSERT_EQ(s->MemberCount, 42);
    // Joint k·9 + j·3 + i + 1 at (5i, 5j, 3k); the 9 joints of level 0 are fixed supports.
    for (int k = 0; k <= 2; ++k)
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 2; ++i)
                ExpectJoint(k * 9 + j * 3 + i + 1, {5.f * i, 5.f * j, 3.f * k}, k == 0 ? 1 : 0);
    // Level 1: along X B1 (10-11) .. B6 (17-18), along Y B7 (10-13) .. B12 (15-18); level 2 from B13.
    ExpectMember(1, "B1", "IPE300", 10, 11);
    ExpectMember(6, "B6", "IPE300", 17, 18);
    ExpectMember(7, "B7", "IPE300", 10, 13);
    ExpectMember(8, "B8", "IPE300", 13, 16);
    ExpectMember(12, "B12", "IPE300", 15, 18);
    ExpectMember(13, "B13", "IPE300", 19, 20);
    ExpectMember(24, "B24", "IPE300", 24, 27);
    ExpectMember(25, "C25", "IPE300", 1, 10);
    ExpectMember(33, "C33", "IPE300", 9, 18);
    ExpectMember(34, "C34", "IPE300", 10, 19);
    ExpectMember(42, "C42", "IPE300", 18, 27);
    for (int m = 1; m <= 24; ++m) {
        const MemberRecord& beam = s->MemberTable[m];
        EXPECT_EQ(s->JointTable[beam.JointI].Z, s->JointTable[beam.JointJ].Z);
        EXPECT_TRUE(s->JointTable[beam.JointI].Z == 3 || s->JointTable[beam.JointI].Z == 6);
    }
    // Section values of IPE300 (published: A = 53.8 cm², I = 8356 and 604 cm⁴; the library's outlines
    // chord the root fillets, which adds up to 2.5 % to the I-sections).
    const MemberRecord& column = s->MemberTable[25];
    EXPECT_NEAR(column.Area, 53.8, 0.025 * 53.8);
    EXPECT_NEAR(std::max(column.Ix, column.Iy), 8356, 0.025 * 8356);
    EXPECT_NEAR(std::min(column.Ix, column.Iy), 604, 0.025 * 604);
    for (int m = 1; m <= 42; ++m)
        EXPECT_EQ(s->MemberTable[m].Area, column.Area) << m;
}

TEST_F(GenerateStructureTest, FrameGridCountsAndNumberingForUnequalSpans)
{
    // nx = 3, ny = 1, nz = 2: (4·2)·3 = 24 joints; per level 2·3 beams along X and 4·1 along Y, 8 columns
    // per storey: 2·10 + 2·8 = 36 members.
    FrameGridParameters p;
    p.SpacingX = 4;
    p.SpacingY = 6;
    p.StoreyHeight = 3.5;
    p.CountX = 3;
    p.CountY = 1;
    p.BeamSection = "IPE200";
    p.ColumnSection = "HEB200";
    ASSERT_TRUE(GenerateFrameGrid(*s, p).Generated);
    ASSERT_EQ(s->JointCount, 24);
    ASSERT_EQ(s->MemberCount, 36);
    ExpectJoint(8, {12, 6, 0}, 1);
    ExpectJoint(9, {0, 0, 3.5f});
    ExpectJoint(24, {12, 6, 7});
    ExpectMember(7, "B7", "IPE200", 9, 13);    // first beam along Y, level 1
    ExpectMember(10, "B10", "IPE200", 12, 16);  // last beam along Y, level 1
    ExpectMember(11, "B11", "IPE200", 17, 18);
    ExpectMember(21, "C21", "HEB200", 1, 9);
    ExpectMember(36, "C36", "HEB200", 16, 24);
}

TEST_F(GenerateStructureTest, SpacingsTypedAsDecimalsBuildTheJointsAtThoseSpacings)
{
    // Spacings no binary fraction holds exactly: every joint lies at i·0.35, j·2.75, k·3.3 as single
    // precision rounds them, and no two joints are closer than the merge distance.
    const GenerationResult grid = GenerateStructure(*s, FrameGridType, {"0.35", "2.75", "3.3", "3", "2", "2", "IPE300", "IPE300"});
    ASSERT_TRUE(grid.Generated) << grid.Refusal;
    ASSERT_EQ(s->JointCount, 4 * 3 * 3);
    for (int k = 0; k <= 2; ++k)
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 3; ++i)
                ExpectJoint(k * 12 + j * 4 + i + 1, {float(i * 0.35), float(j * 2.75), float(k * 3.3)}, k == 0 ? 1 : 0);
    for (const int r : RepeatedJoints(*s)) EXPECT_EQ(r, 0);
    // The smallest spacing the clean-up leaves as two joints, typed as 0.01, still builds.
    EXPECT_TRUE(GenerateStructure(*s, FrameGridType, {"0.01", "0.01", "0.01", "2", "2", "2", "IPE300", "IPE300"}).Generated);
    for (const int r : RepeatedJoints(*s)) EXPECT_EQ(r, 0);
    // Trusses of small decimal sizes: 2.75 m long, 0.35 m high, 10 panels of 0.275 m.
    for (const int type : {FallingDiagonalTrussType, RisingDiagonalTrussType}) {
        const GenerationResult truss = GenerateStructure(*s, type, {"2.75", "0.35", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"});
        ASSERT_TRUE(truss.Generated) << truss.Refusal;
        ExpectJoint(2, {float(0.275), 0, 0});
        ExpectJoint(s->JointCount, {2.75f, 0, 0});
        for (const int r : RepeatedJoints(*s)) EXPECT_EQ(r, 0);
    }
    const GenerationResult ends = GenerateStructure(*s, EndVerticalTrussType, {"2.75", "0.35", "0.05", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"});
    ASSERT_TRUE(ends.Generated) << ends.Refusal;
    ExpectJoint(2, {0, 0, 0.05f});
    for (const int r : RepeatedJoints(*s)) EXPECT_EQ(r, 0);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
}

TEST_F(GenerateStructureTest, ManyBaysOfDecimalSpacingsLeaveTheCleanUpNothingToMerge)
{
    // 40 bays of 0.35 m, 20 of 1,2 m (a decimal comma) and 19 storeys of 3.3 m: 41 × 21 × 20 = 17220 joints,
    // the far corner at (14, 24, 62.7) as single precision holds it, and no two joints the clean-up would merge.
    const GenerationResult grid = GenerateStructure(*s, FrameGridType, {"0.35", "1,2", "3.3", "40", "20", "19", "IPE300", "HEA200"});
    ASSERT_TRUE(grid.Generated) << grid.Refusal;
    ASSERT_EQ(s->JointCount, 17220);
    ExpectJoint(17220, {float(40 * 0.35), float(20 * 1.2), float(19 * 3.3)});
    ExpectJoint(41, {float(40 * 0.35), 0, 0}, 1);
    EXPECT_FALSE(DataCleanupPresets(*s)[0]);
    // A pitched truss of 12 panels of 1.1 m with a 1.35 m apex: joints at the panel points, none merging.
    const GenerationResult truss = GenerateStructure(*s, FallingDiagonalTrussType, {"13.2", "1.35", "12", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"});
    ASSERT_TRUE(truss.Generated) << truss.Refusal;
    ExpectJoint(2, {float(1.1), 0, 0});
    ExpectJoint(s->JointCount, {13.2f, 0, 0});
    EXPECT_FALSE(DataCleanupPresets(*s)[0]);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
}

TEST_F(GenerateStructureTest, FrameGridWithoutStoreysIsOneLevelOfSupportedJoints)
{
    FrameGridParameters p;
    p.StoreyCount = 0;
    ASSERT_TRUE(GenerateFrameGrid(*s, p).Generated);
    EXPECT_EQ(s->JointCount, 9);
    EXPECT_EQ(s->MemberCount, 0);
    for (int j = 1; j <= 9; ++j)
        ExpectJoint(j, {5.f * ((j - 1) % 3), 5.f * ((j - 1) / 3), 0}, 1);
}

// ---- Trusses ----

TEST_F(GenerateStructureTest, FallingDiagonalTrussWithTheDefaults)
{
    ASSERT_TRUE(GenerateFallingDiagonalTruss(*s, {}).Generated);
    ASSERT_EQ(s->JointCount, 20);
    ASSERT_EQ(s->MemberCount, 20);
    // Panels of 2 m; the top chord rises 0.3 m per metre to the apex, joint 11 at (10, 0, 3).
    ExpectJoint(1, {0, 0, 0});
    ExpectJoint(2, {2, 0, 0});
    ExpectJoint(3, {2, 0, 0.6f});
    ExpectJoint(11, {10, 0, 3});
    ExpectJoint(17, {16, 0, 1.2f});
    ExpectJoint(20, {20, 0, 0});
    ExpectMember(1, "O1", "DL90x90x8", 1, 11, 180);
    ExpectMember(2, "O1", "DL90x90x8", 11, 20, 180);
    ExpectMember(3, "U1", "DL60x60x8", 1, 20);
    for (int i = 1; i <= 9; ++i)
        ExpectMember(3 + i, "V1", "DL70x70x7", 2 * i, 2 * i + 1);
    // Eight diagonals falling towards the middle of the bottom chord.
    const std::pair<int, int> diagonals[] = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {10, 13}, {12, 15}, {14, 17}, {16, 19}};
    for (int d = 0; d < 8; ++d)
        ExpectMember(13 + d, "D1", "DL70x70x7", diagonals[d].first, diagonals[d].second);
    for (int m = 1; m <= 20; ++m)
        EXPECT_GT(s->MemberTable[m].Area, 0) << m;
}

TEST_F(GenerateStructureTest, RisingDiagonalTrussWithFourPanelsIsSymmetricAboutTheApex)
{
    PitchedTrussParameters p;
    p.PanelCount = 4;
    ASSERT_TRUE(GenerateRisingDiagonalTruss(*s, p).Generated);
    ASSERT_EQ(s->JointCount, 8);
    ASSERT_EQ(s->MemberCount, 8);
    ExpectJoint(5, {10, 0, 3});
    ExpectMember(7, "D1", "DL70x70x7", 2, 5);
    ExpectMember(8, "D1", "DL70x70x7", 5, 6);
}

TEST_F(GenerateStructureTest, OddPanelCountsAreRoundedDownToEven)
{
    for (const int type : {FallingDiagonalTrussType, RisingDiagonalTrussType}) {
        SCOPED_TRACE(type);
        std::array<std::string, GeneratorRowLimit> rows{"21", "3.5", "7", "IPE200", "IPE160", "IPE120", "IPE100"};
        ASSERT_TRUE(GenerateStructure(*s, type, rows).Generated);
        EXPECT_EQ(s->JointCount, 12);
        EXPECT_EQ(s->MemberCount, 12);
        ExpectJoint(7, {10.5f, 0, 3.5f});  // apex N + 1 = 7 at the middle
        ExpectJoint(12, {21, 0, 0});
        ExpectMember(3, "U1", "IPE160", 1, 12);
    }
}

TEST_F(GenerateStructureTest, TrussWithEndVerticalsWithTheDefaults)
{
    ASSERT_TRUE(GenerateEndVerticalTruss(*s, {}).Generated);
    ASSERT_EQ(s->JointCount, 22);
    ASSERT_EQ(s->MemberCount, 24);
    ExpectJoint(1, {0, 0, 0});
    ExpectJoint(2, {0, 0, 1});       // the top chord starts at the side height
    ExpectJoint(4, {2, 0, 1.4f});    // rising 0.2 m per metre
    ExpectJoint(12, {10, 0, 3});     // the apex
    ExpectJoint(20, {18, 0, 1.4f});
    ExpectJoint(22, {20, 0, 1});
    ExpectMember(1, "O1", "DL90x90x8", 2, 12, 180);
    ExpectMember(2, "O1", "DL90x90x8", 12, 22, 180);
    ExpectMember(3, "U1", "DL60x60x8", 1, 21);
    for (int i = 1; i <= 11; ++i)
        ExpectMember(3 + i, "V1", "DL70x70x7", 2 * i - 1, 2 * i);
    ExpectMember(15, "D1", "DL70x70x7", 2, 3);
    ExpectMember(19, "D1", "DL70x70x7", 10, 11);
    ExpectMember(20, "D1", "DL70x70x7", 11, 14);
    ExpectMember(24, "D1", "DL70x70x7", 19, 22);
    for (int j = 1; j <= 22; ++j)
        EXPECT_EQ(s->JointTable[j].Support, 0);
}

TEST_F(GenerateStructureTest, SmallestTrussesHaveTwoPanels)
{
    PitchedTrussParameters p;
    p.PanelCount = 2;
    ASSERT_TRUE(GenerateFallingDiagonalTruss(*s, p).Generated);
    EXPECT_EQ(s->JointCount, 4);
    EXPECT_EQ(s->MemberCount, 4);
    ExpectMember(4, "V1", "DL70x70x7", 2, 3);
    EndVerticalTrussParameters q;
    q.PanelCount = 3;
    ASSERT_TRUE(GenerateEndVerticalTruss(*s, q).Generated);
    EXPECT_EQ(s->JointCount, 6);
    EXPECT_EQ(s->MemberCount, 8);
    ExpectJoint(4, {10, 0, 3});
}

// ---- The end of every generation ----

TEST_F(GenerateStructureTest, GenerationFitsTheViewsToTheNewModel)
{
    ASSERT_TRUE(GenerateEndVerticalTruss(*s, {}).Generated);
    EXPECT_EQ(s->PlanLevelSet, 1);
    EXPECT_EQ(s->SectionPlaneSet, 1);
    EXPECT_EQ(s->WindowLayout[1], 1);
    const std::vector<std::string> last(host.calls.end() - 4, host.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"ComputeModelExtents", "PlanZoomAll", "SectionZoomAll",
                                              "RedrawAllViews"}));
}

TEST_F(GenerateStructureTest, GenerationReplacesTheWholeModel)
{
    ASSERT_TRUE(GenerateFrameGrid(*s, {}).Generated);
    JointLoadRecord load;
    load.Joint = 20;
    load.LoadCase = 1;
    load.Pz = 5;
    ASSERT_EQ(AppendJointLoad(*s, load), 1);
    ASSERT_TRUE(GenerateFallingDiagonalTruss(*s, {}).Generated);
    EXPECT_EQ(s->JointCount, 20);
    EXPECT_EQ(s->JointLoadTable[1].Joint, 0);
    EXPECT_EQ(s->JointTable[21], JointRecord{});
    EXPECT_EQ(s->MemberTable[21], MemberRecord{});
}

TEST_F(GenerateStructureTest, UnknownSectionNameGivesOneWarningAndTheModelIsStillGenerated)
{
    PitchedTrussParameters p;
    p.TopChordSection = "LL90x8";  // no library name: double angles are spelled DL90x90x8
    p.DiagonalSection = "QQ1";
    const GenerationResult result = GenerateRisingDiagonalTruss(*s, p);
    ASSERT_TRUE(result.Generated);
    ASSERT_EQ(result.Warnings.size(), 1u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], result.Warnings[0]);
    EXPECT_NE(result.Warnings[0].find("\"LL90x8\", \"QQ1\""), std::string::npos) << result.Warnings[0];
    EXPECT_EQ(s->MemberCount, 20);
    EXPECT_EQ(s->MemberTable[1].Section.trimmed(), "LL90x8");
    EXPECT_EQ(s->MemberTable[1].Area, 0);
    EXPECT_GT(s->MemberTable[3].Area, 0);
    // A rectangle "width x depth" in centimetres is a known section.
    host.messages.clear();
    p.TopChordSection = "20x30";
    p.DiagonalSection = "DL70x70x7";
    const GenerationResult rectangle = GenerateRisingDiagonalTruss(*s, p);
    EXPECT_TRUE(rectangle.Warnings.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FLOAT_EQ(s->MemberTable[1].Area, 600);
    s->LanguageFlag = 1;
    p.BottomChordSection = "NOSUCH";
    EXPECT_EQ(GenerateRisingDiagonalTruss(*s, p).Warnings.at(0).rfind("Section not in the section library", 0), 0u);
}

// ---- Refused requests ----

TEST_F(GenerateStructureTest, RefusedRequestsLeaveTheModelAsItWasWithAMessage)
{
    struct Case {
        int type;
        std::array<std::string, GeneratorRowLimit> rows;
        std::string english;  // start of the English message
    };
    const std::vector<Case> cases{
        {0, {"5", "5", "3", "0", "2", "2", "IPE300", "IPE300"}, "X SPACE NUMBER \"0\": must be a whole number of 1"},
        {0, {"5", "5", "3", "-1", "2", "2", "IPE300", "IPE300"}, "X SPACE NUMBER \"-1\": must be a whole number of 1"},
        {0, {"5", "5", "3", "2.5", "2", "2", "IPE300", "IPE300"}, "X SPACE NUMBER \"2.5\": must be a whole number of 1"},
        {0, {"5", "5", "3", "abc", "2", "2", "IPE300", "IPE300"}, "X SPACE NUMBER \"abc\": is not a number"},
        {0, {"5", "5", "3", "2", "0", "2", "IPE300", "IPE300"}, "Y SPACE NUMBER \"0\": must be a whole number of 1"},
        {0, {"5", "5", "3", "2", "2", "-1", "IPE300", "IPE300"}, "Z STORY NUMBER \"-1\": must be a whole number of 0"},
        {0, {"5", "5", "3", "2", "2", "1,5", "IPE300", "IPE300"}, "Z STORY NUMBER \"1,5\": must be a whole number of 0"},
        {1, {"20", "3", "1", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SPACE NUMBER \"1\": must be"},
        {1, {"20", "3", "0", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SPACE NUMBER \"0\": must be"},
        {2, {"20", "3", "1.9", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SPACE NUMBER \"1.9\": must be"},
        {2, {"20", "3", "-4", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SPACE NUMBER \"-4\": must be"},
        {3, {"20", "3", "1", "1", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SPACE NUMBER \"1\": must be"},
        {3, {"20", "3", "1", "", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SPACE NUMBER: left empty, a number is needed"},
        // A count takes no fraction: 4.5 panels are not built as 4 (an odd count is still built one panel less).
        {1, {"20", "3", "4.5", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"},
         "TRUSS SPACE NUMBER \"4.5\": must be a whole number of 2 or more"},
        {3, {"20", "3", "1", "10,5", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"},
         "TRUSS SPACE NUMBER \"10,5\": must be a whole number of 2 or more"},
        // A number with something after it is no number: it is refused, not read as its leading number.
        {0, {"5 m", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, "X AXIS SPACE (m) \"5 m\": is not a number"},
        {0, {"5", "5", "3", "1x", "2", "2", "IPE300", "IPE300"}, "X SPACE NUMBER \"1x\": is not a number"},
        {1, {"20", "3", "10 panels", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"},
         "TRUSS SPACE NUMBER \"10 panels\": is not a number"},
        // A section name holding a double quote, which the file cannot keep, as the member page refuses it.
        {0, {"5", "5", "3", "2", "2", "2", "IPE\"300", "IPE300"}, "BEAM PROFILE \"IPE\"300\": a name cannot hold"},
        {3, {"20", "3", "1", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL\""},
         "TRUSS DIAGONAL CHORD PROFILE \"DL\"\": a name cannot hold"},
        // Spacings, heights and lengths of 0 or below would build members of no length.
        {0, {"0", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, "X AXIS SPACE (m) \"0\": must be above 0"},
        {0, {"5", "-5", "3", "2", "2", "2", "IPE300", "IPE300"}, "Y AXIS SPACE (m) \"-5\": must be above 0"},
        {0, {"5", "5", "0", "2", "2", "2", "IPE300", "IPE300"}, "Z STORY SPACE(m) \"0\": must be above 0"},
        {0, {"5", "5", "abc", "2", "2", "2", "IPE300", "IPE300"}, "Z STORY SPACE(m) \"abc\": is not a number"},
        {1, {"0", "3", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS TOTAL LENGTH (m) \"0\": must be"},
        {2, {"20", "-3", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS MID HEIGHT (m) \"-3\": must"},
        {3, {"-20", "3", "1", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS TOTAL LENGTH (m) \"-20\": must"},
        {3, {"20", "0", "1", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS MID HEIGHT"},
        {3, {"20", "3", "0", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SIDE HEIGHT (m) \"0\": must"},
        // Spacings that pass "above 0" on a double but, stored in single precision, give joints on top of each
        // other (closer than the 0.01 m under which the clean-up merges joints), or coordinates beyond it.
        {0, {"1e-50", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, "X AXIS SPACE (m) \"1e-50\": the joints would lie closer"},
        {0, {"5", "0.005", "3", "2", "2", "2", "IPE300", "IPE300"}, "Y AXIS SPACE (m) \"0.005\": the joints would lie closer"},
        {0, {"5", "5", "1e-9", "2", "2", "2", "IPE300", "IPE300"}, "Z STORY SPACE(m) \"1e-9\": the joints would lie closer"},
        {0, {"2e38", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, "X AXIS SPACE (m) \"2e38\": the joints' coordinates"},
        {0, {"1e300", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, "X AXIS SPACE (m) \"1e300\": the joints' coordinates"},
        // Beyond the double range: quoted as typed, not as the largest double it reads as.
        {0, {"1E+309", "5", "3", "2", "2", "2", "IPE300", "IPE300"}, "X AXIS SPACE (m) \"1E+309\": the joints' coordinates"},
        {0, {"5", "5", " 1e999 ", "2", "2", "2", "IPE300", "IPE300"}, "Z STORY SPACE(m) \"1e999\": the joints' coordinates"},
        {3, {"20", "3", "1e309", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"},
         "TRUSS SIDE HEIGHT (m) \"1e309\": the joints' coordinates"},
        {1, {"0.05", "3", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS TOTAL LENGTH (m) \"0.05\": the joints"},
        {2, {"20", "1e-45", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS MID HEIGHT (m) \"1e-45\": the joints"},
        {1, {"1e39", "3", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS TOTAL LENGTH (m) \"1e39\": the joints'"},
        {3, {"20", "3", "0.004", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS SIDE HEIGHT (m) \"0.004\": the joints"},
        {3, {"20", "1e-50", "1", "10", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"}, "TRUSS MID HEIGHT (m) \"1e-50\": the joints"},
        // Counts far beyond the tables: the room check refuses them before anything is computed.
        {0, {"5", "5", "3", "1e300", "1e300", "2", "IPE300", "IPE300"}, "The model can hold at most 20000 joints"},
        {1, {"20", "3", "1e300", "DL90x90x8", "DL60x60x8", "DL70x70x7", "DL70x70x7"},
         "The model can hold at most 20000 joints"},
    };
    s->LanguageFlag = 1;
    ASSERT_TRUE(GenerateEndVerticalTruss(*s, {}).Generated);
    const auto joints = s->JointTable;
    const auto members = s->MemberTable;
    const int jointCount = s->JointCount, memberCount = s->MemberCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.rows[c.type == 0 ? 3 : c.type == 3 ? 3 : 2]);
        host.messages.clear();
        host.calls.clear();
        const GenerationResult result = GenerateStructure(*s, c.type, c.rows);
        EXPECT_FALSE(result.Generated);
        EXPECT_EQ(result.Refusal.rfind(c.english, 0), 0u) << result.Refusal;
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], result.Refusal);
        EXPECT_TRUE(host.calls.empty());  // no new model, no redraw
        EXPECT_EQ(s->JointCount, jointCount);
        EXPECT_EQ(s->MemberCount, memberCount);
        EXPECT_TRUE(s->JointTable == joints);
        EXPECT_TRUE(s->MemberTable == members);
    }
    EXPECT_EQ(GenerateStructure(*s, 0, {"1e-50", "5", "3", "2", "2", "2", "IPE300", "IPE300"}).Refusal,
              "X AXIS SPACE (m) \"1e-50\": the joints would lie closer than .01 m, which counts as one joint. The model "
              "was not changed.");
    EXPECT_EQ(GenerateStructure(*s, 0, {"5", "5", "3", "2.5", "2", "2", "IPE300", "IPE300"}).Refusal,
              "X SPACE NUMBER \"2.5\": must be a whole number of 1 or more. The model was not changed.");
    // In Turkish.
    s->LanguageFlag = 0;
    const GenerationResult turkish = GenerateStructure(*s, 0, cases[0].rows);
    EXPECT_EQ(turkish.Refusal, "X ARALIK SAYISI \"0\": 1 veya daha buyuk bir tam sayi olmali. Model degistirilmedi.");
    EXPECT_EQ(GenerateStructure(*s, 0, {"1e-50", "5", "3", "2", "2", "2", "IPE300", "IPE300"}).Refusal,
              "X AKS ARALIGI (m) \"1e-50\": dugumler .01 m'den yakin olur; bunlar tek dugum sayilir. Model "
              "degistirilmedi.");
    EXPECT_EQ(GenerateStructure(*s, 0, {"1E+309", "5", "3", "2", "2", "2", "IPE300", "IPE300"}).Refusal,
              "X AKS ARALIGI (m) \"1E+309\": dugum koordinatlari bir modelin tutabilecegi araligi asar. Model "
              "degistirilmedi.");
    EXPECT_EQ(GenerateStructure(*s, 0, {"5 m", "5", "3", "2", "2", "2", "IPE300", "IPE300"}).Refusal,
              "X AKS ARALIGI (m) \"5 m\": bir sayi degil. Model degistirilmedi.");
    EXPECT_EQ(GenerateStructure(*s, 0, {"5", "5", "3", "2", "2", "2", "IPE300", "IPE\"300"}).Refusal,
              "KOLON PROFILI \"IPE\"300\": ad cift tirnak (\") tasiyamaz, dosya bunu tutamaz. Model degistirilmedi.");
}

TEST_F(GenerateStructureTest, TheRoomCheckComesBeforeTheModelIsCleared)
{
    struct Case {
        double nx, ny, nz;
        bool fits;
        ModelTable table;
        long long wanted;
    };
    // 100·100·2 = 20000 joints (the bound) and 19800 + 10000 members fit; 20·20·50 = 20000 joints but
    // 49·(3·361 + 76 + 1) = 56840 members do not; 101·100·2 = 20200 joints do not.
    const Case cases[] = {
        {99, 99, 1, true, ModelTable::Joints, 0},
        {19, 19, 49, false, ModelTable::Members, 56840},
        {100, 99, 1, false, ModelTable::Joints, 20200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nx);
        ASSERT_TRUE(GenerateFallingDiagonalTruss(*s, {}).Generated);
        host.messages.clear();
        FrameGridParameters p;
        p.CountX = c.nx;
        p.CountY = c.ny;
        p.StoreyCount = c.nz;
        const GenerationResult result = GenerateFrameGrid(*s, p);
        EXPECT_EQ(result.Generated, c.fits);
        if (c.fits) {
            EXPECT_EQ(s->JointCount, ProgramState::JointBound);
            EXPECT_EQ(s->MemberCount, 29800);
            continue;
        }
        EXPECT_EQ(result.Refusal, TableFullMessage(*s, c.table, c.wanted));
        EXPECT_EQ(host.messages, std::vector<std::string>{result.Refusal});
        EXPECT_EQ(s->JointCount, 20);  // the truss is still there
    }
    // Trusses: 2N joints and 2N members, 2N + 2 joints and 2N + 4 members with end verticals; 200 m long and
    // 100 m high, so that panels of 2 cm and the first verticals of 2 cm stay apart.
    PitchedTrussParameters truss;
    truss.Length = 200;
    truss.Height = 100;
    truss.PanelCount = 10000;
    EXPECT_TRUE(GenerateRisingDiagonalTruss(*s, truss).Generated);
    EXPECT_EQ(s->JointCount, 20000);
    truss.PanelCount = 10002;
    EXPECT_FALSE(GenerateRisingDiagonalTruss(*s, truss).Generated);
    EndVerticalTrussParameters ends;
    ends.Length = 200;
    ends.PanelCount = 9999;  // 9998 panels: 19998 joints
    EXPECT_TRUE(GenerateEndVerticalTruss(*s, ends).Generated);
    EXPECT_EQ(s->JointCount, 19998);
    ends.PanelCount = 10000;
    EXPECT_EQ(GenerateEndVerticalTruss(*s, ends).Refusal, TableFullMessage(*s, ModelTable::Joints, 20002));
    EXPECT_EQ(s->JointCount, 19998);
}

// ---- Analyses of generated structures ----

class GeneratedStructureAnalysis : public GenerateStructureTest {
protected:
    void UseResultFolder(const std::string& name) { s->ModelPath = testing::FreshFolder(name) + "/MODEL"; }

    void AddJointLoad(int joint, int loadCase, float px, float py, float pz)
    {
        JointLoadRecord load;
        load.Joint = joint;
        load.LoadCase = static_cast<std::uint8_t>(loadCase);
        load.Px = px;
        load.Py = py;
        load.Pz = pz;
        ASSERT_GT(AppendJointLoad(*s, load), 0);
    }

    static constexpr double E = 2.1e7;  // t/m², material 1 of a new model
};

TEST_F(GeneratedStructureAnalysis, SingleBayFrameUnderColumnLoadsAndSway)
{
    // One bay of 5 m by 5 m, one storey of 3 m, IPE300 throughout; joints 5..8 are the column tops.
    FrameGridParameters p;
    p.CountX = 1;
    p.CountY = 1;
    p.StoreyCount = 1;
    ASSERT_TRUE(GenerateFrameGrid(*s, p).Generated);
    ASSERT_EQ(s->MemberCount, 8);
    UseResultFolder("generated_frame");
    const double P = 10, H = 4, h = 3;
    for (int top = 5; top <= 8; ++top) {
        AddJointLoad(top, 1, 0, 0, float(P));      // case 1: P down on every column
        AddJointLoad(top, 2, float(H / 4), 0, 0);  // case 2: H/4 along X at every column top
    }
    testing::AnalysisRun run(*s);
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
    const double area = s->MemberTable[5].Area * 1e-4;  // m²

    // Case 1: the four equal columns shorten alike, so the beams only move: each column carries P, and the
    // tops sink by P h / (E A).
    for (int column = 5; column <= 8; ++column) {
        const MemberForceRecord f = run.Forces(run.ElementOf(column, s->MemberTable[column].JointI), 1);
        EXPECT_NEAR(f[Ni], -P, 1e-4 * P) << column;
    }
    for (int beam = 1; beam <= 4; ++beam) {
        const MemberForceRecord f = run.Forces(run.ElementOf(beam, s->MemberTable[beam].JointI), 1);
        EXPECT_NEAR(f[Ni], 0, 1e-4 * P) << beam;
        EXPECT_NEAR(f[Mxi], 0, 1e-4 * P * h) << beam;
        EXPECT_NEAR(f[Myi], 0, 1e-4 * P * h) << beam;
    }
    EXPECT_NEAR(run.Displacement(5, 1)[3], -P * h / (E * area), 1e-4 * P * h / (E * area));

    // Case 2: the frame is symmetric about both middle planes and the load antisymmetric about the one across
    // X, so each column takes the shear H/4 and its end moments add up to H/4 · h; the beams along Y only
    // move with the frame.
    for (int column = 5; column <= 8; ++column) {
        const MemberForceRecord f = run.Forces(run.ElementOf(column, s->MemberTable[column].JointI), 2);
        EXPECT_NEAR(std::hypot(f[Txi], f[Tyi]), H / 4, 1e-4 * H) << column;
        const double endMoments = std::hypot(f[Mxi], f[Myi]) + std::hypot(f[Mxj], f[Myj]);
        EXPECT_NEAR(endMoments, H / 4 * h, 1e-4 * H * h) << column;
        // Each frame along X is a fixed-base portal taking H/2; with k = (Ib / L) / (Ic / h) = 3/5 (columns
        // and beams bend about the same IPE300 axis) the base moment is (H/2 · h / 2)(3k + 1) / (6k + 1).
        // The closed form ignores the members' axial strain, which here moves it by about 0.1 %.
        const double k = 3.0 / 5.0, baseMoment = H / 2 * h / 2 * (3 * k + 1) / (6 * k + 1);
        EXPECT_NEAR(std::hypot(f[Mxi], f[Myi]), baseMoment, 0.005 * baseMoment) << column;
    }
    for (const int beamAlongY : {3, 4}) {
        const MemberForceRecord f = run.Forces(run.ElementOf(beamAlongY, s->MemberTable[beamAlongY].JointI), 2);
        for (const MemberForceField field : {Ni, Txi, Tyi, Mxi, Myi})
            EXPECT_NEAR(f[field], 0, 1e-4 * H * h) << beamAlongY << " field " << field;
    }
}

TEST_F(GeneratedStructureAnalysis, PinJointedTrussUnderAnApexLoad)
{
    // The default truss (20 m, 3 m high, 10 panels) as the engineer's pin-jointed idealisation: every member
    // a hinged bar (Ix = 0), pinned at joint 1 and on a roller at joint 20, P down at the apex.
    // Cutting any panel and taking moments about the top panel point where the top chord and the diagonal
    // meet: the bottom chord carries M(x) / z(x) = (P/2 · x) / (H x / (L/2)) = P L / (4 H) everywhere.
    // The top chord's first bar carries (P/2) / sin θ in compression, tan θ = H / (L/2).
    ASSERT_TRUE(GenerateFallingDiagonalTruss(*s, {}).Generated);
    for (int m = 1; m <= s->MemberCount; ++m)
        s->MemberTable[m].Ix = 0;
    s->JointTable[1].Support = 2;
    s->JointTable[20].Support = 3;
    UseResultFolder("generated_truss");
    const double P = 10, L = 20, H = 3;
    AddJointLoad(11, 1, 0, 0, float(P));
    testing::AnalysisRun run(*s);
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.back());

    int bottomChordElements = 0;
    for (int e = 1; e <= s->AnalysisElementCount; ++e) {
        if (s->AnalysisElementTable[e].Member != 3) continue;
        ++bottomChordElements;
        EXPECT_NEAR(run.Forces(e, 1)[Ni], P * L / (4 * H), 1e-4 * P) << "element " << e;
    }
    EXPECT_EQ(bottomChordElements, 10);  // the bottom chord is split at its nine panel points
    const double sinTheta = H / std::hypot(H, L / 2);
    EXPECT_NEAR(run.Forces(run.ElementOf(1, 1), 1)[Ni], -(P / 2) / sinTheta, 1e-4 * P);
    // The first vertical has nothing to carry: its bottom joint has only the two bottom chord bars.
    EXPECT_NEAR(run.Forces(run.ElementOf(4, 2), 1)[Ni], 0, 1e-4 * P);
}

}  // namespace
}  // namespace kiv3d
