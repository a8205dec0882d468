// Kiv1's key panel keys and number-key entry, the section preview, record deletion and the main data,
// without windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "planeframe/model/plane_profile_library.h"
#include "planeframe/ui/plane_key_panel_keys.h"
#include "planeframe/ui/plane_main_data.h"
#include "planeframe/ui/plane_property_sheet.h"
#include "planeframe/ui/plane_record_deletion.h"
#include "planeframe/ui/plane_section_preview.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

// Each case gives the text, the caret, the key's text, the text after the key and the caret after
// it. A key overwrites the character at the caret, or is appended at the end, and the caret moves
// one place on. For example "1234" with the caret at 2 and key "5" becomes "1254", with the caret
// at 3. A text holding no number, such as "Text1", is replaced by the key alone. An empty key
// removes the character at the caret.
TEST(PlaneNumberKeyEntry, TakesThePlaceOfTheCharacterAfterTheCaret)
{
    const struct {
        const char* text;
        int caret;
        const char* key;
        const char* result;
        int caretAfter;
    } cases[] = {
        {"1234", 2, "5", "1254", 3}, {"12", 2, "5", "125", 3},  {"123", 0, "4", "423", 1},
        {"423", 1, "5", "453", 2},   {"453", 2, "6", "456", 3}, {"Text1", 5, "5", "5", 6},
        {"0.", 2, "5", "0.5", 3},    {"123", 1, "", "13", 2},
    };
    // EnterNumberKey takes the caret by reference and moves it, so each case works on its own
    // copy.
    for (const auto& c : cases) {
        int caret = c.caret;
        // Streaming the input text names the failing case in the report.
        EXPECT_EQ(EnterNumberKey(c.text, caret, c.key), c.result) << c.text;
        EXPECT_EQ(caret, c.caretAfter) << c.text;
    }
}

// Each test starts from a fresh PlaneProgramState. LanguageFlag 1 gives the English captions that
// the expectations quote.
class PlaneKeysTest : public ::testing::Test {
protected:
    void SetUp() override { s.LanguageFlag = 1; }
    PlaneProgramState s;
    // The size keys below are placed at offsets from 3000, this box's first value, which is their
    // left edge.
    PlaneKeyPanelBox box{3000, 1000, 7000, 6000};
};

// Checks key counts, captions, pictures and positions for each subject, and that an unknown
// subject gets no keys.
TEST_F(PlaneKeysTest, SubjectsLayOutTheirKeys)
{
    // PlaneKeyText numbers keys from 1, so key 3 is supports[2]; it gives the code text "2" and
    // the picture MES2, while the first key has no picture.
    const auto supports = PlanePanelKeys(s, SupportKeys, box, JointPageKind, 0);
    ASSERT_EQ(supports.size(), 4u);
    EXPECT_EQ(supports[2].Caption, "2-PINNED SUPPORT ");
    EXPECT_EQ(supports[2].Icon, "MES2");
    EXPECT_EQ(supports[0].Icon, "");
    EXPECT_EQ(PlaneKeyText(SupportKeys, 3, supports, false), "2");

    // The size keys are forty; key 31 (index 30) reads "170" and spans 1725 to 2220 past the box's
    // left edge.
    const auto sizes = PlanePanelKeys(s, SizeKeys, box, MemberPageKind, 0);
    ASSERT_EQ(sizes.size(), 40u);
    EXPECT_EQ(sizes[30].Caption, "170");
    EXPECT_EQ(sizes[30].Left, 3000 + 1725);
    EXPECT_EQ(sizes[30].Right, 3000 + 2220);
    EXPECT_EQ(sizes[30].Top, 1200);
    EXPECT_EQ(sizes[30].Bottom, 1500);
    // The size key's text is its caption, the same "170".
    EXPECT_EQ(PlaneKeyText(SizeKeys, 31, sizes, false), "170");

    EXPECT_EQ(PlanePanelKeys(s, ProfileTypeKeys, box, ProfilePageKind, 0).size(), 4u);
    EXPECT_EQ(PlanePanelKeys(s, SectionPickerKeys, box, MemberPageKind, 0).size(), 6u);
    // Subject 8 lays out nothing on the member page, so the list is empty.
    EXPECT_TRUE(PlanePanelKeys(s, 8, box, MemberPageKind, 0).empty());

    const auto angles = PlanePanelKeys(s, OrientationKeys, box, MemberPageKind, 0);
    std::vector<std::string> values;
    // PlaneKeyText returns an optional; the dereference relies on keys 1 to 4 each giving a text.
    for (int k = 1; k <= 4; ++k) values.push_back(*PlaneKeyText(OrientationKeys, k, angles, false));
    EXPECT_EQ(values, (std::vector<std::string>{"0", "90", "180", "270"}));

    // The last argument is the weight the key shows, here 22.4 written after "G=".
    EXPECT_EQ(PlanePanelKeys(s, WeightKey, box, ProfilePageKind, 22.4)[0].Caption, "G=22.4");
    EXPECT_EQ(PlanePanelKeys(s, FirstEndKeys, box, MemberPageKind, 0)[2].Icon, "MESL2");
    EXPECT_EQ(PlanePanelKeys(s, SecondEndKeys, box, MemberPageKind, 0)[3].Icon, "MESR3");
}

