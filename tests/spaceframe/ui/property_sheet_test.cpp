// What the data-entry sheets show for a record and what a store writes back, without windows.
#include "spaceframe/ui/property_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/table_room.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/test_locales.h"

namespace kiv3d {
namespace {

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s->AttachHost(&host);
        s->LanguageFlag = 1;
        s->MaterialTable[1].Name = "STEEL";
        s->MaterialTable[2].Name = "CONCRETE";
        s->MaterialTable[10].Name = "TIMBER";
        // Sound values for the materials the tests give members; 6 to 9 stay blank rows (E 0).
        for (const int row : {1, 2, 3, 4, 5, 10}) {
            s->MaterialTable[row].E = 2.1e7f;
            s->MaterialTable[row].Poisson = 0.3f;
        }
        // A row kept from an earlier file with its modulus in N/m²: it may stay while no member uses it.
        s->MaterialTable[5].Name = "OLD N/M2";
        s->MaterialTable[5].E = 2.1e11f;
        // Joints 1..3 on a line along X at z = 0; members 1-2 and 2-3.
        for (int j = 1; j <= 3; ++j) s->JointTable[j].X = static_cast<float>(j - 1) * 4;
        s->JointCount = 3;
        addMember(1, 2, "IPE300");
        addMember(2, 3, "HEA200");
    }

    int addMember(int i, int j, const std::string& section)
    {
        MemberRecord& m = s->MemberTable[++s->MemberCount];
        m.Name = "B" + std::to_string(s->MemberCount);
        m.Section = section;
        m.JointI = i;
        m.JointJ = j;
        m.Ix = 100;
        return s->MemberCount;
    }

    void AppendJointLoadRow(int joint, int loadCase, float px)
    {
        JointLoadRecord load;
        load.Joint = joint;
        load.LoadCase = static_cast<std::uint8_t>(loadCase);
        load.Px = px;
        ASSERT_GT(AppendJointLoad(*s, load), 0);
    }

    // Member 1's material row typed `text` and the page stored, the member's material `before` until then.
    void StoreTypedMaterial(const std::string& text, int before)
    {
        s->MemberTable[1].Material = before;
        host.messages.clear();
        const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
        std::vector<std::string> typed = shown;
        typed[13] = text;
        StoreMemberSheet(*s, 1, typed, shown, false);
    }

    int redraws() const { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "RedrawAllViews")); }
    bool resultsDisabled() const { return host.modeEnabled.count(2) && !host.modeEnabled.at(2); }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    testing::RecordingViewHost host;
};

// ---------------------------------------------------------------- member sheet

TEST_F(SheetTest, MemberSheetShowsEveryFieldOfTheRecord)
{
    MemberRecord& m = s->MemberTable[1];
    m.HingeI = 2;
    m.UnitWeight = 12;
    m.Angle = 90;
    m.Area = 2.54f;
    m.Ix = 8356;
    m.Iy = 603.8f;
    m.Ib = 20.1f;
    m.NodeSpacing = 4;
    m.Material = 1;
    const PropertySheet sheet = MakeMemberSheet(*s, 1);
    ASSERT_EQ(sheet.Rows.size(), 14u);
    EXPECT_EQ(sheet.Mode, kMemberSheetMode);
    EXPECT_EQ(sheet.Title, " 1.  MEMBER PROPERTIES");
    const std::vector<std::string> expected = {"B1          ", "IPE300      ", "2", "0", "1", "2", "4", "90", "12",
                                               "2.54", "8356", "603.8", "20.1", "CONCRETE"};
    EXPECT_EQ(RowTexts(sheet), expected);
    EXPECT_EQ(sheet.Rows[1].Subject, kSectionList);
    EXPECT_EQ(sheet.Rows[13].Subject, kMaterialList);
    EXPECT_EQ(sheet.Rows[2].Width, 3);
    EXPECT_EQ(sheet.Rows[8].Width, 7);
    s->LanguageFlag = 0;
    EXPECT_EQ(MakeMemberSheet(*s, 1).Rows[0].Caption, "ELEMAN ISMI");
    EXPECT_EQ(MakeMemberSheet(*s, 1).Title, " 1.  ELEMAN  BILGISI");
}

// Section values with decimals used to be shown as whole numbers, so storing an untouched sheet rounded
// 2.54 cm² to 3. An untouched sheet now changes nothing at all.
TEST_F(SheetTest, UntouchedMemberSheetChangesNothing)
{
    s->MemberTable[1].Area = 2.54f;
    s->MemberTable[1].Iy = 603.83f;
    const MemberRecord before = s->MemberTable[1];
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
    const SheetStoreOutcome out = StoreMemberSheet(*s, 1, shown, shown, false);
    EXPECT_FALSE(out.Written);
    EXPECT_EQ(s->MemberTable[1], before);
    EXPECT_EQ(redraws(), 0);
    EXPECT_FALSE(resultsDisabled());
}

// A "," is the decimal point in every row. Iy and the node spacing used to stop at it ("12,5" stored 12, "3,7"
// 3): Iy now takes 12.5, and the node spacing, a count, refuses the fraction with a message and keeps its value.
TEST_F(SheetTest, MemberStoreReadsACommaAsTheDecimalPointInEveryRow)
{
    s->MemberTable[1].NodeSpacing = 2;
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
    std::vector<std::string> typed = shown;
    typed[7] = "12,5";   // angle
    typed[9] = "2,54";   // area
    typed[11] = "12,5";  // Iy
    typed[6] = "3,7";    // node spacing
    const SheetStoreOutcome out = StoreMemberSheet(*s, 1, typed, shown, false);
    EXPECT_EQ(s->MemberTable[1].Angle, 12.5f);
    EXPECT_EQ(s->MemberTable[1].Area, 2.54f);
    EXPECT_EQ(s->MemberTable[1].Iy, 12.5f);
    EXPECT_EQ(s->MemberTable[1].NodeSpacing, 2);
    ASSERT_EQ(out.Messages.size(), 1u);
    EXPECT_EQ(out.Messages[0], "NODE spacing number: \"3,7\" must be a whole number. The old value is kept.");
    EXPECT_TRUE(resultsDisabled());
}

