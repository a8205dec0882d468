// The rows of Kiv1's data-entry pages, what a store writes, paging and the record list, without windows.
#include "planeframe/ui/plane_property_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "planeframe/drawing/joint_table_upkeep.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "platform/text/number_routines.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

class PlaneSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.reset();
        s.LanguageFlag = 1;
        s.LoadCaseNames = {"", "DEAD", "LIVE LOAD ON ROOF", "WIND", "QUAKE"};
        s.LoadCaseCount = 4;
    }

    // Stores the texts of a sheet after replacing the rows given.
    PlaneStoreOutcome type(int kind, int record, std::vector<std::pair<int, std::string>> edits)
    {
        const PlaneSheet sheet = MakePlaneSheet(s, kind, record);
        const std::vector<std::string> shown = PlaneRowTexts(sheet);
        std::vector<std::string> texts = shown;
        for (auto& [row, text] : edits) texts.at(static_cast<std::size_t>(row)) = text;
        return StorePlaneSheet(s, kind, record, texts, shown);
    }

    // A 30x50 beam of 5 m from joint 1 to joint 2 and a load type of 2 t/m, for the model's rule.
    PlaneMemberRecord& StoreABeam()
    {
        s.JointCount = 2;
        s.PlaneJointTable[2].X = 5;
        PlaneMemberRecord& m = s.PlaneMemberTable[1];
        m.Section = FitName("30x50");
        m.JointI = 1;
        m.JointJ = 2;
        m.Area = 1500;
        m.Ix = 312500;
        s.MemberCount = 1;
        s.PlaneLoadTypeTable[1].Q = 2;
        s.PlaneLoadTypeCount = 1;
        return m;
    }

    // Library profile 1: IPE300 (H 300, B 150, Tw 7.1, Tf 10.7, r 15 mm, 42.2 kg/m).
    ProfileRecord& StoreAnIpe300()
    {
        ProfileRecord& p = s.ProfileTable[1];
        p.Name = FitName("IPE300");
        p.Type = 1;
        p.H = 300;
        p.B = 150;
        p.Tw = 7.1f;
        p.Tf = 10.7f;
        p.R1 = 15;
        p.Weight = 42.2f;
        s.ProfileCount = std::max(s.ProfileCount, 1);
        return p;
    }

    PlaneProgramState s;
};

TEST_F(PlaneSheetTest, MemberSheetShowsItsRowsAndCaption)
{
    PlaneMemberRecord& m = s.PlaneMemberTable[7];
    m.Name = FitName("B12");
    m.Section = FitName("IPE200");
    m.HingeI = 2;
    m.JointI = 3;
    m.JointJ = 4;
    m.Angle = 12.5f;
    m.Area = 28.5f;
    m.LoadType[1] = 3;
    s.MemberCount = 7;
    const PlaneSheet sheet = MakePlaneSheet(s, MemberPageKind, 7);
    ASSERT_EQ(sheet.Rows.size(), 16u);
    EXPECT_EQ(sheet.Caption, " 7.  MEMBER PROPERTIES");
    EXPECT_EQ(sheet.Rows[0].Text, "B12         ");
    EXPECT_EQ(sheet.Rows[0].Subject, MemberNameKeys);
    EXPECT_EQ(sheet.Rows[1].Subject, SectionPickerKeys);
    EXPECT_EQ(sheet.Rows[2].Text, "2");
    EXPECT_EQ(sheet.Rows[2].Width, 3);
    EXPECT_EQ(sheet.Rows[7].Text, "12.5");
    EXPECT_EQ(sheet.Rows[8].Width, 7);
    // The case caption: number, "-", the name cut or padded to 10 characters.
    EXPECT_EQ(sheet.Rows[12].Caption, "1-DEAD       load no");
    EXPECT_EQ(sheet.Rows[13].Caption, "2-LIVE LOAD  load no");
    EXPECT_EQ(sheet.Rows[12].Text, "3");
    EXPECT_EQ(sheet.Rows[12].Subject, LoadTypeList);
}

TEST_F(PlaneSheetTest, TurkishCaptionsAndTitles)
{
    s.LanguageFlag = 0;
    EXPECT_EQ(MakePlaneSheet(s, MemberPageKind, 1).Caption, " 1.  ELEMAN  BILGISI");
    EXPECT_EQ(MakePlaneSheet(s, LoadTypePageKind, 2).Rows[10].Caption, "P5 tekil yuk           (t)");
    EXPECT_EQ(MakePlaneSheet(s, LoadTypePageKind, 2).Rows[2].Caption, "P1 tekil yuk            (t)");
    s.LanguageFlag = 1;
    EXPECT_EQ(MakePlaneSheet(s, JointPageKind, 12).Caption, " 12. JOINT COORDINATES AND LOAD DATA");
    EXPECT_EQ(MakePlaneSheet(s, LoadTypePageKind, 2).Rows[10].Caption, "P5 singular load       (t)");
    EXPECT_EQ(MakePlaneSheet(s, GroupProfilePageKind, 1).Rows[7].Caption, "2. Profile X       (mm)");
}

TEST_F(PlaneSheetTest, AnUnchangedStoreKeepsValuesShownRounded)
{
    PlaneMemberRecord& m = s.PlaneMemberTable[1];
    m.Section = FitName("30x50");
    m.JointI = 1;
    m.JointJ = 2;
    m.Area = 28.5f;
    m.Ix = 1943.4f;
    m.Angle = 12.345f;
    s.MemberCount = 1;
    const PlaneMemberRecord before = m;
    const PlaneStoreOutcome out = type(MemberPageKind, 1, {});
    EXPECT_TRUE(out.Written);
    EXPECT_FALSE(out.Redraw);
    EXPECT_EQ(s.PlaneMemberTable[1], before);
}

