// The keys and lists of the key panel and the section values a chosen section fills in.
#include "spaceframe/ui/key_panel_keys.h"

#include <gtest/gtest.h>

#include "spaceframe/model/table_room.h"
#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {
namespace {

class KeyPanelKeysTest : public ::testing::Test {
protected:
    void SetUp() override { s.LanguageFlag = 1; }
    ProgramState s;
};

TEST_F(KeyPanelKeysTest, KeysYieldTheirCodes)
{
    struct Case {
        int subject, mode;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {kSupportKeys, kJointSheetMode, {"0", "1", "2", "3"}},
        {kFirstEndReleaseKeys, kMemberSheetMode, {"0", "1", "2", "3"}},
        {kOrientationKeys, kMemberSheetMode, {"0", "90", "180", "270"}},
        {kProfileTypeKeys, kProfileSheetMode, {"1", "2", "3", "4"}},
        {kSectionList, kMemberSheetMode, {"1", "2", "3", "4", "5", "6"}},
        {kSectionList, kGroupProfileSheetMode, {"1", "2", "3", "4"}},
        {kMaterialList, kMemberSheetMode, {}},
        {kNoKeys, kMemberSheetMode, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        std::vector<std::string> values;
        for (const PanelKey& key : PanelKeysOf(s, c.subject, c.mode, 0)) values.push_back(key.Value);
        EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(PanelKeysOf(s, kSupportKeys, kJointSheetMode, 0)[2].Caption, "2-PINNED SUPPORT ");
    EXPECT_EQ(PanelKeysOf(s, kProfileWeightKeys, kProfileSheetMode, 22.356f)[0].Caption, "G=22.36");
    // Without members every kind starts at 1: B1 followed by blanks.
    EXPECT_EQ(PanelKeysOf(s, kMemberNameKeys, kMemberSheetMode, 0)[0].Value, "B1   ");
}

TEST_F(KeyPanelKeysTest, ChoiceLists)
{
    s.MaterialTable[1].Name = "STEEL";
    s.MaterialTable[1].E = 21000000;
    s.MaterialTable[2].Name = "UNUSED";  // E = 0: not listed
    s.MaterialTable[3].Name = "C30";
    s.MaterialTable[3].E = 3200000;
    const ChoiceList materials = ChoiceListOf(s, kMaterialList, "", 0, 1);
    EXPECT_EQ(materials.Items, (std::vector<std::string>{"STEEL  -  E=21000000", "C30  -  E=3200000"}));

    s.LoadCaseCount = 3;
    s.LoadCaseNames = {"", "G", "Q", "W"};
    JointLoadRecord load;
    load.Joint = 7;
    load.LoadCase = 2;
    load.Px = 1;
    AppendJointLoad(s, load);
    const ChoiceList cases = ChoiceListOf(s, kLoadCaseList, "", 7, 3);
    EXPECT_EQ(cases.Items, (std::vector<std::string>{"G", "Q  [+]", "W"}));
    EXPECT_EQ(cases.Selected, 2);
    EXPECT_EQ(ChoiceListOf(s, kLoadCaseList, "", 0, 1).Items[1], "Q");  // a new joint has no loads

    s.ProfileTable[1].Name = "IPE200";
    s.ProfileTable[2].Name = "IPE240";
    s.ProfileTable[3].Name = "HEA200";
    s.ProfileCount = 3;
    s.GroupProfileTable[1].Name = "DUPN100";
    s.GroupProfileCount = 1;
    EXPECT_EQ(ChoiceListOf(s, kSectionList, "", 0, 1).Selected, 0);
    EXPECT_EQ(ChoiceListOf(s, kSectionList, "XYZ", 0, 1).Selected, 0);
    EXPECT_EQ(ChoiceListOf(s, kSectionList, "200  ", 0, 1).Selected, 2);  // the last name holding it
    EXPECT_EQ(ChoiceListOf(s, kSectionList, "", 0, 1).Items.size(), 4u);
}

// The list chooses the material the row names. Material 2 is not in use (E = 0), so material 3 is the
// second item: a row naming material 3 chooses item 1, and nothing is chosen for material 2 or 4.
TEST_F(KeyPanelKeysTest, MaterialListChoosesTheMaterialTheRowNames)
{
    s.MaterialTable[1].Name = "STEEL";
    s.MaterialTable[1].E = 21000000;
    s.MaterialTable[2].Name = "UNUSED";
    s.MaterialTable[3].Name = "C30";
    s.MaterialTable[3].E = 3200000;
    const struct {
        const char* row;
        int selected;
    } cases[] = {{"STEEL", 0}, {"c30  ", 1}, {"E3", 1}, {"3", 1}, {" 3 ", 1}, {"1", 0},
                 {"UNUSED", -1}, {"2", -1}, {"4", -1}, {"", -1}, {"WOOD", -1}, {"0", -1},
                 // Read whole, as the page reads the row: a fraction or a number with more after it names none.
                 {"2.6", -1}, {"3x", -1}, {"E3x", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ChoiceListOf(s, kMaterialList, c.row, 0, 1).Selected, c.selected);
    }
}

// The list offers only the materials a member may take: a row kept from an earlier file with its modulus in
// N/m², or with ν above .5, would be refused by the page, so it is not offered.
TEST_F(KeyPanelKeysTest, MaterialListLeavesOutRowsAMemberMayNotTake)
{
    const struct {
        const char* name;
        float e, poisson;
    } rows[] = {{"STEEL", 2.1e7f, 0.3f}, {"OLD N/M2", 2.1e11f, 0.3f}, {"AT LIMIT", 1e10f, 0.5f},
                {"NU .6", 2.1e7f, 0.6f}, {"ABOVE", 1.0000001e10f, 0.2f}};
    for (int k = 0; k < 5; ++k) {
        s.MaterialTable[k + 1].Name = rows[k].name;
        s.MaterialTable[k + 1].E = rows[k].e;
        s.MaterialTable[k + 1].Poisson = rows[k].poisson;
    }
    const ChoiceList materials = ChoiceListOf(s, kMaterialList, "E3", 0, 1);
    EXPECT_EQ(materials.Items, (std::vector<std::string>{"STEEL  -  E=21000000", "AT LIMIT  -  E=10000000000"}));
    EXPECT_EQ(materials.Selected, 1);
    EXPECT_EQ(ChoiceListOf(s, kMaterialList, "E2", 0, 1).Selected, -1);
}

// Support keys: one column L + 75 .. R − 75, tops T + 450 + 375 (n − 1), 390 high. With the panel at
// (3000, 900)-(5400, 4500): key 1 is (3075, 1350)-(5325, 1740), key 4 (3075, 2475)-(5325, 2865).
// Release keys: L + 750 .. L + 1350, tops 1275 + 525 (n − 1) from the drawing area's top, 525 high.
TEST_F(KeyPanelKeysTest, SupportReleaseAndMemberNameKeysStandInTheirPlaces)
{
    const PanelRect panel{3000, 900, 5400, 4500};
    const std::vector<KeyBox> supports = KeyBoxesOf(kSupportKeys, 4, panel);
    ASSERT_EQ(supports.size(), 4u);
    EXPECT_EQ(supports[0], (KeyBox{3075, 1350, 5325, 1740}));
    EXPECT_EQ(supports[3], (KeyBox{3075, 2475, 5325, 2865}));
    for (const int subject : {kFirstEndReleaseKeys, kSecondEndReleaseKeys}) {
        const std::vector<KeyBox> releases = KeyBoxesOf(subject, 4, panel);
        ASSERT_EQ(releases.size(), 4u);
        EXPECT_EQ(releases[0], (KeyBox{3750, 1275, 4350, 1800}));
        EXPECT_EQ(releases[3], (KeyBox{3750, 2850, 4350, 3375}));
    }
    // The 390-twip support keys on a 375-twip pitch share their 15-twip edge band with the next key.
    for (std::size_t k = 1; k < supports.size(); ++k) EXPECT_EQ(supports[k].Y1, supports[k - 1].Y2 - 15);
    // The member name keys stand in one column across the panel, 150 twips in from either side: 405 twips
    // high on a 420-twip pitch from 300 twips below the panel's top.
    const std::vector<KeyBox> names = KeyBoxesOf(kMemberNameKeys, 6, panel);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], (KeyBox{3150, 1200, 5250, 1605}));
    EXPECT_EQ(names[5], (KeyBox{3150, 3300, 5250, 3705}));
    EXPECT_TRUE(KeyBoxesOf(kMaterialList, 0, panel).empty());
}

TEST_F(KeyPanelKeysTest, SupportAndReleaseKeysCarryTheirPictures)
{
    std::vector<std::string> icons;
    for (const int subject : {kSupportKeys, kFirstEndReleaseKeys, kSecondEndReleaseKeys})
        for (const PanelKey& key : PanelKeysOf(s, subject, kMemberSheetMode, 0)) icons.push_back(key.Icon);
    EXPECT_EQ(icons, (std::vector<std::string>{"", "MES1", "MES2", "MES3", "MESL0", "MESL1", "MESL2", "MESL3", "MESR0",
                                               "MESR1", "MESR2", "MESR3"}));
    for (const PanelKey& key : PanelKeysOf(s, kFirstEndReleaseKeys, kMemberSheetMode, 0)) EXPECT_EQ(key.Caption, "");
}

TEST_F(KeyPanelKeysTest, TypeAheadFindsTheFirstItemBeginningWithTheText)
{
    const std::vector<std::string> items = {"IPE200", "IPE240", "HEA200", "HEB200"};
    EXPECT_EQ(TypeAheadItem(items, "IPE2"), 0);
    EXPECT_EQ(TypeAheadItem(items, " HE  "), 2);
    EXPECT_EQ(TypeAheadItem(items, "HEB"), 3);
    EXPECT_EQ(TypeAheadItem(items, "ipe"), -1);  // the comparison is exact
    EXPECT_EQ(TypeAheadItem(items, "200"), -1);  // begins with a digit
    EXPECT_EQ(TypeAheadItem(items, "-HEA"), -1);
    EXPECT_EQ(TypeAheadItem(items, "   "), -1);
    EXPECT_EQ(TypeAheadItem(items, "UPN"), -1);
    EXPECT_EQ(TypeAheadItem({}, "IPE"), -1);
}

// A rectangle 20 cm wide and 40 cm deep: A = 800 cm², Ix = 20·40³/12 = 106666.67 cm⁴,
// Iy = 40·20³/12 = 26666.67 cm⁴, G = 800 · 0.25 = 200 kg/m, torsion constant a·b³·(1/3 − 0.21·(b/a)·(1 − b⁴/(12·a⁴)))
// = 40·20³·(1/3 − 0.105·(1 − 1/192)) = 73241.67 cm⁴.
TEST_F(KeyPanelKeysTest, SectionValuesOfARectangle)
{
    const auto member = SectionValueTexts(s, "20x40", kMemberSheetMode);
    const std::vector<std::pair<int, std::string>> expected = {
        {8, "200."}, {9, "800."}, {10, "106666.67"}, {11, "26666.67"}, {12, "73241.67"}};
    EXPECT_EQ(member, expected);
    const auto selected = SectionValueTexts(s, "20x40", kSelectedMembersSheetMode);
    ASSERT_EQ(selected.size(), 5u);
    EXPECT_EQ(selected[0].first, 6);
    EXPECT_EQ(selected[1], (std::pair<int, std::string>{7, "800."}));
    EXPECT_TRUE(SectionValueTexts(s, "20x40", kProfileSheetMode).empty());
    EXPECT_TRUE(SectionValueTexts(s, "20x40", kJointSheetMode).empty());
}

}  // namespace
}  // namespace kiv3d