// The twelfth number key is the sign key; it gives "-" only when the last argument is true and an
// empty optional otherwise.
TEST_F(PlaneKeysTest, SignKeysGiveTheirTextOnlyAtTheStart)
{
    const auto keys = PlanePanelKeys(s, NumberKeys, box, MemberPageKind, 0);
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(PlaneKeyText(NumberKeys, 12, keys, true), "-");
    EXPECT_FALSE(PlaneKeyText(NumberKeys, 12, keys, false).has_value());
    // Key 1 of the number keys types "0".
    EXPECT_EQ(PlaneKeyText(NumberKeys, 1, keys, false), "0");
}

// The offered name is one above the highest number already used with that letter, not one above
// the member count: B1 and B6 give B7, and C2 gives C3.
TEST_F(PlaneKeysTest, MemberNameKeysOfferTheNextFreeNumber)
{
    // The tables are 1-based, so the pre-increment puts the first name in row 1 and leaves
    // MemberCount at 3.
    for (const char* name : {"B1", "B6", "C2"}) s.PlaneMemberTable[++s.MemberCount].Name = FitName(name);
    const auto keys = PlanePanelKeys(s, MemberNameKeys, box, MemberPageKind, 0);
    ASSERT_EQ(keys.size(), 6u);
    // The caption is the name padded to five characters, then "^" and the kind's word.
    EXPECT_EQ(keys[0].Caption, "B7   ^BEAM ");
    EXPECT_EQ(PlaneKeyText(MemberNameKeys, 1, keys, false), "B7   ");
    EXPECT_EQ(PlaneKeyText(MemberNameKeys, 2, keys, false), "C3   ");
}

// Only codes 0, 2 and 3 have end pictures (L for the first end, R for the second), and only 2 and
// 3 have support pictures; -1, 4 and 7 give empty names.
TEST(PlanePageIcons, CodesWithoutAPictureShowNone)
{
    const struct {
        int code;
        const char* first;
        const char* second;
        const char* support;
    } cases[] = {{-1, "", "", ""}, {0, "MESL0", "MESR0", ""}, {2, "MESL2", "MESR2", "MES2"},
                 {3, "MESL3", "MESR3", "MES3"}, {4, "", "", ""}, {7, "", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(EndConditionIcon(c.code, false), c.first) << c.code;
        EXPECT_EQ(EndConditionIcon(c.code, true), c.second) << c.code;
        EXPECT_EQ(SupportIcon(c.code), c.support) << c.code;
    }
}

// PictureCode keeps the whole part: 2.7 gives 2 and 0.5 gives 0. Values beyond the int range and
// NaN give -1, which has no picture.
TEST(PlanePictureCode, TypedValuesFarFromEveryCodeShowNoPicture)
{
    // The whole part names the code; a typed number no int holds gives no picture instead of reaching one.
    const struct {
        double typed;
        int code;
    } cases[] = {{2, 2}, {2.7, 2}, {-1, -1}, {0.5, 0}, {1e12, -1}, {-1e12, -1}, {1e300, -1}, {std::nan(""), -1}};
    for (const auto& c : cases) EXPECT_EQ(PictureCode(c.typed), c.code) << c.typed;
    EXPECT_EQ(SupportIcon(PictureCode(1e12)), "");
    // 3.9 truncates to 3, so the second end shows MESR3.
    EXPECT_EQ(EndConditionIcon(PictureCode(3.9), true), "MESR3");
}

// PlaneKeyAt returns the 1-based number of the key under the point, or 0 when none is hit.
TEST_F(PlaneKeysTest, KeysAreHitStrictlyInside)
{
    const auto keys = PlanePanelKeys(s, SupportKeys, box, JointPageKind, 0);
    const PlanePanelKey& k = keys[1];
    EXPECT_EQ(PlaneKeyAt(keys, k.Left + 1, k.Top + 200), 2);
    // A point on the key's left edge is not inside it, so no key is hit.
    EXPECT_EQ(PlaneKeyAt(keys, k.Left, k.Top + 200), 0);
    // The support keys overlap by 15 twips: there the first key counts.
    EXPECT_EQ(PlaneKeyAt(keys, k.Left + 1, k.Top + 5), 1);
}

// Whole results are written with a trailing point, for example "1500.".
TEST_F(PlaneKeysTest, ARectangleFillsAreaInertiaAndWeight)
{
    // 30 x 50 cm: A = 1500 cm², I = 30 · 50³ / 12 = 312500 cm⁴, G = 0.25 · 1500 = 375.
    const SectionRowTexts t = SectionRowTextsOf(s, "30x50");
    EXPECT_EQ(t.Area, "1500.");
    EXPECT_EQ(t.Ix, "312500.");
    EXPECT_EQ(t.Weight, "375.");
}

// There are always seven headings. Rows follow PlaneLoadTypeCount, so types 1 and 2, which hold
// nothing, still get rows. Column 0 is the type number and column 2 is its Q.
TEST_F(PlaneKeysTest, LoadTypeListRows)
{
    EXPECT_EQ(LoadTypeListHeadings(s).size(), 7u);
    EXPECT_TRUE(LoadTypeListRows(s).empty());
    s.PlaneLoadTypeCount = 3;
    s.PlaneLoadTypeTable[3].Q = 1.5f;
    const auto rows = LoadTypeListRows(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0], "3");
    EXPECT_EQ(rows[2][2], "1.5");
}