// Typing E10 used to give material 1: only materials 1 to 9 could be chosen by number. Every material that
// exists is accepted now; a text naming none keeps the old material with a message.
TEST_F(SheetTest, MemberMaterialRow)
{
    struct Case {
        std::string typed;
        int expected;  // Material field afterwards
        bool message;
    };
    const Case cases[] = {
        {"E3", 2, false},     {" e3", 2, false},   {"E10", 9, false},      {"E1", 0, false},
        {"concrete", 1, false}, {"TIMBER", 9, false}, {"E0", 4, true},     {"E11", 4, true},
        {"GLASS", 4, true},   {"   ", 4, true},
        // Rows that break the rule for a material in use keep the old material, with the rule's words.
        {"E5", 4, true},      {"old n/m2", 4, true}, {"E6", 4, true},      {"E9", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        StoreTypedMaterial(c.typed, 4);
        EXPECT_EQ(s->MemberTable[1].Material, c.expected);
        EXPECT_EQ(host.messages.size(), c.message ? 1u : 0u);
    }
}

// A material's name typed in any case of its ASCII letters names it under every locale: "Demir" and "demir"
// name DEMIR and "timber" TIMBER whatever the C library makes of "i"; a Turkish letter names only itself, so
// that "çelik" (code page 1254) names no material ÇELİK, nor "DEMİR" the material DEMIR.
TEST_F(SheetTest, AMaterialTypedInAnyCaseOfItsAsciiLettersIsTakenUnderEveryLocale)
{
    s->MaterialTable[3].Name = "DEMIR";
    s->MaterialTable[4].Name = "\xC7" "EL\xDD" "K";
    struct Case {
        const char* typed;
        int expected;  // Material field afterwards
    };
    const Case cases[] = {
        {"Demir", 2},          {"demir", 2},      {"DEMIR", 2},       {"timber", 9},     {"Timber", 9},
        {"\xC7" "EL\xDD" "K", 3}, {"\xC7" "el\xDD" "k", 3},
        {"\xE7" "el\xDD" "k", 0}, {"\xE7" "elik", 0}, {"\xC7" "ELIK", 0}, {"DEM\xDD" "R", 0}, {"dem\xFD" "r", 0},
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            StoreTypedMaterial(c.typed, 0);
            EXPECT_EQ(s->MemberTable[1].Material, c.expected);
            EXPECT_EQ(host.messages.size(), c.expected == 0 ? 1u : 0u);
        }
        // The selection's store, where a text beginning with a material's name names it too.
        s->MemberTable[1].Selected = s->MemberTable[2].Selected = 1;
        s->MemberTable[1].Material = s->MemberTable[2].Material = 0;
        host.messages.clear();
        std::vector<std::string> rows = RowTexts(MakeSelectedMembersSheet(*s));
        rows[11] = "Demir 37";
        StoreSelectedMembersSheet(*s, rows, true);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(s->MemberTable[1].Material, 2);
        EXPECT_EQ(s->MemberTable[2].Material, 2);
        s->MemberTable[1].Selected = s->MemberTable[2].Selected = 0;
    });
}

