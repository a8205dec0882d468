#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace kiv3d {
namespace {

// A portal frame written by hand in the plane-frame layout: a column 1-2 and a beam 2-3, two load types.
// The beam takes load type 1 (kind 7: q = 2 t/m and point loads 5 t at 2 m and 3 t at 4 m) in load cases 1
// and 3; the column takes load type 2 (nothing) in case 2.
std::string portalFrame()
{
    std::string t = "PORTAL, HAND WRITTEN\r\n";
    t += "3,2,2,0,4,1000,2100000\r\n";
    t += "1.4,1.6,0,0\r\n1,0,1,0\r\n.9,0,1.3,0\r\n";
    for (int k = 4; k <= 9; ++k) t += "0,0,0,0\r\n";
    t += "1,1,1,1\r\n";
    t += "0,0,0,0,1,1\r\n0,3,0,0,0,0\r\n6,3,0,0,3,1\r\n";
    t += "7,2,5,2,3,4,0,0,0,0,0,0\r\n";
    t += "1,0,0,0,0,0,0,0,0,0,0,0\r\n";
    t += "C1\r\nIPE 200\r\n1,2,0,0,22,0,0,28.5,1940,0,0,2,0,0\r\n";
    t += "B1\r\nIPE300\r\n2,3,0,1,42,90,2,53.8,8360,.3,1,0,1,0\r\n";
    t += "ZATI\r\nKAR\r\nRUZGAR\r\nDEPREM\r\n";
    t += " 2 \r\n0,5,-1,0\r\n";  // a joint-load block cut off by the end of the file
    return t;
}

using ImportPlaneFrameTest = testing::ModelTest;

TEST_F(ImportPlaneFrameTest, PortalFrameBecomesASpaceFrameInTheXZPlane)
{
    testing::WriteBytes(folder / "PORTAL.KV1", portalFrame());
    s->LanguageFlag = 1;
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "PORTAL.KV1"));
    // The beam lies on an elastic foundation 0.3 m wide, which Kiv3D does not model; the joint-load block is
    // cut off by the end of the file. The user is told both.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[0].find("no elastic foundation"), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find("B1"), std::string::npos) << host.messages[0];
    EXPECT_EQ(host.messages[0].find("C1"), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[1].find("PORTAL.KV1"), std::string::npos) << host.messages[1];
    EXPECT_EQ(s->ProjectTitle, "PORTAL, HAND WRITTEN");
    ASSERT_EQ(s->JointCount, 3);
    EXPECT_EQ(s->JointTable[3].X, 6);
    EXPECT_EQ(s->JointTable[3].Y, 0);
    EXPECT_EQ(s->JointTable[3].Z, 3);
    EXPECT_EQ(s->JointTable[1].Support, 1);
    EXPECT_EQ(s->JointTable[3].Support, 3);
    ASSERT_EQ(s->MemberCount, 2);
    const MemberRecord& beam = s->MemberTable[2];
    EXPECT_EQ(beam.Name.trimmed(), "B1");
    EXPECT_EQ(beam.Section.trimmed(), "IPE300");
    EXPECT_EQ(beam.JointI, 2);
    EXPECT_EQ(beam.JointJ, 3);
    EXPECT_EQ(beam.HingeJ, 1);
    EXPECT_EQ(beam.UnitWeight, 42);
    EXPECT_EQ(beam.Angle, 90);
    EXPECT_EQ(beam.NodeSpacing, 2);
    EXPECT_EQ(beam.Area, 53.8f);
    EXPECT_EQ(beam.Ix, 8360);
    EXPECT_EQ(beam.Iy, 0);
    EXPECT_EQ(beam.Material, 0);
    EXPECT_EQ(s->PlaneElasticModulus, 2100000);
    EXPECT_EQ(s->MaterialTable[1].E, 2100000.0f);
    EXPECT_EQ(s->MaterialTable[1].Name.trimmed(), "ST37");
    EXPECT_EQ(s->LoadCaseNames[3], "RUZGAR");
    EXPECT_EQ(s->LoadCaseCount, 4);
}

TEST_F(ImportPlaneFrameTest, AnAnalysisMarkInAnOldFileIsNoSupport)
{
    // Older plane-frame files can hold -1 in a joint's support code: it must not become support 255.
    std::string text = portalFrame();
    const std::string joint2 = "0,3,0,0,0,0\r\n";
    text.replace(text.find(joint2), joint2.size(), "0,3,0,0,-1,1\r\n");
    testing::WriteBytes(folder / "OLD.KV1", text);
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "OLD.KV1"));
    EXPECT_EQ(s->JointTable[2].Support, 0);
    EXPECT_EQ(s->JointTable[2].SupportChanged, 0);
    EXPECT_EQ(s->JointTable[1].Support, 1);
}