// ---------------------------------------------------------------- preview

class PlanePreviewTest : public ::testing::Test {
protected:
    // Appends a record to the 1-based ProfileTable and raises ProfileCount. The casts match the
    // record's 16-bit size fields.
    void addProfile(const char* name, int type, int h, int b, float tw, float tf, float weight)
    {
        ProfileRecord& p = s.ProfileTable[++s.ProfileCount];
        p.Name = FitName(name);
        p.Type = static_cast<std::int16_t>(type);
        p.H = static_cast<std::int16_t>(h);
        p.B = static_cast<std::int16_t>(b);
        p.Tw = tw;
        p.Tf = tf;
        p.Weight = weight;
    }
    PlaneProgramState s;
};

// For a "BxH" text in cm, PreviewSectionKind returns 1 and fills CurrentProfile as type 5, with B
// and H in mm (30 cm gives 300).
TEST_F(PlanePreviewTest, ClassifiesNames)
{
    addProfile("IPE200", 1, 200, 100, 5.6f, 8.5f, 22.4f);
    addProfile("IPE2000", 1, 2000, 100, 5.6f, 8.5f, 22.4f);
    EXPECT_EQ(PreviewSectionKind(s, "30x50"), 1);
    EXPECT_EQ(s.CurrentProfile.Type, 5);
    EXPECT_EQ(s.CurrentProfile.B, 300);
    EXPECT_EQ(s.CurrentProfile.H, 500);
    EXPECT_EQ(PreviewSectionKind(s, "25,5x40"), 1);  // a decimal comma counts as a point
    EXPECT_EQ(s.CurrentProfile.B, 255);
    EXPECT_EQ(s.CurrentProfile.H, 400);
    // An upper-case X or a leading blank is not read as a rectangle, and the result is 0.
    EXPECT_EQ(PreviewSectionKind(s, "30X50"), 0);
    EXPECT_EQ(PreviewSectionKind(s, " 30x50"), 0);
    // "IPE2" starts both library names; the H of 200 shows that IPE200 was taken.
    EXPECT_EQ(PreviewSectionKind(s, "IPE2"), 1);
    EXPECT_EQ(s.CurrentProfile.H, 200);  // the lower of the two names holding it
}