// The member page shows each stored section value as the shortest text that reads back as that value, so
// that a value of more than seven digits is not shown rounded (133513.88, not 133513.9), and a store of the
// page as shown keeps every value.
TEST_F(SheetTest, MemberPageShowsTheStoredSectionValues)
{
    const struct {
        float value;
        const char* shown;
    } cases[] = {
        {133513.88f, "133513.88"}, {8356, "8356"},       {603.8f, "603.8"},         {20.12f, "20.12"},
        {1234567.9f, "1234567.9"}, {0.00125f, ".00125"}, {12345.678f, "12345.678"}, {0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        MemberRecord& m = s->MemberTable[1];
        m.Area = m.Ix = m.Iy = m.Ib = c.value;
        const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
        for (const int row : {9, 10, 11, 12}) EXPECT_EQ(shown[static_cast<std::size_t>(row)], c.shown) << row;
        // Every row stored as shown, with the name typed anew: the values stay as they were.
        std::vector<std::string> typed = shown;
        typed[0] = "B1X";
        std::vector<std::string> before(shown.size(), "");
        host.messages.clear();
        StoreMemberSheet(*s, 1, typed, before, false);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(m.Area, c.value);
        EXPECT_EQ(m.Ix, c.value);
        EXPECT_EQ(m.Iy, c.value);
        EXPECT_EQ(m.Ib, c.value);
    }
}

// Stored values at the ends of what a single holds (from an older file or the import) are shown as text
// that reads back as the stored value, and a store of the page with only the name typed anew keeps them.
TEST_F(SheetTest, MemberPageShowsExtremeStoredValuesAsTheyReadBack)
{
    const float values[] = {1e-7f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 16777216.0f, 9.999999e9f, 0.1f};
    for (const float value : values) {
        SCOPED_TRACE(value);
        MemberRecord& m = s->MemberTable[1];
        m.Area = m.Ix = m.Iy = m.Ib = value;
        const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
        for (const int row : {9, 10, 11, 12}) {
            EXPECT_LE(shown[static_cast<std::size_t>(row)].size(), 15u) << shown[static_cast<std::size_t>(row)];
            EXPECT_EQ(static_cast<float>(ParseNumber(shown[static_cast<std::size_t>(row)])), value)
                << shown[static_cast<std::size_t>(row)];
        }
        std::vector<std::string> typed = shown;
        typed[0] = "B1X";
        host.messages.clear();
        StoreMemberSheet(*s, 1, typed, shown, false);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(m.Area, value);
        EXPECT_EQ(m.Ib, value);
    }
}

// A material row that breaks the model's rule is refused with the rule's words, the member keeping its
// material, so that the model still saves as a file that reads back.
TEST_F(SheetTest, MemberMaterialThatBreaksTheRuleIsRefusedWithItsWords)
{
    s->MaterialTable[4].E = static_cast<float>(1.0000001e10);  // one step above the limit
    const struct {
        const char* typed;
        const char* words;
    } cases[] = {
        {"E5", "Material E5 (OLD N/M2): Modulus of elasticity 2.1E+11: must not exceed 1E+10. The old material is kept."},
        {"E6", "Material E6: Modulus of elasticity 0: must be above 0. The old material is kept."},
        {"E4", "Material E4: Modulus of elasticity 1.0000001E+10: must not exceed 1E+10. The old material is kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        StoreTypedMaterial(c.typed, 2);
        EXPECT_EQ(s->MemberTable[1].Material, 2);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], c.words);
    }
    // The selection's store refuses the same rows for every selected member and takes a sound one.
    s->MemberTable[1].Selected = 1;
    s->MemberTable[2].Selected = 1;
    s->MemberTable[2].Material = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("selection ") + c.typed);
        host.messages.clear();
        std::vector<std::string> typed = RowTexts(MakeSelectedMembersSheet(*s));
        typed[11] = c.typed;
        StoreSelectedMembersSheet(*s, typed, true);
        EXPECT_EQ(s->MemberTable[1].Material, 2);
        EXPECT_EQ(s->MemberTable[2].Material, 1);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], c.words);
    }
    host.messages.clear();
    std::vector<std::string> typed = RowTexts(MakeSelectedMembersSheet(*s));
    typed[11] = "TIMBER";
    StoreSelectedMembersSheet(*s, typed, true);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s->MemberTable[1].Material, 9);
    EXPECT_EQ(s->MemberTable[2].Material, 9);
}

// A name held by a row that breaks the rule and by a sound row after it (an earlier file's "ST37" in N/m²
// kept beside the one typed anew) names the sound row, on the member page and in the selection's store; the
// row typed by its number is still refused.
TEST_F(SheetTest, AMaterialNameOfABrokenAndASoundRowNamesTheSoundRow)
{
    s->MaterialTable[5].Name = "ST37";  // E 2.1e11, as the fixture keeps it
    s->MaterialTable[8].Name = "st37";
    s->MaterialTable[8].E = 2.1e7f;
    s->MaterialTable[8].Poisson = 0.3f;
    const struct {
        const char* typed;
        int material;  // the member's material row afterwards, from 0
        bool refused;
    } cases[] = {{"ST37", 7, false}, {"St37 ", 7, false}, {"E8", 7, false}, {"E5", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        StoreTypedMaterial(c.typed, 2);
        EXPECT_EQ(s->MemberTable[1].Material, c.material);
        EXPECT_EQ(host.messages.size(), c.refused ? 1u : 0u);

        s->MemberTable[1].Material = 2;
        s->MemberTable[1].Selected = 1;
        s->MemberTable[2].Selected = 1;
        s->MemberTable[2].Material = 2;
        host.messages.clear();
        std::vector<std::string> rows = RowTexts(MakeSelectedMembersSheet(*s));
        rows[11] = c.typed;
        StoreSelectedMembersSheet(*s, rows, true);
        EXPECT_EQ(s->MemberTable[1].Material, c.material);
        EXPECT_EQ(s->MemberTable[2].Material, c.material);
        EXPECT_EQ(host.messages.size(), c.refused ? 1u : 0u);
    }
}

TEST_F(SheetTest, NewMemberIsCountedOnlyWithASection)
{
    const int n = s->MemberCount + 1;
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, n));
    std::vector<std::string> typed = shown;
    typed[0] = "B9";
    typed[4] = "1";
    typed[5] = "3";
    StoreMemberSheet(*s, n, typed, shown, false);
    EXPECT_EQ(s->MemberCount, 2);  // written, not counted
    EXPECT_EQ(s->MemberTable[n].JointJ, 3);
    // A section no library of this state holds is told, and the member stays uncounted.
    typed[1] = "IPE200";
    StoreMemberSheet(*s, n, typed, shown, false);
    EXPECT_EQ(s->MemberCount, 2);
    EXPECT_EQ(host.messages.size(), 1u);
    typed[1] = "30x50";  // a rectangle of 30 x 50 cm
    StoreMemberSheet(*s, n, typed, shown, false);
    EXPECT_EQ(s->MemberCount, 3);
    EXPECT_EQ(s->MemberTable[3].Section.trimmed(), "30x50");
    EXPECT_EQ(host.messages.size(), 1u);
}