TEST_F(ImportPlaneFrameTest, LoadTypesBecomeMemberLoadsOfTheLoadCaseThatUsesThem)
{
    testing::WriteBytes(folder / "PORTAL.KV1", portalFrame());
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "PORTAL.KV1"));
    // Beam in case 1: uniform 2 t/m over the whole length, 5 t at 2 m, 3 t at 4 m; the same again in case 3.
    ASSERT_EQ(s->MemberLoadCount, 6);
    const struct {
        int loadCase;
        float q1, q2, a1, a2;
    } expected[] = {{1, 2, 2, 0, 1000}, {1, 5, 0, 2, 0}, {1, 3, 0, 4, 0},
                    {3, 2, 2, 0, 1000}, {3, 5, 0, 2, 0}, {3, 3, 0, 4, 0}};
    for (int row = 1; row <= 6; ++row) {
        const MemberLoadRecord& load = s->MemberLoadTable[row];
        const auto& e = expected[row - 1];
        EXPECT_EQ(load.Member, 2) << row;
        EXPECT_EQ(load.LoadCase, e.loadCase) << row;  // not the load type's kind number 7
        EXPECT_EQ(load.Q1, e.q1) << row;
        EXPECT_EQ(load.Q2, e.q2) << row;
        EXPECT_EQ(load.A1, e.a1) << row;
        EXPECT_EQ(load.A2, e.a2) << row;
        EXPECT_EQ(load.Direction, 0);
        EXPECT_EQ(load.LoadType, 0);
    }
    EXPECT_EQ(s->PlaneLoadTypeTable[1].LoadType, 7);
    EXPECT_EQ(s->JointLoadTable[1].Joint, 0);  // the one joint-load block is cut off, so dropped
}

// The joint loads: joint 2 takes M = 1.5 tm, Px = 5 t, Py = -1 t in case 1 and Py = 2 t in case 3, joint 3
// M = -0.5 tm in case 1. Px stays Px; Py, downward in the plane frame, is Pz, downward in Kiv3D; M,
// counterclockwise with X to the right and Z up, turns about -Y: My = -M.
TEST_F(ImportPlaneFrameTest, JointLoadsBecomeJointLoadsOfTheSameLoadCases)
{
    std::string text = portalFrame();
    text.replace(text.find(" 2 \r\n0,5,-1,0\r\n"), std::string(" 2 \r\n0,5,-1,0\r\n").size(),
                 " 2 \r\n1.5,5,-1\r\n0,0,0\r\n0,0,2\r\n0,0,0\r\n\r\n 3 \r\n-.5,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n");
    testing::WriteBytes(folder / "LOADED.KV1", text);
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "LOADED.KV1"));
    const JointLoadRecord expected[] = {
        {2, 1, 5, 0, -1, 0, -1.5f, 0},
        {2, 3, 0, 0, 2, 0, 0, 0},
        {3, 1, 0, 0, 0, 0, 0.5f, 0},
        {},
    };
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(s->JointLoadTable[row], expected[row - 1]) << row;
}

// Load type 1 is a load along the member (kind 0: q = 2 t/m and 5 t at 1 m), load type 2 a load over the
// horizontal projection (kind 1: q = 3 t/m), load type 3 one of kind 256 (also projected; only its low 8
// bits fit the table). Every member takes type 1 in case 1, type 2 in case 2; the first also type 3 in case 3.
std::string membersEveryWay(const std::vector<std::pair<int, int>>& members)
{
    std::string t = "EVERY WAY\r\n";
    t += "5,3," + std::to_string(members.size()) + ",0,4,0,2100000\r\n";
    for (int k = 1; k <= 10; ++k) t += "1,1,1,1\r\n";
    t += "0,0,0,0,1,1\r\n0,3,0,0,0,0\r\n6,3,0,0,0,0\r\n6,0,0,0,2,1\r\n.00002,6,0,0,0,0\r\n";
    t += "0,2,5,1,0,0,0,0,0,0,0,0\r\n";
    t += "1,3,0,0,0,0,0,0,0,0,0,0\r\n";
    t += "256,3,0,0,0,0,0,0,0,0,0,0\r\n";
    for (std::size_t m = 0; m < members.size(); ++m) {
        t += "M" + std::to_string(m + 1) + "\r\n30x50\r\n";
        t += std::to_string(members[m].first) + "," + std::to_string(members[m].second) + ",0,0,0,30,0,100,20000,0,1,2," +
             (m == 0 ? "3" : "0") + ",0\r\n";
    }
    t += "A\r\nB\r\nC\r\nD\r\n";
    return t;
}