// Every page of every record, the new one after the last included, stored as it was shown: nothing changes,
// neither a value shown rounded (a coordinate of 1/3, a Winkler width of 0.004, a slope of 14/3) nor a count (an
// all-zero load type 2 that member 1 uses in loading 1 stays, so that the model still analyses; the new joint
// is not added). The model saves to the same file, byte for byte.
TEST_F(PlaneSheetTest, AnUntouchedStoreOfAnyPageChangesNothing)
{
    PlaneMemberRecord& m = StoreABeam();
    s.JointCount = 3;
    s.PlaneJointTable[2].X = 1.0f / 3;
    s.PlaneJointTable[2].Y = 12345.678f;
    s.PlaneJointTable[3].X = 7;
    s.PlaneJointLoadTable[2].Py[1] = 1.0f / 3;
    m.Area = 1500.25f;
    m.Ix = 312500.7f;
    m.Angle = 12.3456f;
    m.WinklerWidth = 0.004f;
    m.LoadType[1] = 2;
    s.PlaneLoadTypeTable[1].Q = 2.0f / 3;
    s.PlaneLoadTypeCount = 2;
    ProfileRecord& p = StoreAnIpe300();
    p.Slope = 14.0f / 3;
    p.Weight = 42.2345f;
    s.PlaneGroupProfileTable[1].Name = FitName("2UPN200");
    s.PlaneGroupProfileTable[1].PartName[1] = FitName("UPN200");
    s.PlaneGroupProfileTable[1].Weight = 50.6789f;
    s.GroupProfileCount = 1;
    const auto folder = test_support::ScratchFolderOfThisTest("plane_sheet_scratch");
    const auto saved = [&] {
        EXPECT_TRUE(PlaneSaveModelFile(s, folder / "M.KV1").ok);
        return test_support::ReadBytes(folder / "M.KV1");
    };
    const std::string before = saved();
    const auto kept = std::make_unique<PlaneProgramState>(s);
    for (const int kind : {JointPageKind, MemberPageKind, LoadTypePageKind, ProfilePageKind, GroupProfilePageKind})
        for (int record = 1; record <= PlaneRecordCount(*kept, kind) + 1; ++record) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", record " + std::to_string(record));
            s = *kept;
            const PlaneStoreOutcome out = type(kind, record, {});
            EXPECT_TRUE(out.Messages.empty());
            EXPECT_FALSE(out.Redraw);
            EXPECT_FALSE(out.JointStored) << "nothing stored: no joint to purge";
            EXPECT_EQ(saved(), before);
            EXPECT_EQ(s.ProfileTable[1], kept->ProfileTable[1]);
            EXPECT_EQ(s.PlaneGroupProfileTable[1], kept->PlaneGroupProfileTable[1]);
            EXPECT_EQ(s.ProfileCount, kept->ProfileCount);
            EXPECT_EQ(s.GroupProfileCount, kept->GroupProfileCount);
        }
}

TEST_F(PlaneSheetTest, WinklerWidthReadsADecimalComma)
{
    type(MemberPageKind, 1, {{11, "0,5"}, {7, "12,5"}});
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].WinklerWidth, 0.5f);
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Angle, 12.5f);
}

TEST_F(PlaneSheetTest, MemberCountGrowsOnlyWithASection)
{
    type(MemberPageKind, 1, {{0, "B1"}, {4, "1"}, {5, "2"}});
    EXPECT_EQ(s.MemberCount, 0);
    EXPECT_EQ(s.PlaneMemberTable[1].JointJ, 2);  // still written
    const PlaneStoreOutcome out = type(MemberPageKind, 1, {{1, "30x50"}});
    EXPECT_EQ(s.MemberCount, 1);
    EXPECT_TRUE(out.Redraw);
    EXPECT_EQ(s.PlaneMemberTable[1].Section, "30x50       ");
    // A change of the end condition alone does not redraw.
    EXPECT_FALSE(type(MemberPageKind, 1, {{2, "1"}}).Redraw);
    EXPECT_EQ(s.PlaneMemberTable[1].HingeI, 1);
}

TEST_F(PlaneSheetTest, AutomaticSupportsFollowAStoredMemberButTypedOnesStay)
{
    // A member 1-2 without Ix stands on rollers at its free ends; its section values, then a hinge at
    // J, then code 3 at J give fixed, pinned, and no support at J. Joint 3 carries a typed support.
    s.JointCount = 3;
    s.PlaneJointTable[2].X = 5;
    s.PlaneJointTable[3].X = 9;
    s.PlaneJointTable[3].Support = 3;
    s.PlaneJointTable[3].SupportChanged = 1;
    PlaneMemberRecord& m = s.PlaneMemberTable[1];
    m.Section = FitName("30x50");
    m.JointI = 1;
    m.JointJ = 2;
    s.PlaneMemberTable[2] = m;
    s.PlaneMemberTable[2].JointI = 2;
    s.PlaneMemberTable[2].JointJ = 3;
    s.MemberCount = 1;
    UpdateHostsAndAutomaticSupports(s);  // as the drawing of the member left them
    EXPECT_EQ(s.PlaneJointTable[1].Support, 3);
    EXPECT_EQ(s.PlaneJointTable[2].Support, 3);
    EXPECT_FALSE(type(MemberPageKind, 1, {{9, "1500"}}).Redraw);  // the area alone moves no support
    EXPECT_EQ(s.PlaneJointTable[1].Support, 3);
    EXPECT_EQ(s.PlaneJointTable[2].Support, 3);
    EXPECT_TRUE(type(MemberPageKind, 1, {{10, "312500"}}).Redraw);
    EXPECT_EQ(s.PlaneJointTable[1].Support, 1);
    EXPECT_EQ(s.PlaneJointTable[2].Support, 1);
    type(MemberPageKind, 1, {{3, "1"}});
    EXPECT_EQ(s.PlaneJointTable[2].Support, 2);
    type(MemberPageKind, 1, {{3, "3"}});
    EXPECT_EQ(s.PlaneJointTable[2].Support, 0);
    // Member 2 stored from the page joins joint 2 to joint 3: joint 2 ends two members, no support;
    // joint 3 keeps the roller the user typed.
    type(MemberPageKind, 2, {{10, "312500"}});
    ASSERT_EQ(s.MemberCount, 2);
    EXPECT_EQ(s.PlaneJointTable[2].Support, 0);
    EXPECT_EQ(s.PlaneJointTable[3].Support, 3);
}

TEST_F(PlaneSheetTest, RecordsBeyondTheTablesAreRefusedWithAMessage)
{
    const struct {
        int kind, record;
    } cases[] = {{MemberPageKind, 2001}, {LoadTypePageKind, 1001}, {JointPageKind, 2001}, {ProfilePageKind, 501},
                 {GroupProfilePageKind, 1001}, {MemberPageKind, 0}};
    for (const auto& c : cases) {
        const PlaneStoreOutcome out = StorePlaneSheet(s, c.kind, c.record, {"1", "2", "3"}, {"", "", ""});
        EXPECT_FALSE(out.Written) << c.kind << " " << c.record;
        ASSERT_EQ(out.Messages.size(), 1u) << c.kind << " " << c.record;
        EXPECT_NE(out.Messages[0].find(std::to_string(c.record)), std::string::npos);
        EXPECT_TRUE(MakePlaneSheet(s, c.kind, c.record).Rows.empty());
    }
}