// A name or section typed after the blanks a box shows kept them and was cut to 12 characters
// ("          IP"): the member had no section and was not counted. Names and sections lose the blanks.
TEST_F(SheetTest, TypedNamesAndSectionsLoseTheirBlanks)
{
    const int n = s->MemberCount + 1;
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, n));
    std::vector<std::string> typed = shown;
    typed[0] = "            B9  ";
    typed[1] = "            30x50";
    typed[4] = "1";
    typed[5] = "3";
    StoreMemberSheet(*s, n, typed, shown, false);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(s->MemberCount, n);
    EXPECT_EQ(s->MemberTable[n].Name.trimmed(), "B9");
    EXPECT_EQ(s->MemberTable[n].Section.trimmed(), "30x50");
    EXPECT_EQ(s->MemberTable[n].Area, 1500);  // 30 · 50 cm²
}

// A double quote typed into a name row of the member, profile or group-profile sheet, or into the selection's
// name, is refused with a message quoting the text, and the record keeps its name; an apostrophe beside it is
// taken.
TEST_F(SheetTest, NamesWithADoubleQuoteAreRefusedWhereTheyAreTyped)
{
    s->ProfileTable[1].Name = "USER1";
    s->ProfileTable[1].Type = 5;
    s->ProfileTable[1].H = 300;
    s->ProfileTable[1].B = 200;
    s->ProfileCount = 1;
    s->GroupProfileTable[1].Name = "GROUP1";
    s->GroupProfileTable[1].PartName[1] = "USER1";
    s->GroupProfileCount = 1;
    const struct {
        const char* name;
        std::function<std::vector<std::string>()> show;
        std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)> store;
        int row;
        std::function<std::string()> held;
    } sheets[] = {
        {"member name", [&] { return RowTexts(MakeMemberSheet(*s, 1)); },
         [&](const auto& typed, const auto& shown) { StoreMemberSheet(*s, 1, typed, shown, false); }, 0,
         [&] { return s->MemberTable[1].Name.trimmed(); }},
        {"member section", [&] { return RowTexts(MakeMemberSheet(*s, 1)); },
         [&](const auto& typed, const auto& shown) { StoreMemberSheet(*s, 1, typed, shown, false); }, 1,
         [&] { return s->MemberTable[1].Section.trimmed(); }},
        {"profile name", [&] { return RowTexts(MakeProfileSheet(*s, 1)); },
         [&](const auto& typed, const auto& shown) { StoreProfileSheet(*s, 1, typed, shown); }, 0,
         [&] { return s->ProfileTable[1].Name.trimmed(); }},
        {"group profile name", [&] { return RowTexts(MakeGroupProfileSheet(*s, 1)); },
         [&](const auto& typed, const auto& shown) { StoreGroupProfileSheet(*s, 1, typed, shown); }, 0,
         [&] { return s->GroupProfileTable[1].Name.trimmed(); }},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const std::string before = sheet.held();
        const std::vector<std::string> shown = sheet.show();
        std::vector<std::string> typed = shown;
        typed[static_cast<std::size_t>(sheet.row)] = "C\"4";
        host.messages.clear();
        sheet.store(typed, shown);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find("\"C\"4\": a name cannot hold a double quote"), std::string::npos)
            << host.messages[0];
        EXPECT_EQ(sheet.held(), before);
    }
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
    std::vector<std::string> typed = shown;
    typed[0] = "C'4";
    host.messages.clear();
    StoreMemberSheet(*s, 1, typed, shown, false);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(s->MemberTable[1].Name.trimmed(), "C'4");
}

TEST_F(SheetTest, MemberStoreRedrawsOnlyForVisibleChanges)
{
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
    std::vector<std::string> typed = shown;
    typed[2] = "2";  // hinge case alone
    typed[8] = "36";
    StoreMemberSheet(*s, 1, typed, shown, false);
    EXPECT_EQ(s->MemberTable[1].HingeI, 2);
    EXPECT_EQ(s->MemberTable[1].UnitWeight, 36);
    EXPECT_EQ(redraws(), 0);
    EXPECT_TRUE(resultsDisabled());
    typed = RowTexts(MakeMemberSheet(*s, 1));
    std::vector<std::string> moved = typed;
    moved[5] = "3";
    StoreMemberSheet(*s, 1, moved, typed, false);
    EXPECT_EQ(redraws(), 1);
    // Loads edited while the sheet was open redraw even when no row changed.
    StoreMemberSheet(*s, 1, moved, moved, true);
    EXPECT_EQ(redraws(), 2);
}

// ---------------------------------------------------------------- typed numbers out of range

struct RangeCase {
    const char* name;
    int mode;
    int row;
    std::string typed;
};

class SheetRangeTest : public SheetTest, public ::testing::WithParamInterface<RangeCase> {};