TEST_F(ImportPlaneFrameTest, LoadsAlongTheMemberBecomeLocalLoadsActingOnTheSameSide)
{
    // The plane frame's load along the member acts across it toward its clockwise side (X to the right,
    // Z up). A local load in direction Y acts along -y (the member's upward normal), except on a vertical
    // member, where it acts along +y = +X; a nearly plumb member (axial cosine 1 at five decimals) counts
    // as vertical. The sign of Q1 and Q2 makes the two agree.
    const struct {
        int jointI, jointJ;
        float sign;
        const char* what;
    } members[] = {
        {1, 2, 1, "column drawn upward: +X"},
        {2, 1, -1, "column drawn down: -X"},
        {2, 3, 1, "beam drawn to the right: down"},
        {3, 2, -1, "beam drawn to the left: up"},
        {1, 3, 1, "rising to the right"},
        {3, 1, -1, "falling to the left"},
        {4, 2, -1, "rising to the left"},
        {2, 5, 1, "nearly plumb, drawn upward: +X"},
        {5, 2, -1, "nearly plumb, drawn down: -X"},
    };
    std::vector<std::pair<int, int>> ends;
    for (const auto& m : members) ends.emplace_back(m.jointI, m.jointJ);
    testing::WriteBytes(folder / "EVERYWAY.KV1", membersEveryWay(ends));
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "EVERYWAY.KV1"));
    ASSERT_TRUE(host.messages.empty()) << host.messages.front();
    ASSERT_EQ(s->MemberLoadCount, 3 * static_cast<int>(std::size(members)) + 1);

    int row = 0;
    for (std::size_t m = 0; m < std::size(members); ++m) {
        const auto& e = members[m];
        const int member = static_cast<int>(m) + 1;
        const struct {
            int loadCase, loadType, direction;
            float q1, q2, a1, a2;
        } expected[] = {
            {1, 1, 2, 2 * e.sign, 2 * e.sign, 0, 1000},  // per metre of member, along the whole member
            {1, 1, 2, 5 * e.sign, 0, 1, 0},              // 5 t at 1 m along the member
            {2, 0, 0, 3, 3, 0, 1000},                    // per metre of plan, downward, whatever the direction
            {3, 0, 0, 3, 3, 0, 1000},                    // kind 256 is projected
        };
        for (const auto& x : expected) {
            if (x.loadCase == 3 && member != 1) continue;
            const MemberLoadRecord& load = s->MemberLoadTable[++row];
            EXPECT_EQ(load.Member, member) << e.what;
            EXPECT_EQ(load.LoadCase, x.loadCase) << e.what;
            EXPECT_EQ(load.LoadType, x.loadType) << e.what << ", case " << x.loadCase;
            EXPECT_EQ(load.Direction, x.direction) << e.what << ", case " << x.loadCase;
            EXPECT_EQ(load.Q1, x.q1) << e.what << ", case " << x.loadCase;
            EXPECT_EQ(load.Q2, x.q2) << e.what << ", case " << x.loadCase;
            EXPECT_EQ(load.A1, x.a1) << e.what << ", case " << x.loadCase;
            EXPECT_EQ(load.A2, x.a2) << e.what << ", case " << x.loadCase;
        }
    }
    // The plane frame's load types themselves are kept as read.
    EXPECT_EQ(s->PlaneLoadTypeTable[1].LoadType, 0);
    EXPECT_EQ(s->PlaneLoadTypeTable[3].LoadType, 0);
    EXPECT_EQ(s->MemberTable[1].Angle, 30);
}

TEST_F(ImportPlaneFrameTest, AllTenCombinationsAreKept)
{
    testing::WriteBytes(folder / "PORTAL.KV1", portalFrame());
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "PORTAL.KV1"));
    EXPECT_EQ(s->CombinationCount, 10);
    EXPECT_EQ(s->CombinationFactors[1][2], 1.6f);
    EXPECT_EQ(s->CombinationFactors[3][3], 1.3f);
    EXPECT_EQ(s->CombinationFactors[10][4], 1);
    ASSERT_EQ(host.loadCaseItems.size(), 5u);
    EXPECT_EQ(host.loadCaseItems[4], "4-DEPREM");
    EXPECT_EQ(host.selectedLoadCaseItem, 1);
}