TEST_F(PlaneSheetTest, ValuesOutsideTheirFieldAreRefusedAndTheFieldKeepsItsValue)
{
    s.PlaneMemberTable[1].JointI = 5;
    s.PlaneMemberTable[1].NodeSpacing = 2;
    s.PlaneMemberTable[1].LoadType[2] = 4;
    const PlaneStoreOutcome out = type(MemberPageKind, 1, {{4, "2001"}, {6, "40000"}, {13, "1001"}, {5, "7"}, {2, "1e40"}});
    EXPECT_EQ(out.Messages.size(), 4u);
    EXPECT_EQ(s.PlaneMemberTable[1].JointI, 5);
    EXPECT_EQ(s.PlaneMemberTable[1].NodeSpacing, 2);
    EXPECT_EQ(s.PlaneMemberTable[1].LoadType[2], 4);
    EXPECT_EQ(s.PlaneMemberTable[1].JointJ, 7);  // the row in range is stored
    bool named = false;
    for (const std::string& message : out.Messages) named = named || message.find("1. joint no: 2001") != std::string::npos;
    EXPECT_TRUE(named);
    // A float row refuses a number beyond single precision.
    EXPECT_EQ(type(JointPageKind, 1, {{0, "1e60"}}).Messages.size(), 1u);
    EXPECT_EQ(s.PlaneJointTable[1].X, 0);
}

// Rows of sizes in whole units round halves to the even number; rows of codes and counts take no fraction.
TEST_F(PlaneSheetTest, SixteenBitRowsRoundHalvesToEven)
{
    const PlaneStoreOutcome out = type(MemberPageKind, 1, {{8, "2.5"}, {2, "1.5"}, {6, "3.5"}});
    EXPECT_EQ(s.PlaneMemberTable[1].UnitWeight, 2);
    EXPECT_EQ(out.Messages.size(), 2u);
    EXPECT_EQ(s.PlaneMemberTable[1].HingeI, 0);
    EXPECT_EQ(s.PlaneMemberTable[1].NodeSpacing, 0);
    type(ProfilePageKind, 1, {{2, "300.5"}, {3, "151.5"}});
    EXPECT_EQ(s.ProfileTable[1].H, 300);
    EXPECT_EQ(s.ProfileTable[1].B, 152);
}

TEST_F(PlaneSheetTest, LoadTypeCountsARowWithAnyValue)
{
    // Rows 1 and 2 used; row 3 gets a load only in P3: it counts.
    s.PlaneLoadTypeTable[1].Q = 1;
    s.PlaneLoadTypeTable[2].P[1] = 2;
    s.PlaneLoadTypeCount = 2;
    type(LoadTypePageKind, 3, {{6, "4"}, {7, "1,5"}});
    EXPECT_EQ(s.PlaneLoadTypeCount, 3);
    EXPECT_FLOAT_EQ(s.PlaneLoadTypeTable[3].A[3], 1.5f);
    // Clearing the highest row lowers the count to the next used one.
    type(LoadTypePageKind, 3, {{6, "0"}, {7, "0"}});
    EXPECT_EQ(s.PlaneLoadTypeCount, 2);
    type(LoadTypePageKind, 2, {{2, "0"}});
    EXPECT_EQ(s.PlaneLoadTypeCount, 1);
    // A new record without values does not count.
    type(LoadTypePageKind, 2, {});
    EXPECT_EQ(s.PlaneLoadTypeCount, 1);
}

TEST_F(PlaneSheetTest, JointSheetShowsTheLoadCasesInUse)
{
    s.LoadCaseCount = 2;
    s.PlaneJointLoadTable[1].Px[3] = 9;
    const PlaneSheet sheet = MakePlaneSheet(s, JointPageKind, 1);
    ASSERT_EQ(sheet.Rows.size(), 9u);
    EXPECT_EQ(sheet.Rows[3].Caption, "1-DEAD        Mx   (tm)");
    EXPECT_EQ(sheet.Rows[7].Caption, "2-LIVE LOAD   Px   (t)");
    EXPECT_EQ(sheet.Rows[2].Subject, SupportKeys);
    EXPECT_EQ(sheet.MinimumRows, 11);
    const PlaneStoreOutcome out = type(JointPageKind, 1, {{0, "3"}, {7, "2,5"}, {2, "2"}});
    EXPECT_TRUE(out.JointStored);
    EXPECT_TRUE(out.Redraw);
    EXPECT_EQ(s.JointCount, 1);
    EXPECT_FLOAT_EQ(s.PlaneJointLoadTable[1].Px[2], 2.5f);
    EXPECT_FLOAT_EQ(s.PlaneJointLoadTable[1].Px[3], 9);  // case 3 is not on the sheet
    EXPECT_EQ(s.PlaneJointTable[1].Support, 2);
    EXPECT_EQ(s.PlaneJointTable[1].SupportChanged, 1);
    // Back to no support: the flag stays.
    type(JointPageKind, 1, {{2, "0"}});
    EXPECT_EQ(s.PlaneJointTable[1].SupportChanged, 1);
    EXPECT_FALSE(type(JointPageKind, 1, {}).Redraw);
}

TEST_F(PlaneSheetTest, ProfileAndGroupCountRules)
{
    type(ProfilePageKind, 1, {{0, "HE200A"}, {1, "1"}, {2, "0"}, {3, "200"}});
    EXPECT_EQ(s.ProfileCount, 0);
    EXPECT_EQ(s.ProfileTable[1].B, 200);
    type(ProfilePageKind, 1, {{2, "190"}});
    EXPECT_EQ(s.ProfileCount, 1);
    type(GroupProfilePageKind, 1, {{0, "2U100"}, {6, "UPN100"}});
    EXPECT_EQ(s.GroupProfileCount, 0);  // first part empty
    type(GroupProfilePageKind, 1, {{2, "UPN100"}, {19, "600"}});
    EXPECT_EQ(s.GroupProfileCount, 1);
    EXPECT_EQ(s.PlaneGroupProfileTable[1].TieSpacing, 600);
}