// A number that does not fit its field is refused with one message and the record keeps its value.
TEST_P(SheetRangeTest, RefusedWithAMessageAndTheOldValueKept)
{
    const RangeCase& c = GetParam();
    s->ProfileTable[1].Name = "IPE100";
    s->ProfileTable[1].Type = 1;
    s->ProfileTable[1].H = 100;
    s->ProfileTable[1].B = 55;
    s->ProfileCount = 1;
    s->GroupProfileTable[1].Name = "DUPN100";
    s->GroupProfileTable[1].PartName[1] = "UPN100";
    s->GroupProfileCount = 1;
    s->MemberTable[1].Selected = 1;
    s->JointTable[1].Selected = 1;
    s->JointTable[1].Support = 1;  // the free end's automatic support, which the purge after a store keeps
    const auto snapshot = [&] {
        return std::make_tuple(s->MemberTable[1], s->JointTable[1], s->ProfileTable[1], s->GroupProfileTable[1],
                               s->JointLoadTable[1]);
    };
    const auto before = snapshot();
    std::vector<std::string> shown, typed;
    std::function<void()> store;
    switch (c.mode) {
    case kProfileSheetMode: shown = RowTexts(MakeProfileSheet(*s, 1)); break;
    case kGroupProfileSheetMode: shown = RowTexts(MakeGroupProfileSheet(*s, 1)); break;
    case kMemberSheetMode: shown = RowTexts(MakeMemberSheet(*s, 1)); break;
    case kJointSheetMode: shown = RowTexts(MakeJointSheet(*s, 1, 1)); break;
    case kSelectedMembersSheetMode: shown = RowTexts(MakeSelectedMembersSheet(*s)); break;
    case kSelectedJointsSheetMode: shown = RowTexts(MakeSelectedJointsSheet(*s)); break;
    }
    typed = shown;
    typed[static_cast<std::size_t>(c.row)] = c.typed;
    switch (c.mode) {
    case kProfileSheetMode: StoreProfileSheet(*s, 1, typed, shown); break;
    case kGroupProfileSheetMode: StoreGroupProfileSheet(*s, 1, typed, shown); break;
    case kMemberSheetMode: StoreMemberSheet(*s, 1, typed, shown, false); break;
    case kJointSheetMode: StoreJointSheet(*s, 1, 1, typed, shown); break;
    case kSelectedMembersSheetMode: StoreSelectedMembersSheet(*s, typed, true); break;
    case kSelectedJointsSheetMode: StoreSelectedJointsSheet(*s, 1, typed, true); break;
    }
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRowKind, SheetRangeTest,
    ::testing::Values(
        RangeCase{"ProfileTypeAbove16Bit", kProfileSheetMode, 1, "32768"},
        RangeCase{"ProfileHeightBelow16Bit", kProfileSheetMode, 2, "-32769"},
        RangeCase{"ProfileRootRadius", kProfileSheetMode, 6, "1e6"},
        RangeCase{"ProfileFlangeBeyondSingle", kProfileSheetMode, 5, "1e39"},
        RangeCase{"GroupTypeAboveByte", kGroupProfileSheetMode, 1, "256"},
        RangeCase{"GroupTypeNegative", kGroupProfileSheetMode, 1, "-1"},
        RangeCase{"GroupPartOffset", kGroupProfileSheetMode, 3, "40000"},
        RangeCase{"GroupTieSpacing", kGroupProfileSheetMode, 19, "-40000"},
        RangeCase{"GroupWeightBeyondSingle", kGroupProfileSheetMode, 18, "5e40"},
        RangeCase{"MemberHinge", kMemberSheetMode, 2, "40000"},
        RangeCase{"MemberEndJointBeyondTable", kMemberSheetMode, 4, "20001"},
        RangeCase{"MemberEndJointNegative", kMemberSheetMode, 5, "-3"},
        RangeCase{"MemberEndJointBeyond32Bit", kMemberSheetMode, 5, "3000000000"},
        RangeCase{"MemberNodeSpacing", kMemberSheetMode, 6, "32768"},
        RangeCase{"MemberUnitWeight", kMemberSheetMode, 8, "-32769"},
        RangeCase{"MemberAreaBeyondSingle", kMemberSheetMode, 9, "1e39"},
        RangeCase{"JointSupportAboveByte", kJointSheetMode, 3, "256"},
        RangeCase{"JointSupportNegative", kJointSheetMode, 3, "-1"},
        RangeCase{"JointXBeyondSingle", kJointSheetMode, 0, "1e39"},
        RangeCase{"JointLoadBeyondSingle", kJointSheetMode, 4, "-1e39"},
        RangeCase{"SelectedMembersHinge", kSelectedMembersSheetMode, 3, "99999"},
        RangeCase{"SelectedMembersUnitWeight", kSelectedMembersSheetMode, 6, "40000"},
        RangeCase{"SelectedMembersMaterial", kSelectedMembersSheetMode, 11, "E12"},
        RangeCase{"SelectedJointsSupport", kSelectedJointsSheetMode, 3, "300"},
        RangeCase{"SelectedJointsZ", kSelectedJointsSheetMode, 2, "1e39"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- profile and grouped-profile sheets

TEST_F(SheetTest, ProfileSheetShowsTheRecord)
{
    ProfileRecord& p = s->ProfileTable[1];
    p.Name = "IPE200";
    p.Type = 1;
    p.H = 200;
    p.B = 100;
    p.Tw = 5.6f;
    p.Tf = 8.5f;
    p.R1 = 12;
    p.Slope = 0;
    p.Weight = 22.4f;
    s->ProfileCount = 1;
    const PropertySheet sheet = MakeProfileSheet(*s, 1);
    const std::vector<std::string> expected = {"IPE200      ", "1", "200", "100", "5.6", "8.5", "12", "0", "0.", "0",
                                               "0", "22.4"};
    EXPECT_EQ(RowTexts(sheet), expected);
    EXPECT_EQ(sheet.Title, " 1.  PROFILE  PROPERTIES");
    EXPECT_EQ(sheet.Rows[1].Subject, kProfileTypeKeys);
    EXPECT_EQ(sheet.Rows[11].Subject, kProfileWeightKeys);
}

// Members are drawn with their profile's outline: a changed profile redraws every view, one stored as it
// was does not.
TEST_F(SheetTest, AChangedProfileRedrawsTheViews)
{
    ProfileRecord& p = s->ProfileTable[1];
    p.Name = "HEA200";
    p.Type = 1;
    p.H = 190;
    p.B = 200;
    s->ProfileCount = 1;
    std::vector<std::string> shown = RowTexts(MakeProfileSheet(*s, 1));
    std::vector<std::string> typed = shown;
    typed[2] = "190.";
    StoreProfileSheet(*s, 1, typed, shown);
    EXPECT_EQ(redraws(), 0);
    typed[2] = "600";
    StoreProfileSheet(*s, 1, typed, shown);
    EXPECT_EQ(s->ProfileTable[1].H, 600);
    EXPECT_EQ(redraws(), 1);
}

TEST_F(SheetTest, NewProfileCountsWhenComplete)
{
    const int n = 1;
    std::vector<std::string> shown = RowTexts(MakeProfileSheet(*s, n));
    std::vector<std::string> typed = shown;
    typed[0] = "MYBEAM";
    typed[1] = "1";
    typed[2] = "200";
    StoreProfileSheet(*s, n, typed, shown);
    EXPECT_EQ(s->ProfileCount, 0);  // B is still 0
    EXPECT_EQ(s->ProfileTable[1].H, 200);
    shown = RowTexts(MakeProfileSheet(*s, n));
    typed = shown;
    typed[3] = "90";
    typed[4] = "12,5";  // Tw: a comma is the decimal point
    StoreProfileSheet(*s, n, typed, shown);
    EXPECT_EQ(s->ProfileCount, 1);
    EXPECT_EQ(s->ProfileTable[1].Tw, 12.5f);
}

TEST_F(SheetTest, ProfileCountingRule)
{
    struct Case {
        std::string name, type, h, b;
        bool counted;
    };
    const Case cases[] = {
        {"PIPE1", "4", "60", "0", true},  {"X1", "5", "60", "60", false},  {"X2", "6", "60", "60", false},
        // A name typed after blanks loses them (it used to keep them and was not counted).
        {" X3", "1", "60", "60", true},   {"(X4", "1", "60", "60", false}, {"X5", "3", "60", "60", true},
        {"X6", "2", "0", "60", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->ProfileCount = 0;
        s->ProfileTable[1] = ProfileRecord{};
        const std::vector<std::string> shown = RowTexts(MakeProfileSheet(*s, 1));
        std::vector<std::string> typed = shown;
        typed[0] = c.name;
        typed[1] = c.type;
        typed[2] = c.h;
        typed[3] = c.b;
        StoreProfileSheet(*s, 1, typed, shown);
        EXPECT_EQ(s->ProfileCount, c.counted ? 1 : 0);
    }
}

// Paging past the end and storing a complete profile there used to count it with blank rows inside the
// count, which the library save then dropped. The page stops at the blank new record, and a record beyond
// it is never written.
TEST_F(SheetTest, NewRecordsOnlyAtCountPlusOne)
{
    s->ProfileCount = 2;
    s->ProfileTable[1].Name = "A";
    s->ProfileTable[2].Name = "B";
    EXPECT_EQ(PagedRecord(*s, kProfileKind, 2, +1), 3);
    EXPECT_EQ(PagedRecord(*s, kProfileKind, 3, +1), 3);
    EXPECT_EQ(PagedRecord(*s, kProfileKind, 1, -1), 1);
    EXPECT_EQ(PagedRecord(*s, kGroupProfileKind, 1, +1), 1);
    EXPECT_EQ(PagedRecord(*s, kJointKind, 3, +1), 4);
    EXPECT_EQ(PagedRecord(*s, kJointKind, 4, +1), 4);

    const std::vector<std::string> shown = RowTexts(MakeProfileSheet(*s, 5));
    std::vector<std::string> typed = shown;
    typed[0] = "FAR";
    typed[1] = "4";
    typed[2] = "100";
    EXPECT_FALSE(StoreProfileSheet(*s, 5, typed, shown).Written);
    EXPECT_EQ(s->ProfileCount, 2);
    EXPECT_EQ(s->ProfileTable[5], ProfileRecord{});

    GroupProfileRecord blank;
    const std::vector<std::string> groupShown = RowTexts(MakeGroupProfileSheet(*s, 2));
    std::vector<std::string> groupTyped = groupShown;
    groupTyped[0] = "G2";
    groupTyped[2] = "UPN100";
    EXPECT_FALSE(StoreGroupProfileSheet(*s, 2, groupTyped, groupShown).Written);
    EXPECT_EQ(s->GroupProfileTable[2], blank);
    EXPECT_TRUE(StoreGroupProfileSheet(*s, 1, groupTyped, groupShown).Written);
    EXPECT_EQ(s->GroupProfileCount, 1);
}

TEST_F(SheetTest, MemberPageDoesNotLeaveAMemberWithoutBothEnds)
{
    EXPECT_EQ(PagedRecord(*s, kMemberKind, 1, +1), 2);
    EXPECT_EQ(PagedRecord(*s, kMemberKind, 3, +1), 3);  // the blank new member
    s->MemberTable[2].JointJ = 0;
    EXPECT_EQ(PagedRecord(*s, kMemberKind, 2, +1), 2);
    EXPECT_EQ(PagedRecord(*s, kMemberKind, 2, -1), 1);
}

TEST_F(SheetTest, GroupProfileSheetRowsAndStore)
{
    const PropertySheet sheet = MakeGroupProfileSheet(*s, 1);
    ASSERT_EQ(sheet.Rows.size(), 20u);
    EXPECT_EQ(sheet.Rows[6].Caption, "2. Profile");
    EXPECT_EQ(sheet.Rows[7].Caption, "2. Profile X       (mm)");
    EXPECT_EQ(sheet.Rows[17].Subject, kOrientationKeys);
    EXPECT_EQ(sheet.Rows[14].Subject, kSectionList);
    const std::vector<std::string> shown = RowTexts(sheet);
    std::vector<std::string> typed = shown;
    typed[0] = "DL";
    typed[1] = "2";
    typed[2] = "L80x80x8";
    typed[3] = "12,5";  // a comma ends the number
    typed[5] = "90";
    typed[18] = "19.3";
    typed[19] = "600";
    StoreGroupProfileSheet(*s, 1, typed, shown);
    const GroupProfileRecord& g = s->GroupProfileTable[1];
    EXPECT_EQ(g.Type, 2);
    EXPECT_EQ(g.PartX[1], 12);
    EXPECT_EQ(g.PartAngle[1], 90);
    EXPECT_EQ(g.Weight, 19.3f);
    EXPECT_EQ(g.TieSpacing, 600);
    EXPECT_EQ(s->GroupProfileCount, 1);
    EXPECT_EQ(s->CurrentGroupProfile, g);
}

// ---------------------------------------------------------------- joint sheet

TEST_F(SheetTest, JointSheetShowsCoordinatesAndTheLoadsOfCase1)
{
    s->JointTable[2].Y = 1.5f;
    s->JointTable[2].Support = 2;
    AppendJointLoadRow(2, 2, 9);
    AppendJointLoadRow(2, 1, 3.25f);
    const PropertySheet sheet = MakeJointSheet(*s, 2, 1);
    const std::vector<std::string> expected = {"4", "1.5", "0", "2", "3.25", "0.", "0.", "0.", "0.", "0."};
    EXPECT_EQ(RowTexts(sheet), expected);
    EXPECT_EQ(sheet.Rows[4].Caption, "Px                  (t)");
    EXPECT_EQ(sheet.Rows[9].Caption, "Mz                 (tm)");
    EXPECT_EQ(sheet.Rows[3].Subject, kSupportKeys);
    EXPECT_EQ(sheet.Title, " 2. JOINT COORDINATES AND LOAD DATA");
}

TEST_F(SheetTest, JointStoreKeepsOneLoadRowPerCase)
{
    std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 2, 1));
    std::vector<std::string> typed = shown;
    typed[6] = "-2.5";
    StoreJointSheet(*s, 2, 1, typed, shown);
    ASSERT_EQ(JointLoadListLength(*s), 1);
    EXPECT_EQ(s->JointLoadTable[1].Joint, 2);
    EXPECT_EQ(s->JointLoadTable[1].Pz, -2.5f);
    // Loads of joint 3 after it, then all six of joint 2 typed as 0: its row goes, the list closes up.
    AppendJointLoadRow(3, 1, 4);
    shown = RowTexts(MakeJointSheet(*s, 2, 1));
    typed = shown;
    typed[6] = "0";
    StoreJointSheet(*s, 2, 1, typed, shown);
    ASSERT_EQ(JointLoadListLength(*s), 1);
    EXPECT_EQ(s->JointLoadTable[1].Joint, 3);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 0);
}

TEST_F(SheetTest, JointSupportAndRedraw)
{
    s->JointTable[1].Support = 1;
    s->JointTable[1].SupportChanged = 0;
    std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 1, 1));
    std::vector<std::string> typed = shown;
    typed[3] = "1";  // typed as it is: not a change
    typed[2] = "0.5";
    StoreJointSheet(*s, 1, 1, typed, shown);
    EXPECT_EQ(s->JointTable[1].SupportChanged, 0);
    EXPECT_EQ(s->JointTable[1].Z, 0.5f);
    EXPECT_EQ(redraws(), 1);  // Z alone: the section and the 3D view show heights
    EXPECT_TRUE(resultsDisabled());
    // A support code is a whole number: "1.4" is refused, not taken as 1.
    shown = RowTexts(MakeJointSheet(*s, 1, 1));
    typed = shown;
    typed[3] = "1.4";
    StoreJointSheet(*s, 1, 1, typed, shown);
    EXPECT_EQ(s->JointTable[1].SupportChanged, 0);
    EXPECT_EQ(s->JointTable[1].Support, 1);
    EXPECT_EQ(redraws(), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "SUPPORT TYPE: \"1.4\" must be a whole number. The old value is kept.");
    typed[3] = "2";
    StoreJointSheet(*s, 1, 1, typed, shown);
    EXPECT_EQ(s->JointTable[1].SupportChanged, 1);
    EXPECT_EQ(s->JointTable[1].Support, 2);
    EXPECT_EQ(redraws(), 2);
}