// The outline arrays are 1-based, and the last point repeats the first; OutlineCount counts it.
TEST_F(PlanePreviewTest, PolygonAreaAndCentroidOfAUnitSquare)
{
    const float xs[] = {0, 1, 1, 0, 0}, ys[] = {0, 0, 1, 1, 0};
    for (int i = 0; i < 5; ++i) s.OutlineX[static_cast<std::size_t>(i + 1)] = xs[i], s.OutlineY[static_cast<std::size_t>(i + 1)] = ys[i];
    s.OutlineCount = 5;
    OutlineAreaCentroid a = PolygonAreaCentroid(s);
    // The area matches the shoelace sum: for the square the terms 0 + 1 + 1 + 0 halve to 1.
    EXPECT_DOUBLE_EQ(a.Area, 1);
    EXPECT_DOUBLE_EQ(a.X, 0.5);
    EXPECT_DOUBLE_EQ(a.Y, 0.5);
    // Walking the same square the other way flips the sign of the area, but the centroid stays at
    // (0.5, 0.5).
    for (int i = 0; i < 5; ++i) s.OutlineX[static_cast<std::size_t>(i + 1)] = xs[4 - i], s.OutlineY[static_cast<std::size_t>(i + 1)] = ys[4 - i];
    a = PolygonAreaCentroid(s);
    EXPECT_DOUBLE_EQ(a.Area, -1);
    EXPECT_DOUBLE_EQ(a.X, 0.5);
    EXPECT_DOUBLE_EQ(a.Y, 0.5);
}

TEST_F(PlanePreviewTest, RectangleFillsTheBoxAndWeighsItsArea)
{
    // 20 x 40 cm in a 120 x 220 box: scale = min(100 / 200, 200 / 400) = 0.5 px/mm.
    const PreviewPicture p = ProfilePreview(s, "20x40", 0, 120, 220);
    ASSERT_EQ(p.Polygons.size(), 1u);
    // The start values lie beyond any point a 120 × 220 box can hold, so the first point sets both
    // the minimum and the maximum.
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const PreviewPoint& q : p.Polygons[0]) {
        minX = std::min(minX, q.X), maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
    }
    // The picture leaves 10 px on each side: 200 mm times 0.5 gives 100 px, drawn from 10 to 110,
    // and 400 mm gives 200 px, drawn from 10 to 210.
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 110);
    EXPECT_EQ(minY, 10);
    EXPECT_EQ(maxY, 210);
    // 200 mm · 400 mm = 80000 mm², · 0.00785 = 628 kg/m.
    EXPECT_NEAR(p.Weight, 628, 1e-6);
}

TEST_F(PlanePreviewTest, APipeDrawsItsCircle)
{
    // A type 4 profile with H 100 and Tw 5 has a 100 mm outer and a 90 mm inner diameter. A 120 px
    // box leaves 100 px for 100 mm.
    addProfile("RO100", 4, 100, 100, 5, 0, 11.7f);
    const PreviewPicture p = ProfilePreview(s, "RO100", 0, 120, 120);
    ASSERT_EQ(p.Polygons.size(), 1u);
    // Every point lies on the circle of radius 50 px round the box's middle (scale 1 px/mm).
    for (const PreviewPoint& q : p.Polygons[0]) EXPECT_NEAR(std::hypot(q.X - 60.0, q.Y - 60.0), 50, 1.0);
    // Ring of 100 mm outside, 90 mm inside: π/4 · (100² − 90²) = 1492.3 mm² → 11.71 kg/m.
    EXPECT_NEAR(p.Weight, 3.14159265358979 / 4 * (10000 - 8100) * 0.00785, 1e-9);
}

// A profile of height 0 draws no polygon, yet the weight is still the library's 3. A "0x50"
// rectangle likewise draws nothing.
TEST_F(PlanePreviewTest, AZeroExtentDrawsNothing)
{
    addProfile("FLAT", 5, 0, 100, 0, 0, 3);
    const PreviewPicture p = ProfilePreview(s, "FLAT", 0, 120, 120);
    EXPECT_TRUE(p.Polygons.empty());
    EXPECT_FLOAT_EQ(static_cast<float>(p.Weight), 3);
    EXPECT_TRUE(ProfilePreview(s, "0x50", 0, 120, 120).Polygons.empty());
}

// Only parts whose names are found in the library are drawn. The weight sums the library weights
// of the drawn parts: 2 × 10.6.
TEST_F(PlanePreviewTest, GroupLeavesOutPartsWithoutAProfile)
{
    addProfile("UPN100", 2, 100, 50, 6, 8.5f, 10.6f);
    const PreviewPicture p =
        GroupProfilePreview(s, {{"UPN100", 0, 0, 0}, {"UPN100", 100, 0, 180}, {"1UPN", 0, 0, 0}, {"NONE", 0, 0, 0}}, 200, 100);
    EXPECT_EQ(p.Polygons.size(), 2u);
    EXPECT_NEAR(p.Weight, 2 * 10.6, 1e-5);
}

// ---------------------------------------------------------------- deletion

class PlaneDeletionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own scratch folder, so a library file written by one test cannot show
        // up in another's file checks.
        s.ProgramFolder = test_support::ScratchFolderOfThisTest("planeframe_ui_scratch").string();
        s.LanguageFlag = 1;
    }
    PlaneProgramState s;
};

// Deleting profile 2 of 4 moves 3 and 4 down, blanks row 4 and writes the library file. A fresh
// state reading that folder then finds three profiles.
TEST_F(PlaneDeletionTest, ProfileDeletionMovesTheLaterOnesDownAndRewritesTheLibrary)
{
    for (const char* name : {"IPE100", "IPE200", "IPE300", "IPE400"}) {
        ProfileRecord& p = s.ProfileTable[++s.ProfileCount];
        p.Name = FitName(name);
        p.Type = 1;
        p.H = 100;
        p.B = 50;
    }
    EXPECT_TRUE(DeletePlaneRecord(s, ProfilePageKind, 2).Deleted);
    EXPECT_EQ(s.ProfileCount, 3);
    EXPECT_EQ(TrimRight(s.ProfileTable[2].Name), "IPE300");
    EXPECT_EQ(TrimRight(s.ProfileTable[3].Name), "IPE400");
    EXPECT_EQ(s.ProfileTable[4], ProfileRecord{});
    // The library file holds the three.
    PlaneProgramState read;
    read.ProgramFolder = s.ProgramFolder;
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(s.ProgramFolder) / ProfileLibraryFileName));
    EXPECT_TRUE(PlaneLoadProfileLibrary(read).ok);
    EXPECT_EQ(read.ProfileCount, 3);
    EXPECT_EQ(TrimRight(read.ProfileTable[2].Name), "IPE300");
}

// With two members, record 3 is the new record that is not yet stored. Deleting it reports false,
// changes nothing and writes no library; profile 1 with no profiles does the same.
TEST_F(PlaneDeletionTest, TheNewRecordIsNotStoredAndDeletesNothing)
{
    s.MemberCount = 2;
    s.PlaneMemberTable[2].Name = FitName("B2");
    const PlaneDeletionOutcome out = DeletePlaneRecord(s, MemberPageKind, 3);
    EXPECT_FALSE(out.Deleted);
    EXPECT_EQ(s.MemberCount, 2);
    EXPECT_EQ(TrimRight(s.PlaneMemberTable[2].Name), "B2");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(s.ProgramFolder) / ProfileLibraryFileName));
    EXPECT_FALSE(DeletePlaneRecord(s, ProfilePageKind, 1).Deleted);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(s.ProgramFolder) / ProfileLibraryFileName));
}

// Removing the last row lowers the count and resets that row to a default record.
TEST_F(PlaneDeletionTest, DeletingTheLastRecordBlanksItsRow)
{
    s.MemberCount = 2;
    s.PlaneMemberTable[2].Name = FitName("B2");
    EXPECT_TRUE(DeletePlaneRecord(s, MemberPageKind, 2).Deleted);
    EXPECT_EQ(s.MemberCount, 1);
    EXPECT_EQ(s.PlaneMemberTable[2], PlaneMemberRecord{});
}

TEST_F(PlaneDeletionTest, DeletingFromAFullTableBlanksTheFreedRow)
{
    // Row t holds Q = t, so the shift shows: row 10 then holds 11.
    for (int t = 1; t <= MaxLoadTypes; ++t) s.PlaneLoadTypeTable[t].Q = static_cast<float>(t);
    s.PlaneLoadTypeCount = MaxLoadTypes;
    EXPECT_TRUE(DeletePlaneRecord(s, LoadTypePageKind, 10).Deleted);
    EXPECT_EQ(s.PlaneLoadTypeCount, MaxLoadTypes - 1);
    EXPECT_FLOAT_EQ(s.PlaneLoadTypeTable[10].Q, 11);
    EXPECT_FLOAT_EQ(s.PlaneLoadTypeTable[MaxLoadTypes - 1].Q, static_cast<float>(MaxLoadTypes));
    EXPECT_EQ(s.PlaneLoadTypeTable[MaxLoadTypes], PlaneLoadTypeRecord{});
}