TEST_F(PlaneSheetTest, NextStopsAtTheNewRecordWithinTheTable)
{
    s.ProfileCount = 3;
    s.PlaneLoadTypeCount = MaxLoadTypes;
    s.GroupProfileCount = MaxGroupProfiles - 1;
    s.JointCount = MaxJoints;
    EXPECT_EQ(PlanePagedRecord(s, ProfilePageKind, 3, +1), 4);
    EXPECT_EQ(PlanePagedRecord(s, ProfilePageKind, 4, +1), 4);
    EXPECT_EQ(PlanePagedRecord(s, LoadTypePageKind, MaxLoadTypes, +1), MaxLoadTypes);
    EXPECT_EQ(PlanePagedRecord(s, GroupProfilePageKind, MaxGroupProfiles, +1), MaxGroupProfiles);
    EXPECT_EQ(PlanePagedRecord(s, JointPageKind, MaxJoints, +1), MaxJoints);
    EXPECT_EQ(PlanePagedRecord(s, JointPageKind, 1, -1), 1);
    EXPECT_EQ(PlanePagedRecord(s, JointPageKind, 5, -1), 4);
    // The member page stays on a member without both end joints.
    s.MemberCount = 2;
    s.PlaneMemberTable[1].JointI = 1;
    s.PlaneMemberTable[1].JointJ = 2;
    s.PlaneMemberTable[2].JointI = 2;
    EXPECT_EQ(PlanePagedRecord(s, MemberPageKind, 1, +1), 2);
    EXPECT_EQ(PlanePagedRecord(s, MemberPageKind, 2, +1), 2);
}

TEST_F(PlaneSheetTest, RecordListOffersTheNewRecordWhileTheTableHasRoom)
{
    EXPECT_EQ(PlaneRecordListItems(s, MemberPageKind), std::vector<std::string>{"1-"});
    EXPECT_EQ(PlaneRecordListItems(s, LoadTypePageKind), std::vector<std::string>{"1"});
    s.ProfileCount = 1;
    s.ProfileTable[1].Name = FitName("IPE200");
    EXPECT_EQ(PlaneRecordListItems(s, ProfilePageKind), (std::vector<std::string>{"1-IPE200", "2-"}));
    s.ProfileCount = MaxProfiles;
    EXPECT_EQ(PlaneRecordListItems(s, ProfilePageKind).size(), static_cast<std::size_t>(MaxProfiles));
}

TEST_F(PlaneSheetTest, NextMemberNumbersPerLetter)
{
    const char* names[] = {"B1", "B7", "C2", "D4", "CO5"};
    for (const char* name : names) s.PlaneMemberTable[++s.MemberCount].Name = FitName(name);
    // B, C, O, U, V, D; CO5 counts under O with the number of "O5", which is 0.
    EXPECT_EQ(NextMemberNumbers(s), (std::vector<int>{8, 3, 1, 1, 1, 5}));
}

TEST_F(PlaneSheetTest, NextMemberNumbersPassOverNumbersNoCounterHolds)
{
    // Names read from a file may carry any number; one beyond an int must not reach the counters.
    const char* names[] = {"B3", "B99999999999", "C1E30", "D-1E30"};
    for (const char* name : names) s.PlaneMemberTable[++s.MemberCount].Name = FitName(name);
    EXPECT_EQ(NextMemberNumbers(s), (std::vector<int>{4, 1, 1, 1, 1, 1}));
}


// ---------------------------------------------------------------- typed names and sections

TEST_F(PlaneSheetTest, TypedNamesAndSectionsLoseTheBlanksAroundThem)
{
    // The boxes start blank-padded; a text typed after the blanks keeps them in front of it.
    const PlaneStoreOutcome out = type(MemberPageKind, 1, {{0, "      C1    "}, {1, "      30x50 "}});
    EXPECT_TRUE(out.Messages.empty());
    EXPECT_EQ(s.PlaneMemberTable[1].Name, "C1          ");
    EXPECT_EQ(s.PlaneMemberTable[1].Section, "30x50       ");
    EXPECT_EQ(s.MemberCount, 1) << "a member whose section starts with a blank is never counted";
    // A rectangle 30 x 50 cm: A = 1500 cm², Ix = 30·50³/12 = 312500 cm⁴, G = 0.25·1500 = 375 kg/m.
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Area, 1500);
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Ix, 312500);
    EXPECT_EQ(s.PlaneMemberTable[1].UnitWeight, 375);
    type(ProfilePageKind, 1, {{0, "   HE200A"}});
    EXPECT_EQ(s.ProfileTable[1].Name, "HE200A      ");
    type(GroupProfilePageKind, 1, {{0, "  2U100"}, {2, "  UPN100  "}});
    EXPECT_EQ(s.PlaneGroupProfileTable[1].Name, "2U100       ");
    EXPECT_EQ(s.PlaneGroupProfileTable[1].PartName[1], "UPN100      ");
}

TEST_F(PlaneSheetTest, ATypedSectionBringsItsValuesUnlessTheyAreTypedToo)
{
    s.PlaneMemberTable[1].Section = FitName("30x50");
    s.PlaneMemberTable[1].Area = 1500;
    s.PlaneMemberTable[1].Ix = 312500;
    s.MemberCount = 1;
    // Over 30x50 a typed "  20x40": A = 800 cm², Ix = 20·40³/12 = 106666.67 cm⁴, G = 0.25·800 = 200 kg/m.
    EXPECT_TRUE(type(MemberPageKind, 1, {{1, "  20x40"}}).Messages.empty());
    EXPECT_EQ(s.PlaneMemberTable[1].Section, "20x40       ");
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Area, 800);
    EXPECT_NEAR(s.PlaneMemberTable[1].Ix, 106666.67, 0.05);
    EXPECT_EQ(s.PlaneMemberTable[1].UnitWeight, 200);
    // A section with its own values typed beside it keeps them, known or not.
    EXPECT_TRUE(type(MemberPageKind, 1, {{1, "KUTU1"}, {9, "12"}, {10, "345"}}).Messages.empty());
    EXPECT_EQ(s.PlaneMemberTable[1].Section, "KUTU1       ");
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Area, 12);
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Ix, 345);
}

TEST_F(PlaneSheetTest, AnUnknownSectionIsToldAndTheMemberKeepsWhatItHad)
{
    s.PlaneMemberTable[1].Section = FitName("30x50");
    s.PlaneMemberTable[1].Area = 1500;
    s.PlaneMemberTable[1].Ix = 312500;
    s.MemberCount = 1;
    PlaneStoreOutcome out = type(MemberPageKind, 1, {{1, "      IPE300"}});  // no library in this state
    ASSERT_EQ(out.Messages.size(), 1u);
    EXPECT_NE(out.Messages[0].find("Section \"IPE300\" is not known: the member keeps its section"), std::string::npos)
        << out.Messages[0];
    EXPECT_EQ(s.PlaneMemberTable[1].Section, "30x50       ");
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Area, 1500);
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Ix, 312500);
    // A new member with an unknown section is not counted, and says so.
    out = type(MemberPageKind, 2, {{0, "B1"}, {1, "IPE300"}});
    ASSERT_EQ(out.Messages.size(), 1u);
    EXPECT_NE(out.Messages[0].find("the member is not counted without a section"), std::string::npos) << out.Messages[0];
    EXPECT_EQ(s.MemberCount, 1);
    EXPECT_EQ(s.PlaneMemberTable[2].Section, BlankName());
}