TEST_F(ImportPlaneFrameTest, CutFileGivesThePartReadAndSaysSo)
{
    const std::string full = portalFrame();
    testing::WriteBytes(folder / "CUT.KV1", full.substr(0, full.find("B1\r\n")));
    ASSERT_TRUE(ImportPlaneFrameModel(*s, folder / "CUT.KV1"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("CUT.KV1"), std::string::npos);
    EXPECT_EQ(s->MemberCount, 2);
    EXPECT_EQ(s->MemberTable[1].Name.trimmed(), "C1");
    EXPECT_TRUE(s->MemberTable[2].Name.isBlank());
    EXPECT_EQ(s->MemberLoadCount, 0);
}

TEST_F(ImportPlaneFrameTest, AMemberCutOffByTheEndOfTheFileKeepsTheLinesRead)
{
    // As the model file does: a member's name and section lines stand when the file ends before its numbers.
    const std::string full = portalFrame();
    const struct {
        const char* cutAfter;
        const char* name;
        const char* section;
    } cases[] = {
        {"B1\r\n", "B1", ""},
        {"B1\r\nIPE300\r\n", "B1", "IPE300"},
    };
    for (const auto& c : cases) {
        testing::WriteBytes(folder / "CUT.KV1", full.substr(0, full.find(c.cutAfter) + std::string(c.cutAfter).size()));
        auto state = freshState();
        host.messages.clear();
        ASSERT_TRUE(ImportPlaneFrameModel(*state, folder / "CUT.KV1"));
        ASSERT_EQ(host.messages.size(), 1u) << c.cutAfter;
        EXPECT_NE(host.messages[0].find("CUT.KV1"), std::string::npos);
        EXPECT_EQ(state->MemberCount, 2);
        EXPECT_EQ(state->MemberTable[1].Section.trimmed(), "IPE 200");
        EXPECT_EQ(state->MemberTable[2].Name.trimmed(), c.name) << c.cutAfter;
        EXPECT_EQ(state->MemberTable[2].Section.trimmed(), c.section) << c.cutAfter;
        EXPECT_EQ(state->MemberTable[2].JointI, 0);
        EXPECT_EQ(state->MemberLoadCount, 0);  // the load types of the cut member were not reached
    }
}

TEST_F(ImportPlaneFrameTest, TheUserProfilesOfTheModelBeforeAreNotCarriedIn)
{
    // Two library profiles; the model open before the import adds one of its own.
    const auto loadLibrary = [](ProgramState& state) {
        state.ProfileTable[1].Name = "IPE200";
        state.ProfileTable[1].Type = 1;
        state.ProfileTable[2].Name = "HEA300";
        state.ProfileTable[2].Type = 1;
        state.ProfileCount = state.LibraryProfileCount = 2;
    };
    loadLibrary(*s);
    NewModel(*s);
    ProfileRecord user;
    user.Name = "USER 1";
    user.Type = 4;
    user.H = 168;
    s->ProfileTable[++s->ProfileCount] = user;
    ASSERT_TRUE(SaveModelFile(*s, folder / "OWN.KV3"));

    auto state = freshState();
    loadLibrary(*state);
    ASSERT_TRUE(ReadModelFile(*state, folder / "OWN.KV3"));
    ASSERT_EQ(state->ProfileCount, 3);
    testing::WriteBytes(folder / "PORTAL.KV1", portalFrame());
    ASSERT_TRUE(ImportPlaneFrameModel(*state, folder / "PORTAL.KV1"));
    EXPECT_EQ(state->LibraryProfileCount, 2);
    EXPECT_EQ(state->ProfileCount, state->LibraryProfileCount);
    EXPECT_EQ(state->UserProfileCount, 0);
    EXPECT_TRUE(state->ProfileTable[3].Name.isBlank());
    EXPECT_EQ(state->ProfileTable[2].Name.trimmed(), "HEA300");
    // Saved, the imported model holds no user profile either.
    ASSERT_TRUE(SaveModelFile(*state, folder / "IMPORTED.KV3"));
    EXPECT_EQ(testing::ReadBytes(folder / "IMPORTED.KV3").find("USER 1"), std::string::npos);
}

TEST_F(ImportPlaneFrameTest, DamagedFilesAreRefusedAndTheModelStays)
{
    std::string full = portalFrame();
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"member on a missing joint", "2,3,0,1,42", "2,4,0,1,42"},
        {"missing load type", "1,0,1,0\r\nZATI", "1,0,3,0\r\nZATI"},
        {"too many joints", "3,2,2,0,4", "20001,2,2,0,4"},
        {"letters for a number", "6,3,0,0,3,1", "6,x,0,0,3,1"},
        {"modulus beyond a 32-bit float", "4,1000,2100000", "4,1000,1E+300"},
        {"joint load on a joint beyond the joints", " 2 \r\n", " 7 \r\n"},
        {"joint load on joint 0", " 2 \r\n", " 0 \r\n"},
    };
    for (const auto& c : cases) {
        std::string text = full;
        text.replace(text.find(c.from), c.from.size(), c.to);
        testing::WriteBytes(folder / "BAD.KV1", text);
        NewModel(*s);
        s->ProjectTitle = "KEEP";
        host.messages.clear();
        EXPECT_FALSE(ImportPlaneFrameModel(*s, folder / "BAD.KV1")) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_NE(host.messages[0].find("BAD.KV1"), std::string::npos) << c.what;
        EXPECT_EQ(s->ProjectTitle, "KEEP") << c.what;
    }
    host.messages.clear();
    EXPECT_FALSE(ImportPlaneFrameModel(*s, folder / "MISSING.KV1"));
    EXPECT_EQ(host.messages.size(), 1u);
}