// Entry 0 of LoadType stays 0 in both members before and after the deletion.
TEST_F(PlaneDeletionTest, MembersKeepTheLoadTypeTheyNamed)
{
    for (int t = 1; t <= 4; ++t) s.PlaneLoadTypeTable[t].Q = static_cast<float>(t);
    s.PlaneLoadTypeCount = 4;
    s.MemberCount = 3;
    s.PlaneMemberTable[1].LoadType = {0, 2, 3, 1, 4};
    s.PlaneMemberTable[3].LoadType = {0, 4, 0, 2, 2};
    // Deleting type 2 turns references to 2 into 0 and moves higher ones down by one: {0,2,3,1,4}
    // becomes {0,0,2,1,3}.
    EXPECT_TRUE(DeletePlaneRecord(s, LoadTypePageKind, 2).Deleted);
    // Named 2 → 0; 3 → 2 and 4 → 3, which now hold the same loads.
    EXPECT_EQ(s.PlaneMemberTable[1].LoadType, (std::array<std::int16_t, 5>{0, 0, 2, 1, 3}));
    EXPECT_EQ(s.PlaneMemberTable[3].LoadType, (std::array<std::int16_t, 5>{0, 3, 0, 0, 0}));
    // Member 1's loading 2 now names type 2, which holds the old type 3's Q of 3.
    EXPECT_FLOAT_EQ(s.PlaneLoadTypeTable[s.PlaneMemberTable[1].LoadType[2]].Q, 3);
}

// The joint page refuses deletion, and the joint's values and the count stay as they were.
TEST_F(PlaneDeletionTest, TheJointPageDeletesNothing)
{
    s.JointCount = 2;
    s.PlaneJointTable[1].X = 5;
    EXPECT_FALSE(PlaneKindDeletes(JointPageKind));
    EXPECT_FALSE(DeletePlaneRecord(s, JointPageKind, 1).Deleted);
    EXPECT_EQ(s.JointCount, 2);
    EXPECT_FLOAT_EQ(s.PlaneJointTable[1].X, 5);
}

// ---------------------------------------------------------------- main data

// OK as the form gives it: the texts the boxes showed when the form opened, and the texts typed over them.
std::vector<MainDataRefusal> TypeAndStore(PlaneProgramState& s, void (*type)(PlaneMainDataTexts&))
{
    // The typed texts start as a copy of the shown ones, so every field the callback leaves alone
    // arrives unchanged. StoreMainData gets both sets of texts, and the case at the end shows it
    // recounts loadings only when a factor's text changed.
    const PlaneMainDataTexts shown = MainDataTextsOf(s);
    PlaneMainDataTexts typed = shown;
    type(typed);
    return StoreMainData(s, shown, typed);
}

// Typing a factor counts the loadings analysed again: the highest case with a factor other than 0.
TEST(PlaneMainData, LoadCaseCountFollowsTheTypedFactors)
{
    // Factors are indexed [combination][load case], as the refusal messages below spell out.
    PlaneProgramState s;
    s.LanguageFlag = 1;
    s.CombinationFactors[2][3] = 1;
    TypeAndStore(s, [](PlaneMainDataTexts& t) {
        for (auto& row : t.Factors)
            for (auto& f : row) f = "0";
    });
    // With every factor 0 the count is 1, not 0.
    EXPECT_EQ(s.LoadCaseCount, 1);
    TypeAndStore(s, [](PlaneMainDataTexts& t) {
        t.Factors[1][4] = "1";
        t.Factors[2][1] = "1";
        t.Factors[2][2] = "1";
    });
    // The highest case with a non-zero factor is 4, from Factors[1][4].
    EXPECT_EQ(s.LoadCaseCount, 4);
    TypeAndStore(s, [](PlaneMainDataTexts& t) {
        t.Factors[1][4] = "0";
        t.Factors[2][2] = "0";
        t.Factors[3][3] = "-1";
    });
    // With [1][4] cleared, the -1 at [3][3] makes case 3 the highest; a negative factor counts.
    EXPECT_EQ(s.LoadCaseCount, 3);
    TypeAndStore(s, [](PlaneMainDataTexts& t) {
        t.Factors[3][1] = "1,35";
        t.CaseNames[2] = "SNOW";
        t.ElasticModulus = "3e6";
    });
    EXPECT_DOUBLE_EQ(s.CombinationFactors[3][1], 1.35);
    EXPECT_DOUBLE_EQ(s.ElasticModulus, 3e6);
    // Item 0 is "0-UNLOAD", and each later item is the case number, "-" and its name.
    EXPECT_EQ(s.CaseListItems, (std::vector<std::string>{"0-UNLOAD", "1-", "2-SNOW", "3-", "4-"}));
    EXPECT_EQ(s.CurrentLoadCase, 1);
    EXPECT_EQ(s.LoadCaseCount, 3);
    // A name typed, no factor: the loadings analysed stay.
    s.LoadCaseCount = 4;
    TypeAndStore(s, [](PlaneMainDataTexts& t) { t.CaseNames[4] = "SEISMIC"; });
    EXPECT_EQ(s.LoadCaseCount, 4);
}