// A library profile whose values no member could take (left in "KIV1.PRO" by an earlier version) is told
// when its name is typed on a member, and the member keeps the section and values it had. The same name
// with sound values brings them.
TEST_F(PlaneSheetTest, ATypedSectionWhoseValuesCannotBeUsedIsToldAndTheMemberKeepsItsValues)
{
    s.PlaneMemberTable[1].Section = FitName("20x40");
    s.PlaneMemberTable[1].Area = 800;
    s.PlaneMemberTable[1].Ix = 106666.67f;
    s.PlaneMemberTable[1].UnitWeight = 200;
    s.MemberCount = 1;
    const struct {
        const char* name;
        void (*spoil)(ProfileRecord&);
    } cases[] = {
        {"HugeFlange", [](ProfileRecord& p) { p.Tf = 3.4e38f; }},
        {"NegativeWeb", [](ProfileRecord& p) { p.Tw = -1; p.Tf = 3.4e38f; p.Weight = 1e10f; }},
        {"HugeWeb", [](ProfileRecord& p) { p.Tw = 1e30f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(StoreAnIpe300());
        const PlaneStoreOutcome out = type(MemberPageKind, 1, {{1, "IPE300"}});
        ASSERT_EQ(out.Messages.size(), 1u);
        EXPECT_NE(out.Messages[0].find("Section \"IPE300\": its values cannot be used"), std::string::npos) << out.Messages[0];
        EXPECT_NE(out.Messages[0].find("the member keeps its section"), std::string::npos) << out.Messages[0];
        const PlaneMemberRecord& m = s.PlaneMemberTable[1];
        EXPECT_EQ(m.Section, "20x40       ");
        EXPECT_FLOAT_EQ(m.Area, 800);
        EXPECT_FLOAT_EQ(m.Ix, 106666.67f);
        EXPECT_EQ(m.UnitWeight, 200);
    }
    // Sound values: the IPE300 outline gives A near the published 53.8 cm² and Ix near 8356 cm⁴.
    StoreAnIpe300();
    EXPECT_TRUE(type(MemberPageKind, 1, {{1, "IPE300"}}).Messages.empty());
    EXPECT_EQ(s.PlaneMemberTable[1].Section, "IPE300      ");
    EXPECT_NEAR(s.PlaneMemberTable[1].Area, 53.8, 0.03 * 53.8);
    EXPECT_NEAR(s.PlaneMemberTable[1].Ix, 8356, 0.03 * 8356);
}

// A solid rectangle 4 m square (a pier) is a section that stands: its area and Ix reach the member although its
// weight of 40000 kg/m does not fit the member's weight field, which only shows and stores it.
TEST_F(PlaneSheetTest, ARectangleTooHeavyForTheWeightFieldStillBringsItsAreaAndIx)
{
    s.PlaneMemberTable[1].Section = FitName("20x40");
    s.PlaneMemberTable[1].Area = 800;
    s.PlaneMemberTable[1].Ix = 106666.67f;
    s.PlaneMemberTable[1].UnitWeight = 200;
    s.MemberCount = 1;
    const PlaneStoreOutcome out = type(MemberPageKind, 1, {{1, "400x400"}});
    const PlaneMemberRecord& m = s.PlaneMemberTable[1];
    EXPECT_EQ(m.Section, "400x400     ");
    EXPECT_FLOAT_EQ(m.Area, 400.0f * 400.0f);
    EXPECT_FLOAT_EQ(m.Ix, static_cast<float>(400.0 * 400.0 * 400.0 * 400.0 / 12));
    // The weight row alone is refused, as a typed weight would be, and keeps what it held.
    ASSERT_EQ(out.Messages.size(), 1u);
    EXPECT_NE(out.Messages[0].find("40000"), std::string::npos) << out.Messages[0];
    EXPECT_EQ(out.Messages[0].find("cannot be used"), std::string::npos) << out.Messages[0];
    EXPECT_EQ(m.UnitWeight, 200);
}

// A library profile holding a value no profile can have (from an older "KIV1.PRO") is told even where its
// outline still gives a finite area, directly and as a part of a group profile; the member keeps its
// values. Rolled sections with their flange slopes, and a group of two of them, bring values near the
// published ones: UPN200 (8 %) 32.2 cm², 1910 cm⁴; I300 (14 %) 69.0 cm², 9800 cm⁴; two UPN200 back to back
// twice the channel's.
TEST_F(PlaneSheetTest, ALibraryProfileBreakingTheProfileRuleReachesNoMemberAndSoundSlopedProfilesDo)
{
    s.PlaneMemberTable[1].Section = FitName("20x40");
    s.PlaneMemberTable[1].Area = 800;
    s.PlaneMemberTable[1].Ix = 106666.67f;
    s.PlaneMemberTable[1].UnitWeight = 200;
    s.MemberCount = 1;
    const auto storeProfiles = [&] {
        s.ProfileTable[1] = {.Name = FitName("UPN200"), .Type = 2, .H = 200, .B = 75, .Tw = 8.5f, .Tf = 11.5f,
                             .R1 = 11, .R2 = 6, .Slope = 8, .Weight = 25.3f};
        s.ProfileTable[2] = {.Name = FitName("I300"), .Type = 1, .H = 300, .B = 125, .Tw = 10.8f, .Tf = 16.2f,
                             .R1 = 11, .R2 = 6, .Slope = 14, .Weight = 54.2f};
        s.ProfileCount = 2;
        PlaneGroupProfileRecord& g = s.PlaneGroupProfileTable[1];
        g = PlaneGroupProfileRecord{};
        g.Name = FitName("DUPN200");
        g.Type = 2;
        g.PartName[1] = g.PartName[2] = FitName("UPN200");
        g.PartX[1] = -10;
        g.PartX[2] = 10;
        g.PartAngle[2] = 180;
        g.Weight = 50.6f;
        s.GroupProfileCount = 1;
    };
    const struct {
        const char* name;
        void (*spoil)(PlaneProgramState&);
        const char* words;
    } cases[] = {
        {"NegativeWeb", [](PlaneProgramState& t) { t.ProfileTable[1].Tw = -1; }, "Plate thickness -1"},
        {"SteepSlope", [](PlaneProgramState& t) { t.ProfileTable[1].Slope = 150; }, "Flange slope 150"},
        {"NegativeHeight", [](PlaneProgramState& t) { t.ProfileTable[1].H = -200; }, "Size -200"},
        {"HugeWeight", [](PlaneProgramState& t) { t.ProfileTable[1].Weight = 1e10f; }, "Weight 1E+10"},
    };
    for (const auto& c : cases)
        for (const char* typed : {"UPN200", "DUPN200"}) {
            SCOPED_TRACE(std::string(c.name) + " " + typed);
            storeProfiles();
            c.spoil(s);
            const PlaneStoreOutcome out = type(MemberPageKind, 1, {{1, typed}});
            const PlaneMemberRecord& m = s.PlaneMemberTable[1];
            ASSERT_EQ(out.Messages.size(), 1u) << "taken: A = " << m.Area << " cm², Ix = " << m.Ix << " cm4";
            EXPECT_NE(out.Messages[0].find(std::string("Section \"") + typed + "\": its values cannot be used"), std::string::npos)
                << out.Messages[0];
            EXPECT_NE(out.Messages[0].find(c.words), std::string::npos) << out.Messages[0];
            EXPECT_EQ(m.Section, "20x40       ");
            EXPECT_FLOAT_EQ(m.Area, 800);
            EXPECT_FLOAT_EQ(m.Ix, 106666.67f);
            EXPECT_EQ(m.UnitWeight, 200);
        }

    const struct {
        const char* typed;
        double area, ix;
    } sound[] = {{"UPN200", 32.2, 1910}, {"I300", 69.0, 9800}, {"DUPN200", 64.4, 3820}};
    storeProfiles();
    for (const auto& c : sound) {
        SCOPED_TRACE(c.typed);
        const PlaneStoreOutcome out = type(MemberPageKind, 1, {{1, c.typed}});
        EXPECT_TRUE(out.Messages.empty()) << out.Messages[0];
        EXPECT_EQ(TrimRight(s.PlaneMemberTable[1].Section), c.typed);
        EXPECT_NEAR(s.PlaneMemberTable[1].Area, c.area, 0.03 * c.area);
        EXPECT_NEAR(s.PlaneMemberTable[1].Ix, c.ix, 0.03 * c.ix);
    }
}

// The profile page takes a profile's values as users type them: decimal plate thicknesses, a channel's
// flange slope, a weight with decimals; whole sizes from 0 up.
TEST_F(PlaneSheetTest, TheProfilePageTakesSoundValuesAsTyped)
{
    const PlaneStoreOutcome out = type(ProfilePageKind, 1,
                                       {{0, "UPN200"}, {1, "2"}, {2, "200"}, {3, "75"}, {4, "8,5"}, {5, "11.5"}, {6, "11"},
                                        {7, "0"}, {8, "8"}, {11, "25.3"}});
    ASSERT_TRUE(out.Messages.empty()) << out.Messages[0];
    const ProfileRecord& p = s.ProfileTable[1];
    EXPECT_EQ(p.Name, "UPN200      ");
    EXPECT_EQ(p.H, 200);
    EXPECT_FLOAT_EQ(p.Tw, 8.5f);
    EXPECT_FLOAT_EQ(p.Tf, 11.5f);
    EXPECT_FLOAT_EQ(p.Slope, 8);
    EXPECT_FLOAT_EQ(p.Weight, 25.3f);
    EXPECT_EQ(s.ProfileCount, 1);
}

// ---------------------------------------------------------------- the model's rule on the pages

TEST_F(PlaneSheetTest, ValuesNoModelMayHoldAreRefusedAndTheOldValueKept)
{
    PlaneMemberRecord& m = StoreABeam();
    StoreAnIpe300();
    s.PlaneJointTable[1].Support = 1;
    m.WinklerWidth = 0.5f;
    m.HingeJ = 1;
    s.PlaneLoadTypeTable[1].A[1] = 1.5f;
    s.PlaneJointLoadTable[2].Py[1] = 3;
    const struct {
        const char* name;
        int kind, record, row;
        const char* typed;
        const char* words;
        double (*field)(const PlaneProgramState&);
        double kept;
    } cases[] = {
        {"FoundationWidth", MemberPageKind, 1, 11, "-1", "Foundation width -1: must not be negative",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.5},
        {"Area", MemberPageKind, 1, 9, "-10", "Area -10", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Area); }, 1500},
        {"Ix", MemberPageKind, 1, 10, "-5", "Moment of inertia Ix -5",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Ix); }, 312500},
        {"EndCode", MemberPageKind, 1, 3, "7", "End code 7", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].HingeJ); }, 1},
        {"Support", JointPageKind, 1, 2, "7", "Support code 7", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 1},
        {"JointLoad", JointPageKind, 2, 5, "3.40282346E+38", "Load 3.40282346E+38",
         [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Py[1]); }, 3},
        {"UniformLoad", LoadTypePageKind, 1, 1, "-2e10", "Load -2e10", [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].Q); }, 2},
        {"LoadPosition", LoadTypePageKind, 1, 3, "nan", "Point load position nan",
         [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].A[1]); }, 1.5},
        // Quoted as typed: a load 1024 t above the limit does not read as the limit itself.
        {"LoadJustBeyondTheLimit", LoadTypePageKind, 1, 2, "1.0000001e10", "Load 1.0000001e10: its magnitude must not exceed 10000000000",
         [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].P[1]); }, 0},
        // Above the limit by less than a single-precision step still is above it.
        {"LoadAboveTheLimitAsTyped", JointPageKind, 2, 4, "10000000001", "Load 10000000001",
         [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Px[1]); }, 0},
        {"CoordinateBeyondTheLimit", JointPageKind, 2, 0, "100000.01", "X coordinates (m): Coordinate 100000.01: its magnitude must not exceed 100000 m",
         [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, 5},
        {"HugeCoordinate", JointPageKind, 1, 1, "-3.4e38", "Coordinate -3.4e38",
         [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Y); }, 0},
        // The library profile's values (profile 1 is an IPE300 below).
        {"WebThickness", ProfilePageKind, 1, 4, "-1", "Plate thickness -1: must lie between 0 and 32767 mm",
         [](const PlaneProgramState& t) { return double(t.ProfileTable[1].Tw); }, double(7.1f)},
        {"FlangeThickness", ProfilePageKind, 1, 5, "3.4e38", "Plate thickness 3.4e38",
         [](const PlaneProgramState& t) { return double(t.ProfileTable[1].Tf); }, double(10.7f)},
        {"ProfileWeight", ProfilePageKind, 1, 11, "1e10", "Weight 1e10: must lie between 0 and 32767 kg/m",
         [](const PlaneProgramState& t) { return double(t.ProfileTable[1].Weight); }, double(42.2f)},
        {"ProfileHeight", ProfilePageKind, 1, 2, "-300", "Size -300: must not be negative",
         [](const PlaneProgramState& t) { return double(t.ProfileTable[1].H); }, 300},
        {"FlangeSlope", ProfilePageKind, 1, 8, "-8", "Flange slope -8",
         [](const PlaneProgramState& t) { return double(t.ProfileTable[1].Slope); }, 0},
        {"GroupWeight", GroupProfilePageKind, 1, 18, "1e10", "Weight 1e10",
         [](const PlaneProgramState& t) { return double(t.PlaneGroupProfileTable[1].Weight); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneStoreOutcome out = type(c.kind, c.record, {{c.row, c.typed}});
        ASSERT_EQ(out.Messages.size(), 1u);
        EXPECT_NE(out.Messages[0].find(c.words), std::string::npos) << out.Messages[0];
        EXPECT_NE(out.Messages[0].find("The old value is kept"), std::string::npos) << out.Messages[0];
        EXPECT_EQ(c.field(s), c.kept);
    }
}