// Values Kiv3D's own model file refuses (loads beyond 1e10 t, negative section values) refuse the import
// too, naming the file, the line and the value, so that an imported model always saves as a ".KV3" that
// reads back. Sound values beside them (decimal and negative coordinates, a joint at 100 km, loads at the
// limit, a joint at 200 km, which Kiv3D's own files may hold) come in and read back.
TEST_F(ImportPlaneFrameTest, ValuesKiv3DRefusesInItsOwnFilesRefuseTheImport)
{
    const std::string loaded = " 2 \r\n0,5,-1,0\r\n";
    const std::string block = " 2 \r\n1.5,5,-1\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n";
    const struct {
        const char* what;
        std::string from, to;
        const char* words;  // nullptr: imported
    } cases[] = {
        {"uniform load", "7,2,5,2", "7,1E+20,5,2", "1E+20"},
        {"point load", "7,2,5,2,3,4", "7,2,5,2,-3E+11,4", "-3E+11"},
        {"negative area", "53.8,8360", "-53.8,8360", "-53.8"},
        {"negative moment of inertia", "53.8,8360", "53.8,-8360", "-8360"},
        {"joint load", loaded, " 2 \r\n1.5,5,-1\r\n0,0,0\r\n0,2E+10,0\r\n0,0,0\r\n", "2E+10"},
        {"joint moment", loaded, " 2 \r\n-1E+11,5,-1\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n", "1E+11"},
        {"sound joint load", loaded, " 2 \r\n-1E+10,1E+10,-1\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n", nullptr},
        {"sound uniform load", "7,2,5,2", "7,-1E+10,5,2", nullptr},
        // Kiv3D holds coordinates to no limit of its own: a joint beyond Kiv1's 100 km comes in as it stands.
        {"joint at 200 km", "6,3,0,0,3,1", "2E+05,3,0,0,3,1", nullptr},
        {"sound coordinates", "6,3,0,0,3,1", "-12.35,99999.99,0,0,3,1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = portalFrame();
        text.replace(text.find(c.from), c.from.size(), c.to);
        if (c.from != loaded) text.replace(text.find(loaded), loaded.size(), block);
        testing::WriteBytes(folder / "BAD.KV1", text);
        NewModel(*s);
        s->ProjectTitle = "KEEP";
        host.messages.clear();
        const bool imported = ImportPlaneFrameModel(*s, folder / "BAD.KV1");
        if (c.words) {
            EXPECT_FALSE(imported);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_NE(host.messages[0].find("BAD.KV1"), std::string::npos) << host.messages[0];
            EXPECT_NE(host.messages[0].find(c.words), std::string::npos) << host.messages[0];
            EXPECT_EQ(s->ProjectTitle, "KEEP");
            continue;
        }
        ASSERT_TRUE(imported) << (host.messages.empty() ? "" : host.messages[0]);
        ASSERT_TRUE(SaveModelFile(*s, folder / "SOUND.KV3"));
        auto back = freshState();
        ASSERT_TRUE(ReadModelFile(*back, folder / "SOUND.KV3")) << (host.messages.empty() ? "" : host.messages.back());
        EXPECT_EQ(back->JointTable[3].X, s->JointTable[3].X);
        EXPECT_EQ(back->JointTable[3].Z, s->JointTable[3].Z);
        EXPECT_EQ(back->MemberLoadCount, s->MemberLoadCount);
    }
    // The sound coordinates (the last case) as typed, to single precision.
    EXPECT_EQ(s->JointTable[3].X, -12.35f);
    EXPECT_EQ(s->JointTable[3].Z, 99999.99f);
}

}  // namespace
}  // namespace kiv3d