TEST(PlaneMainData, ValuesNoModelMayHoldAreRefusedAndNothingIsStored)
{
    const struct {
        const char* name;
        void (*type)(PlaneMainDataTexts&);
        const char* words;  // nullptr: taken
        // These fields say where the refusal points: field 1 is the elastic modulus and field 2
        // the subgrade modulus. A factor has field 0 with its combination and load case.
        int field, combination, loadCase;
    } cases[] = {
        {"ModulusZero", [](PlaneMainDataTexts& t) { t.ElasticModulus = "0"; }, "Modulus of elasticity 0: must be above 0", 1, 0, 0},
        {"ModulusNegative", [](PlaneMainDataTexts& t) { t.ElasticModulus = "-5"; }, "Modulus of elasticity -5", 1, 0, 0},
        {"ModulusNoNumber", [](PlaneMainDataTexts& t) { t.ElasticModulus = "abc"; }, "Modulus of elasticity abc: is not a number", 1, 0, 0},
        // A text that holds no number is refused, never taken for 0, quoted as typed; a blank is said to be empty,
        // and a factor's refusal names its combination and load case.
        {"ModulusNaN", [](PlaneMainDataTexts& t) { t.ElasticModulus = "NaN"; }, "Modulus of elasticity NaN: is not a number", 1, 0, 0},
        {"SubgradeNaN", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "NaN"; }, "Modulus of subgrade reaction Ko NaN: is not a number", 2, 0, 0},
        {"SubgradeInfinite", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "inf"; }, "Ko inf: is not a number", 2, 0, 0},
        {"SubgradeBlank", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "  "; }, "Modulus of subgrade reaction Ko: left empty, a number is needed", 2, 0, 0},
        {"SubgradeWithUnit", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "1000 t/m3"; }, "Ko 1000 t/m3: is not a number", 2, 0, 0},
        // A text is one number as a whole, never its leading number.
        {"ModulusWithLetter", [](PlaneMainDataTexts& t) { t.ElasticModulus = "2x"; }, "Modulus of elasticity 2x: is not a number", 1, 0, 0},
        {"FactorWithLetter", [](PlaneMainDataTexts& t) { t.Factors[5][2] = "12x"; }, "combination 5, load case 2: Combination factor 12x: is not a number", 0, 5, 2},
        {"FactorNaN", [](PlaneMainDataTexts& t) { t.Factors[4][3] = "nan"; }, "combination 4, load case 3: Combination factor nan: is not a number", 0, 4, 3},
        {"FactorInfinite", [](PlaneMainDataTexts& t) { t.Factors[1][1] = "+inf"; }, "Combination factor +inf", 0, 1, 1},
        {"FactorBlank", [](PlaneMainDataTexts& t) { t.Factors[10][4] = ""; }, "combination 10, load case 4: Combination factor: left empty, a number is needed", 0, 10, 4},
        // Other than 0, below the smallest normal single: held as 0 or without its digits.
        {"ModulusDenormal", [](PlaneMainDataTexts& t) { t.ElasticModulus = "1e-320"; },
         "Modulus of elasticity 1e-320: must be at least 1.1754944E-38", 1, 0, 0},
        {"ModulusBelowDouble", [](PlaneMainDataTexts& t) { t.ElasticModulus = "1E-400"; }, "Modulus of elasticity 1E-400", 1, 0, 0},
        {"SubgradeDenormal", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "1e-40"; }, "Ko 1e-40: must be 0 or at least 1.1754944E-38", 2, 0, 0},
        {"FactorDenormal", [](PlaneMainDataTexts& t) { t.Factors[2][2] = "-1e-39"; }, "Combination factor -1e-39: must be 0 or", 0, 2, 2},
        // The sound values beside them.
        {"ModulusSmallestNormal", [](PlaneMainDataTexts& t) { t.ElasticModulus = "1.2e-38"; }, nullptr, 0, 0, 0},
        {"ModulusThousandth", [](PlaneMainDataTexts& t) { t.ElasticModulus = "1e-3"; }, nullptr, 0, 0, 0},
        {"ModulusBlanksAround", [](PlaneMainDataTexts& t) { t.ElasticModulus = "  2100000 "; }, nullptr, 0, 0, 0},
        {"SubgradeNegativeZero", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "-0"; }, nullptr, 0, 0, 0},
        {"FactorNegativeZero", [](PlaneMainDataTexts& t) { t.Factors[1][1] = "-0"; }, nullptr, 0, 0, 0},
        {"FactorThousandth", [](PlaneMainDataTexts& t) { t.Factors[1][1] = "1e-3"; }, nullptr, 0, 0, 0},
        {"FactorPoint", [](PlaneMainDataTexts& t) { t.Factors[1][1] = "0.5"; }, nullptr, 0, 0, 0},
        // Beyond the double range ("1e309" would read as the largest double) and beyond the single range.
        {"ModulusOverflowing", [](PlaneMainDataTexts& t) { t.ElasticModulus = "1e309"; },
         "Modulus of elasticity 1e309: must not exceed 1E+10", 1, 0, 0},
        {"ModulusBeyondSingle", [](PlaneMainDataTexts& t) { t.ElasticModulus = "3.5e38"; }, "Modulus of elasticity 3.5e38", 1, 0, 0},
        {"SubgradeBeyondSingle", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "1e39"; }, "Ko 1e39: must not be negative nor above", 2, 0, 0},
        {"FactorOverflowing", [](PlaneMainDataTexts& t) { t.Factors[3][2] = "-1e400"; }, "combination 3, load case 2: Combination factor -1e400", 0, 3, 2},
        // Steel typed in N/m² is refused as Kiv3D refuses it; the limit itself and steel in kN/m² are taken.
        {"ModulusInNewtons", [](PlaneMainDataTexts& t) { t.ElasticModulus = "2,1e11"; }, "Modulus of elasticity 2,1e11: must not exceed 1E+10", 1, 0, 0},
        {"ModulusAtTheLimit", [](PlaneMainDataTexts& t) { t.ElasticModulus = "1e10"; }, nullptr, 0, 0, 0},
        {"ModulusInKilonewtons", [](PlaneMainDataTexts& t) { t.ElasticModulus = "206000000"; }, nullptr, 0, 0, 0},
        {"FactorDecimal", [](PlaneMainDataTexts& t) { t.Factors[2][1] = "1,35"; }, nullptr, 0, 0, 0},
        {"SubgradeNegative", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "-1000"; }, "Ko -1000: must not be negative", 2, 0, 0},
        {"SubgradeZero", [](PlaneMainDataTexts& t) { t.SubgradeModulus = "0"; }, nullptr, 0, 0, 0},
        {"ModulusSmall", [](PlaneMainDataTexts& t) { t.ElasticModulus = "0,5"; }, nullptr, 0, 0, 0},
    };
    // SCOPED_TRACE adds the case name to any failure reported inside this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneProgramState s;
        s.LanguageFlag = 1;
        const PlaneMainDataTexts shown = MainDataTextsOf(s);
        PlaneMainDataTexts t = shown;
        // A new title typed beside the value shows whether the whole store went through.
        t.ProjectTitle = "NEW TITLE";
        c.type(t);
        const std::vector<MainDataRefusal> refused = StoreMainData(s, shown, t);
        // A null words entry means the value is accepted, so nothing is refused and the new title
        // is stored.
        if (!c.words) {
            EXPECT_TRUE(refused.empty());
            EXPECT_EQ(s.ProjectTitle, "NEW TITLE");
            continue;
        }
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].Message.find(c.words), std::string::npos) << refused[0].Message;
        EXPECT_NE(refused[0].Message.find("The old value is kept"), std::string::npos);
        EXPECT_EQ(refused[0].MainField, c.field);
        EXPECT_EQ(refused[0].Combination, c.combination);
        EXPECT_EQ(refused[0].Case, c.loadCase);
        // 2100000 and 1000 are what a fresh state holds, so a refused store must leave them
        // untouched.
        EXPECT_EQ(s.ElasticModulus, 2100000);
        EXPECT_EQ(s.SubgradeModulus, 1000);
        // One refused value keeps the other texts, the title among them, from being stored.
        EXPECT_NE(s.ProjectTitle, "NEW TITLE") << "nothing is stored while a value is refused";
    }
}

TEST(PlaneMainData, TextsShowTheStoredValues)
{
    PlaneProgramState s;
    s.ElasticModulus = 2100000;
    s.SubgradeModulus = 1000.5;
    s.CombinationFactors[2][3] = 1.4;
    const PlaneMainDataTexts t = MainDataTextsOf(s);
    EXPECT_EQ(t.ElasticModulus, "2100000.");
    EXPECT_EQ(t.SubgradeModulus, "1000.5");
    EXPECT_EQ(t.Factors[2][3], "1.4");
}

}  // namespace
}  // namespace kiv1