// Every number row of every page, as a user types into it: a text that holds no number ("NaN", "inf", a
// blank, "2x", "1 2") is refused with a message quoting it, and the row keeps what it held (each row holds
// 1 first, so that a refused text taken for 0 would show); "2" beside it is taken without a word.
TEST_F(PlaneSheetTest, EveryNumberRowRefusesATextThatHoldsNoNumber)
{
    const struct {
        const char* page;
        int kind;
        std::vector<int> rows;  // the number rows; the others hold names
    } pages[] = {
        {"profile", ProfilePageKind, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"group profile", GroupProfilePageKind, {1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 18, 19}},
        {"member", MemberPageKind, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"load type", LoadTypePageKind, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"joint", JointPageKind, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    const char* const noNumbers[] = {"NaN", "inf", "-Infinity", "", "   ", "2x", "1 2", "0x10", "."};
    s.PlaneLoadTypeCount = 2;  // the members' load-type rows name types 1 and 2
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        const std::vector<std::string> rows = PlaneRowTexts(MakePlaneSheet(s, p.kind, 1));
        for (const int row : p.rows) ASSERT_LT(static_cast<std::size_t>(row), rows.size());
        std::vector<std::pair<int, std::string>> ones;
        for (const int row : p.rows) ones.push_back({row, "1"});
        const PlaneStoreOutcome first = type(p.kind, 1, ones);
        ASSERT_TRUE(first.Messages.empty()) << first.Messages[0];
        const std::vector<std::string> held = PlaneRowTexts(MakePlaneSheet(s, p.kind, 1));
        for (const int row : p.rows) {
            SCOPED_TRACE("row " + std::to_string(row));
            for (const char* typed : noNumbers) {
                SCOPED_TRACE(std::string("typed \"") + typed + "\"");
                const PlaneStoreOutcome out = type(p.kind, 1, {{row, typed}});
                ASSERT_EQ(out.Messages.size(), 1u);
                const std::string trimmed = TrimLeft(TrimRight(typed));
                // A blank is said to be empty; any other text is quoted.
                EXPECT_NE(out.Messages[0].find(trimmed.empty() ? std::string("left empty, a number is needed") : trimmed), std::string::npos)
                    << out.Messages[0];
                if (!trimmed.empty()) {
                    EXPECT_NE(out.Messages[0].find("not a number"), std::string::npos) << out.Messages[0];
                }
                EXPECT_EQ(PlaneRowTexts(MakePlaneSheet(s, p.kind, 1)), held);
            }
            const PlaneStoreOutcome two = type(p.kind, 1, {{row, "2"}});
            EXPECT_TRUE(two.Messages.empty()) << two.Messages[0];
            EXPECT_EQ(platform::text::TypedNumber(PlaneRowTexts(MakePlaneSheet(s, p.kind, 1))[static_cast<std::size_t>(row)]), 2.0);
            ASSERT_TRUE(type(p.kind, 1, {{row, "1"}}).Messages.empty());
        }
    }
}

// The numbers as users type them into a joint, a member and a load type, refused and taken side by side:
// codes, counts and record numbers are whole numbers ("2.5" is refused, not rounded); a number other than
// 0 too small for single precision is refused, not stored as 0; a decimal comma or point, an exponent,
// blanks around and "-0" are taken. Each refusal names the row and quotes the text; the field keeps its
// value.
TEST_F(PlaneSheetTest, NumbersAsTypedAreRefusedOrTakenAsTheyStand)
{
    PlaneMemberRecord& m = StoreABeam();
    m.HingeJ = 1;
    m.NodeSpacing = 2;
    m.WinklerWidth = 0.5f;
    s.PlaneJointTable[1].Support = 1;
    s.PlaneJointLoadTable[2].Py[1] = 3;
    s.PlaneLoadTypeTable[1].A[1] = 1.5f;
    const struct {
        const char* name;
        int kind, record, row;
        const char* typed;
        const char* words;  // nullptr: taken
        double (*field)(const PlaneProgramState&);
        double value;  // afterwards
    } cases[] = {
        {"SupportHalf", JointPageKind, 1, 2, "2.5", "SUPPORT TYPE: Support code 2.5: must be 0 (none), 1 (fixed), 2 (pinned) or 3 (roller)",
         [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 1},
        {"SupportHalfComma", JointPageKind, 1, 2, "2,5", "Support code 2,5", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 1},
        {"SupportWhole", JointPageKind, 1, 2, " 2 ", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 2},
        {"SupportNegativeZero", JointPageKind, 1, 2, "-0", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 0},
        {"SupportExponent", JointPageKind, 1, 2, "1e0", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 1},
        {"EndCodeHalf", MemberPageKind, 1, 3, "1.5", "End code 1.5", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].HingeJ); }, 1},
        {"EndCodeWhole", MemberPageKind, 1, 3, "3", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].HingeJ); }, 3},
        {"JointNumberHalf", MemberPageKind, 1, 5, "1.5", "2. joint no: 1.5 refused, it must be a whole number",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].JointJ); }, 2},
        {"JointNumberComma", MemberPageKind, 1, 5, "1,0", "2. joint no: 1,0 refused, it is not a number",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].JointJ); }, 2},
        {"NodeSpacingHalf", MemberPageKind, 1, 6, "3.5", "3.5 refused, it must be a whole number",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].NodeSpacing); }, 2},
        {"LoadTypeNumberHalf", MemberPageKind, 1, 12, "0.5", "0.5 refused, it must be a whole number",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].LoadType[1]); }, 0},
        {"LoadTypeNumberWhole", MemberPageKind, 1, 12, "1", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].LoadType[1]); }, 1},
        // A weight in whole kilograms per metre rounds, as the field holds it.
        {"WeightRounds", MemberPageKind, 1, 8, "2.5", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].UnitWeight); }, 2},
        {"WidthBelowSingle", MemberPageKind, 1, 11, "1e-320", "Winkler beam width m: 1e-320 refused, number too small: other than 0, its magnitude must be at least 1.1754944E-38",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.5},
        {"WidthBelowDouble", MemberPageKind, 1, 11, "1e-400", "1e-400 refused, number too small",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.5},
        {"WidthComma", MemberPageKind, 1, 11, "0,5", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.5},
        {"WidthPoint", MemberPageKind, 1, 11, "0.25", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.25},
        {"WidthNegativeZero", MemberPageKind, 1, 11, "-0", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0},
        {"AngleNaN", MemberPageKind, 1, 7, "NaN", "NaN refused, it is not a number", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Angle); }, 0},
        {"AngleExponent", MemberPageKind, 1, 7, "9E1", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Angle); }, 90},
        {"XNaN", JointPageKind, 2, 0, "NaN", "X coordinates (m): Coordinate NaN: is not a number. The old value is kept",
         [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, 5},
        {"XBlank", JointPageKind, 2, 0, "", "X coordinates (m): Coordinate: left empty, a number is needed. The old value is kept", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, 5},
        {"XInfinite", JointPageKind, 2, 0, "-inf", "Coordinate -inf: is not a number", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, 5},
        {"XThousandth", JointPageKind, 2, 0, "1e-3", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, double(1e-3f)},
        {"XSmallestNormal", JointPageKind, 2, 0, "1.2e-38", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, double(1.2e-38f)},
        {"XComma", JointPageKind, 2, 0, "4,75", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); }, 4.75},
        {"LoadBelowSingle", JointPageKind, 2, 5, "-1e-39", "-1e-39 refused, number too small: other than 0, its magnitude must be at least 1.1754944E-38. The old value is kept",
         [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Py[1]); }, 3},
        {"LoadNaN", JointPageKind, 2, 5, "nan", "Load nan: is not a number", [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Py[1]); }, 3},
        {"LoadNegativeZero", JointPageKind, 2, 5, "-0", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Py[1]); }, 0},
        {"LoadPositionBlank", LoadTypePageKind, 1, 3, " ", "Point load position: left empty, a number is needed",
         [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].A[1]); }, 1.5},
        {"UniformLoadInfinite", LoadTypePageKind, 1, 1, "inf", "Load inf: is not a number", [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].Q); }, 2},
        {"UniformLoadExponent", LoadTypePageKind, 1, 1, "-2.5E-1", nullptr, [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].Q); }, -0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneStoreOutcome out = type(c.kind, c.record, {{c.row, c.typed}});
        if (c.words) {
            ASSERT_EQ(out.Messages.size(), 1u);
            EXPECT_NE(out.Messages[0].find(c.words), std::string::npos) << out.Messages[0];
        } else {
            EXPECT_TRUE(out.Messages.empty()) << out.Messages[0];
        }
        EXPECT_EQ(c.field(s), c.value);
        if (c.value == 0) EXPECT_FALSE(std::signbit(c.field(s))) << "-0 is held as 0";
    }
}