// A store that changes nothing the page holds (its only typed value refused, or values typed as they were)
// neither redraws nor ends the results; a changed load does both.
TEST_F(SheetTest, OnlyAStoredJointChangeRedrawsAndEndsTheResults)
{
    struct Case {
        const char* what;
        int row;
        std::string typed;
        bool stored;
    };
    const Case cases[] = {
        {"support code 4, refused", 3, "4", false},
        {"X typed as it is", 0, "4.", false},
        {"a load of 0 where there is none", 4, "0", false},
        {"a load of 2 t", 4, "2", true},
        {"support code 2", 3, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        host.modeEnabled.clear();
        host.messages.clear();
        const std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 2, 1));
        std::vector<std::string> typed = shown;
        typed[static_cast<std::size_t>(c.row)] = c.typed;
        StoreJointSheet(*s, 2, 1, typed, shown);
        EXPECT_EQ(redraws(), c.stored ? 1 : 0);
        EXPECT_EQ(resultsDisabled(), c.stored);
    }
}

TEST_F(SheetTest, NewJointNoMemberUsesIsPurgedAtOnce)
{
    const std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 4, 1));
    std::vector<std::string> typed = shown;
    typed[0] = "20";
    typed[4] = "5";
    StoreJointSheet(*s, 4, 1, typed, shown);
    EXPECT_EQ(s->JointCount, 3);
    EXPECT_EQ(s->JointTable[4], JointRecord{});
    EXPECT_EQ(JointLoadListLength(*s), 0);  // its load went with it
}