// A refusal names its row by the words of its label, without the blanks that line up the units on the page ("A area
// cm²", not "A area              cm²"); a load row's case name keeps its words.
TEST_F(PlaneSheetTest, ARefusalNamesItsRowByItsWords)
{
    StoreABeam();
    const struct {
        const char* name;
        int kind, record, row;
        const char* words;
    } cases[] = {
        {"Area", MemberPageKind, 1, 9, "A area cm\xC2\xB2"},
        {"Inertia", MemberPageKind, 1, 10, "Ix moment of inertia cm4"},
        {"WinklerWidth", MemberPageKind, 1, 11, "Winkler beam width m"},
        {"Angle", MemberPageKind, 1, 7, "Profile angle (\xC2\xB0)"},
        {"Weight", MemberPageKind, 1, 8, "G kg/m"},
        {"JointX", JointPageKind, 2, 0, "X coordinates (m)"},
        {"JointMomentOfCase2", JointPageKind, 2, 6, "2-LIVE LOAD Mx (tm)"},
        {"UniformLoad", LoadTypePageKind, 1, 1, "Q1 (t/m)"},
        {"PointLoad", LoadTypePageKind, 1, 2, "P1 singular load (t)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneStoreOutcome out = type(c.kind, c.record, {{c.row, "12x"}});
        ASSERT_EQ(out.Messages.size(), 1u);
        EXPECT_EQ(out.Messages[0].rfind(std::string(c.words) + ": ", 0), 0u) << out.Messages[0];
    }
}

TEST_F(PlaneSheetTest, WhatAPageTakesSavesAndReadsBack)
{
    StoreABeam();
    const auto folder = test_support::ScratchFolderOfThisTest("planeframe_ui_scratch");
    const struct {
        const char* name;
        int kind, record, row;
        const char* typed;
        double (*field)(const PlaneProgramState&);
        double expected;
    } cases[] = {
        // The largest single-precision value is written "3.4028235E+38", a little above it.
        {"LargestArea", MemberPageKind, 1, 9, "3.40282346E+38", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Area); },
         double(std::numeric_limits<float>::max())},
        // Coordinates up to 100 km from the origin either way, and with decimals.
        {"LargestCoordinate", JointPageKind, 1, 0, "1e5", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].X); }, 1e5},
        {"NegativeCoordinate", JointPageKind, 2, 1, "-100000", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].Y); }, -1e5},
        {"DecimalCoordinate", JointPageKind, 2, 0, "12,35", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[2].X); },
         double(12.35f)},
        {"FoundationWidth", MemberPageKind, 1, 11, "0,25", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.25},
        {"EndCode", MemberPageKind, 1, 3, "3", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].HingeJ); }, 3},
        {"Ix", MemberPageKind, 1, 10, "0", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Ix); }, 0},
        {"Support", JointPageKind, 1, 2, "3", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 3},
        {"JointLoad", JointPageKind, 2, 5, "-1e10", [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Py[1]); }, -1e10},
        {"LoadPosition", LoadTypePageKind, 1, 3, "0", [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].A[1]); }, 0},
        {"PointLoad", LoadTypePageKind, 1, 2, "1e10", [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].P[1]); }, 1e10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneStoreOutcome out = type(c.kind, c.record, {{c.row, c.typed}});
        ASSERT_TRUE(out.Messages.empty()) << out.Messages[0];
        ASSERT_EQ(c.field(s), c.expected);
        const auto file = folder / (std::string(c.name) + ".KV1");
        ASSERT_TRUE(PlaneSaveModelFile(s, file));
        auto back = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*back, file);
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(c.field(*back), c.expected);
    }
}

}  // namespace
}  // namespace kiv1