TEST_F(SheetTest, LoadCaseSwitchStoresTheCaseLeftAndShowsTheCasePicked)
{
    AppendJointLoadRow(2, 2, 7);
    std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 2, 1));
    std::vector<std::string> typed = shown;
    typed[4] = "1.5";
    ASSERT_TRUE(SwitchJointLoadCase(*s, 2, 1, 2, typed, shown));
    EXPECT_EQ(typed[4], "7.");
    EXPECT_EQ(FindJointLoadRow(*s, 2, 1), 2);
    EXPECT_EQ(s->JointLoadTable[2].Px, 1.5f);
    // Back to case 1 with case 2 emptied: case 2's row is removed.
    typed[4] = "0";
    ASSERT_TRUE(SwitchJointLoadCase(*s, 2, 2, 1, typed, shown));
    EXPECT_EQ(typed[4], "1.5");
    EXPECT_EQ(FindJointLoadRow(*s, 2, 2), 0);
    EXPECT_EQ(JointLoadListLength(*s), 1);
}

// With a full joint-load list (10000 rows, no end row) the switch used to write past the list or over row
// 1. It is refused with a message and nothing changes.
TEST_F(SheetTest, LoadCaseSwitchWithAFullListIsRefused)
{
    for (int row = 1; row <= ProgramState::JointLoadListLimit; ++row) {
        s->JointLoadTable[row].Joint = 3;
        s->JointLoadTable[row].LoadCase = static_cast<std::uint8_t>(row % 30 + 1);
        s->JointLoadTable[row].Px = static_cast<float>(row);
    }
    const auto before = s->JointLoadTable;
    std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 2, 1));
    std::vector<std::string> typed = shown;
    typed[5] = "4";
    EXPECT_FALSE(SwitchJointLoadCase(*s, 2, 1, 2, typed, shown));
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(s->JointLoadTable == before);
    EXPECT_EQ(typed[5], "4");  // the typed value stays on the page
    // The joint sheet's store is refused the same way.
    host.messages.clear();
    StoreJointSheet(*s, 2, 1, typed, shown);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(s->JointLoadTable == before);
}

// ---------------------------------------------------------------- selection sheets

TEST_F(SheetTest, SelectedMembersGetOnlyTheTypedRows)
{
    s->MemberTable[1].Selected = 1;
    s->MemberTable[2].Selected = 1;
    s->MemberTable[2].Area = 7;
    std::vector<std::string> typed = RowTexts(MakeSelectedMembersSheet(*s));
    typed[6] = "42";
    typed[4] = "   ";  // blanks only: not typed
    typed[11] = "CONC";  // the first material whose name the text begins with... none: CONC is shorter
    StoreSelectedMembersSheet(*s, typed, false);
    EXPECT_EQ(s->MemberTable[1].UnitWeight, 0);  // not applied without the apply key
    typed[11] = "CONCRETE C30";
    host.messages.clear();
    StoreSelectedMembersSheet(*s, typed, true);
    for (int m : {1, 2}) {
        EXPECT_EQ(s->MemberTable[m].UnitWeight, 42);
        EXPECT_EQ(s->MemberTable[m].Material, 1);
        EXPECT_EQ(s->MemberTable[m].NodeSpacing, 0);
    }
    EXPECT_EQ(s->MemberTable[2].Area, 7);
    EXPECT_EQ(redraws(), 0);  // unit weight alone
    EXPECT_TRUE(resultsDisabled());
    typed = RowTexts(MakeSelectedMembersSheet(*s));
    typed[5] = "90";
    StoreSelectedMembersSheet(*s, typed, true);
    EXPECT_EQ(s->MemberTable[1].Angle, 90);
    EXPECT_EQ(redraws(), 1);
}

// Storing the selected-joints sheet used to leave the old results selectable as if they matched the changed
// model; it disables them like every other store.
TEST_F(SheetTest, SelectedJointsStoreDisablesTheResults)
{
    s->JointTable[1].Selected = 1;
    s->JointTable[3].Selected = 1;
    AppendJointLoadRow(3, 1, 2);
    std::vector<std::string> typed = RowTexts(MakeSelectedJointsSheet(*s));
    typed[6] = "-1";
    typed[3] = "2";
    StoreSelectedJointsSheet(*s, 1, typed, false);
    EXPECT_EQ(JointLoadListLength(*s), 1);
    EXPECT_FALSE(resultsDisabled());
    StoreSelectedJointsSheet(*s, 1, typed, true);
    EXPECT_TRUE(resultsDisabled());
    EXPECT_EQ(redraws(), 1);
    ASSERT_EQ(JointLoadListLength(*s), 2);
    // Joint 3 keeps its Px and gets Pz; joint 1 gets a new row with 0 in the components not typed.
    EXPECT_EQ(s->JointLoadTable[1].Joint, 3);
    EXPECT_EQ(s->JointLoadTable[1].Px, 2);
    EXPECT_EQ(s->JointLoadTable[1].Pz, -1);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 1);
    EXPECT_EQ(s->JointLoadTable[2].Px, 0);
    EXPECT_EQ(s->JointLoadTable[2].Pz, -1);
    for (int j : {1, 3}) {
        EXPECT_EQ(s->JointTable[j].Support, 2);
        EXPECT_EQ(s->JointTable[j].SupportChanged, 1);
    }
    EXPECT_EQ(s->JointTable[2].SupportChanged, 0);
}

}  // namespace
}  // namespace kiv3d
