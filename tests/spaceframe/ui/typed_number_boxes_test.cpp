// Every box of Kiv3D that takes a number, without windows: a typed text is taken whole or refused. A number
// followed by anything ("2x", "5 m"), or with blanks inside ("21 000 000"), is refused with one message that
// quotes the text and names the field, and the model keeps every value as it was; the sound texts beside
// them (a decimal comma, a sign, an exponent, millimetres) are taken as typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "spaceframe/model/generate_structure.h"
#include "spaceframe/model/joint_hosts_and_supports.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/ui/general_data_form_logic.h"
#include "spaceframe/ui/member_loads_editor_logic.h"
#include "spaceframe/ui/property_sheet.h"
#include "tests/support/recording_view_host.h"

namespace kiv3d {
namespace {

// A model of three joints on a line along X (joint 1 fixed), members 1-2 and 2-3 of material 1, one
// profile and one grouped profile; member 1 and joint 2 are selected.
std::unique_ptr<ProgramState> SmallModel(testing::RecordingViewHost& host)
{
    auto s = std::make_unique<ProgramState>();
    s->AttachHost(&host);
    s->LanguageFlag = 1;
    s->LoadCaseCount = 2;
    s->MaterialTable[1].Name = "ST37";
    s->MaterialTable[1].E = 2.1e7f;
    s->MaterialTable[1].Poisson = 0.25f;
    s->MaterialTable[1].Thermal = 1.2e-5f;
    for (int j = 1; j <= 3; ++j) s->JointTable[j].X = static_cast<float>(j - 1) * 4;
    s->JointTable[1].Support = 1;
    s->JointCount = 3;
    for (int m = 1; m <= 2; ++m) {
        MemberRecord& member = s->MemberTable[m];
        member.Name = "B" + std::to_string(m);
        member.Section = "IPE300";
        member.JointI = m;
        member.JointJ = m + 1;
        member.Area = 53.8f;
        member.Ix = 8356;
        member.Iy = 604;
        member.Ib = 20;
    }
    s->MemberCount = 2;
    s->MemberTable[1].Selected = 1;
    s->JointTable[2].Selected = 1;
    ProfileRecord& p = s->ProfileTable[1];
    p.Name = "IPE100";
    p.Type = 1;
    p.H = 100;
    p.B = 55;
    p.Tw = 4.1f;
    p.Tf = 5.7f;
    s->ProfileCount = 1;
    GroupProfileRecord& g = s->GroupProfileTable[1];
    g.Name = "DUPN100";
    g.Type = 2;
    g.PartName[1] = "UPN100";
    s->GroupProfileCount = 1;
    // The joints as every store leaves them: hosts and the free ends' automatic supports set.
    PurgeJointsAfterStore(*s);
    return s;
}

// The values a box may write: every model table a store touches.
auto ModelValues(const ProgramState& s)
{
    return std::make_tuple(s.MaterialTable, s.CombinationFactors, s.JointTable, s.JointCount, s.JointLoadTable,
                           s.MemberTable, s.MemberCount, s.MemberLoadTable, s.ProfileTable, s.GroupProfileTable);
}

// One box: what typing `text` into it and storing does, and what it writes where a text is taken.
struct NumberBox {
    std::string name;
    std::string field;  // what a refusal names, in English
    std::function<void(ProgramState&, const std::string&)> type;
    std::function<double(const ProgramState&)> written;
    std::vector<std::pair<std::string, double>> taken;  // sound texts and the value each writes
    std::vector<std::string> alsoRefused = {};          // texts refused in this box beyond the common ones
    bool quotesHugeCounts = true;  // false: "1e400" is refused by the room check of the tables, which names them
};

// ---- The boxes ----

void MainDataMaterial(ProgramState& s, int box, const std::string& text)
{
    GeneralDataFormLogic logic(s);
    logic.Load();
    std::array<std::string, 3> texts = logic.MaterialValueTexts();
    texts[static_cast<std::size_t>(box)] = text;
    logic.Ok(s.ProjectTitle, texts);
}

void MainDataFactor(ProgramState& s, const std::string& text)
{
    GeneralDataFormLogic logic(s);
    logic.Load();
    logic.SetFactorText(0, 2, text);
    logic.Ok(s.ProjectTitle, logic.MaterialValueTexts());
}

// Row `row` of a sheet typed over, then stored.
using MakeSheet = std::function<PropertySheet(const ProgramState&)>;
using StoreSheet =
    std::function<void(ProgramState&, const std::vector<std::string>&, const std::vector<std::string>&)>;
std::function<void(ProgramState&, const std::string&)> SheetRow(MakeSheet make, StoreSheet store, int row)
{
    return [make, store, row](ProgramState& s, const std::string& text) {
        const std::vector<std::string> shown = RowTexts(make(s));
        std::vector<std::string> typed = shown;
        typed[static_cast<std::size_t>(row)] = text;
        store(s, typed, shown);
    };
}
std::function<void(ProgramState&, const std::string&)> JointRow(int row)
{
    return SheetRow([](const ProgramState& s) { return MakeJointSheet(s, 2, 1); },
                    [](ProgramState& s, const auto& typed, const auto& shown) { StoreJointSheet(s, 2, 1, typed, shown); },
                    row);
}
std::function<void(ProgramState&, const std::string&)> MemberRow(int row)
{
    return SheetRow([](const ProgramState& s) { return MakeMemberSheet(s, 1); },
                    [](ProgramState& s, const auto& typed, const auto& shown) {
                        StoreMemberSheet(s, 1, typed, shown, false);
                    },
                    row);
}
std::function<void(ProgramState&, const std::string&)> ProfileRow(int row)
{
    return SheetRow([](const ProgramState& s) { return MakeProfileSheet(s, 1); },
                    [](ProgramState& s, const auto& typed, const auto& shown) { StoreProfileSheet(s, 1, typed, shown); },
                    row);
}
std::function<void(ProgramState&, const std::string&)> GroupRow(int row)
{
    return SheetRow([](const ProgramState& s) { return MakeGroupProfileSheet(s, 1); },
                    [](ProgramState& s, const auto& typed, const auto& shown) {
                        StoreGroupProfileSheet(s, 1, typed, shown);
                    },
                    row);
}
// The multi-selection sheets start blank; only the row typed holds a text.
std::function<void(ProgramState&, const std::string&)> SelectedMembersRow(int row)
{
    return [row](ProgramState& s, const std::string& text) {
        std::vector<std::string> typed(MakeSelectedMembersSheet(s).Rows.size());
        typed[static_cast<std::size_t>(row)] = text;
        StoreSelectedMembersSheet(s, typed, true);
    };
}
std::function<void(ProgramState&, const std::string&)> SelectedJointsRow(int row)
{
    return [row](ProgramState& s, const std::string& text) {
        std::vector<std::string> typed(MakeSelectedJointsSheet(s).Rows.size());
        typed[static_cast<std::size_t>(row)] = text;
        StoreSelectedJointsSheet(s, 1, typed, true);
    };
}
double JointLoad(const ProgramState& s, int component)
{
    const int row = FindJointLoadRow(s, 2, 1);
    if (row == 0) return 0;
    const JointLoadRecord& l = s.JointLoadTable[row];
    const float values[6] = {l.Px, l.Py, l.Pz, l.Mx, l.My, l.Mz};
    return values[component];
}

// Line 1 of member 1's loads in case 1 typed in the editor: the column typed, the other load value 1 so
// that the line holds a load, then OK.
std::function<void(ProgramState&, const std::string&)> EditorBox(int column)
{
    return [column](ProgramState& s, const std::string& text) {
        MemberLoadsEditorLogic logic(s);
        logic.Open({1});
        logic.SetText(MemberLoadsEditorLogic::Box(column == 3 ? 4 : 3, 1), "1");
        logic.SetText(MemberLoadsEditorLogic::Box(column, 1), text);
        logic.Ok();
    };
}
double EditedLoad(const ProgramState& s, int column)
{
    for (int row = 1; row <= s.MemberLoadCount; ++row) {
        const MemberLoadRecord& l = s.MemberLoadTable[row];
        if (l.Member != 1) continue;
        switch (column) {
        case 2: return l.LoadType;
        case 3: return l.Q1;
        case 4: return l.Q2;
        case 5: return l.A1;
        default: return l.A2;
        }
    }
    return -999;
}

// The frame grid of the structure library with row `row` typed over (the others at their defaults).
std::function<void(ProgramState&, const std::string&)> LibraryRow(int row)
{
    return [row](ProgramState& s, const std::string& text) {
        std::array<std::string, GeneratorRowLimit> rows{};
        const std::vector<GeneratorRow>& defaults = GeneratorRows(FrameGridType);
        for (std::size_t k = 0; k < defaults.size(); ++k) rows[k] = defaults[k].Default;
        rows[6] = rows[7] = "30x50";  // a rectangle, known without a section library
        rows[static_cast<std::size_t>(row)] = text;
        GenerateStructure(s, FrameGridType, rows);
    };
}
// What the grid's rows build: joints level by level, row by row, column by column from joint 1 at the origin.
double GridCountX(const ProgramState& s) { return s.JointCount / 9.0 - 1; }

const std::vector<std::pair<std::string, double>> kSigned = {
    {"2,5", 2.5}, {"2.5", 2.5}, {"-3", -3}, {"1e3", 1000}, {"21000000", 21000000}, {"12.345", 12.345f}, {" 7 ", 7}};
const std::vector<std::pair<std::string, double>> kPositive = {
    {"2,5", 2.5}, {"2.5", 2.5}, {"1e3", 1000}, {"21000000", 21000000}, {"12.345", 12.345f}, {" 7 ", 7}};
// A whole number in millimetres or kilograms: a fraction is rounded to the nearest, a half to the even one.
const std::vector<std::pair<std::string, double>> kRoundedWhole = {
    {"300", 300}, {"-3", -3}, {"2,5", 2}, {"12.345", 12}, {"3.5", 4}, {"1e3", 1000}};
// A code, a count or a record number: a fraction is refused.
const std::vector<std::string> kFractions = {"2.5", "1,5"};

std::vector<NumberBox> Boxes()
{
    using S = const ProgramState&;
    return {
        {"MainDataModulus", "modulus of elasticity", [](ProgramState& s, const std::string& t) { MainDataMaterial(s, 0, t); },
         [](S s) { return s.MaterialTable[1].E; }, {{"21000000", 2.1e7}, {"2,5", 2.5}, {"3.1e6", 3.1e6}, {"1e3", 1000}}},
        {"MainDataPoisson", "Poisson ratio", [](ProgramState& s, const std::string& t) { MainDataMaterial(s, 1, t); },
         [](S s) { return s.MaterialTable[1].Poisson; }, {{"0,3", 0.3f}, {"0.2", 0.2f}, {"-0.5", -0.5}, {"1e-1", 0.1f}}},
        {"MainDataThermal", "thermal coefficient", [](ProgramState& s, const std::string& t) { MainDataMaterial(s, 2, t); },
         [](S s) { return s.MaterialTable[1].Thermal; }, {{"1,2e-5", 1.2e-5f}, {"0.00001", 1e-5f}, {"-3", -3}, {"2,5", 2.5}}},
        {"MainDataFactor", "Combination 1, load case 2", MainDataFactor, [](S s) { return s.CombinationFactors[1][2]; },
         kSigned},

        {"JointX", "X coordinates", JointRow(0), [](S s) { return s.JointTable[2].X; }, kSigned},
        {"JointY", "Y coordinates", JointRow(1), [](S s) { return s.JointTable[2].Y; }, kSigned},
        {"JointZ", "Z coordinates", JointRow(2), [](S s) { return s.JointTable[2].Z; }, kSigned},
        {"JointSupport", "SUPPORT TYPE", JointRow(3), [](S s) { return s.JointTable[2].Support; },
         {{"2", 2}, {" 3 ", 3}, {"0", 0}}, kFractions},
        {"JointPx", "Px", JointRow(4), [](S s) { return JointLoad(s, 0); }, kSigned},
        {"JointMz", "Mz", JointRow(9), [](S s) { return JointLoad(s, 5); }, kSigned},

        {"MemberHingeI", "1. joint hinge case", MemberRow(2), [](S s) { return s.MemberTable[1].HingeI; },
         {{"2", 2}, {"0", 0}}, kFractions},
        {"MemberHingeJ", "2. joint hinge case", MemberRow(3), [](S s) { return s.MemberTable[1].HingeJ; },
         {{"1", 1}}, kFractions},
        {"MemberJointI", "1. joint no", MemberRow(4), [](S s) { return s.MemberTable[1].JointI; },
         {{"3", 3}, {" 3 ", 3}}, kFractions},
        {"MemberJointJ", "2. joint no", MemberRow(5), [](S s) { return s.MemberTable[1].JointJ; }, {{"3", 3}},
         kFractions},
        {"MemberNodeSpacing", "NODE spacing number", MemberRow(6), [](S s) { return s.MemberTable[1].NodeSpacing; },
         {{"4", 4}, {"0", 0}}, kFractions},
        {"MemberAngle", "Profile angle", MemberRow(7), [](S s) { return s.MemberTable[1].Angle; }, kSigned},
        {"MemberUnitWeight", "G", MemberRow(8), [](S s) { return s.MemberTable[1].UnitWeight; }, kRoundedWhole},
        {"MemberArea", "A area", MemberRow(9), [](S s) { return s.MemberTable[1].Area; }, kPositive},
        {"MemberIx", "Ix moment of inertia", MemberRow(10), [](S s) { return s.MemberTable[1].Ix; }, kPositive},
        {"MemberIy", "Iy moment inertia", MemberRow(11), [](S s) { return s.MemberTable[1].Iy; }, kPositive},
        {"MemberIb", "Ib moment inertia", MemberRow(12), [](S s) { return s.MemberTable[1].Ib; }, kPositive},

        {"ProfileType", "PROFILE TYPE", ProfileRow(1), [](S s) { return s.ProfileTable[1].Type; }, {{"2", 2}},
         kFractions},
        {"ProfileH", "H", ProfileRow(2), [](S s) { return s.ProfileTable[1].H; }, kRoundedWhole},
        {"ProfileB", "B", ProfileRow(3), [](S s) { return s.ProfileTable[1].B; }, kRoundedWhole},
        {"ProfileTw", "Tw", ProfileRow(4), [](S s) { return s.ProfileTable[1].Tw; }, kSigned},
        {"ProfileTf", "Tf", ProfileRow(5), [](S s) { return s.ProfileTable[1].Tf; }, kSigned},
        {"ProfileR1", "r1", ProfileRow(6), [](S s) { return s.ProfileTable[1].R1; }, kRoundedWhole},
        {"ProfileR2", "r2", ProfileRow(7), [](S s) { return s.ProfileTable[1].R2; }, kRoundedWhole},
        {"ProfileSlope", "SLOPE", ProfileRow(8), [](S s) { return s.ProfileTable[1].Slope; }, kSigned},
        {"ProfileDiameter", "(mm)", ProfileRow(9), [](S s) { return s.ProfileTable[1].Diameter; }, kRoundedWhole},
        {"ProfileW1", "W1", ProfileRow(10), [](S s) { return s.ProfileTable[1].W1; }, kRoundedWhole},
        {"ProfileWeight", "G", ProfileRow(11), [](S s) { return s.ProfileTable[1].Weight; }, kSigned},

        {"GroupType", "GRUP PROFILE TYPE", GroupRow(1), [](S s) { return s.GroupProfileTable[1].Type; },
         {{"3", 3}}, kFractions},
        {"GroupPartX", "1. Profile X", GroupRow(3), [](S s) { return s.GroupProfileTable[1].PartX[1]; }, kRoundedWhole},
        {"GroupPartY", "1. Profile Y", GroupRow(4), [](S s) { return s.GroupProfileTable[1].PartY[1]; }, kRoundedWhole},
        {"GroupPartAngle", "1. Profile ANGLE", GroupRow(5), [](S s) { return s.GroupProfileTable[1].PartAngle[1]; },
         kRoundedWhole},
        {"GroupWeight", "Profile weight", GroupRow(18), [](S s) { return s.GroupProfileTable[1].Weight; }, kSigned},
        {"GroupTieSpacing", "tie spaceing", GroupRow(19), [](S s) { return s.GroupProfileTable[1].TieSpacing; },
         kRoundedWhole},

        {"SelectedHinge", "1. joint support case", SelectedMembersRow(2), [](S s) { return s.MemberTable[1].HingeI; },
         {{"2", 2}}, kFractions},
        {"SelectedNodeSpacing", "NODE spacing number", SelectedMembersRow(4),
         [](S s) { return s.MemberTable[1].NodeSpacing; }, {{"4", 4}}, kFractions},
        {"SelectedAngle", "Profile angle", SelectedMembersRow(5), [](S s) { return s.MemberTable[1].Angle; }, kSigned},
        {"SelectedUnitWeight", "G", SelectedMembersRow(6), [](S s) { return s.MemberTable[1].UnitWeight; },
         kRoundedWhole},
        {"SelectedArea", "A area", SelectedMembersRow(7), [](S s) { return s.MemberTable[1].Area; }, kPositive},
        {"SelectedIb", "Ib moment inertia", SelectedMembersRow(10), [](S s) { return s.MemberTable[1].Ib; }, kPositive},
        {"SelectedJointsZ", "Z coordinates", SelectedJointsRow(2), [](S s) { return s.JointTable[2].Z; }, kSigned},
        {"SelectedJointsSupport", "SUPPORT TYPE", SelectedJointsRow(3), [](S s) { return s.JointTable[2].Support; },
         {{"2", 2}}, kFractions},
        {"SelectedJointsPz", "Pz", SelectedJointsRow(6), [](S s) { return JointLoad(s, 2); }, kSigned},

        {"EditorLoadType", "load type", EditorBox(2), [](S s) { return EditedLoad(s, 2); }, {{"1", 1}, {" 0", 0}},
         {"2.5", "0,6"}},
        {"EditorQ1", "Q1", EditorBox(3), [](S s) { return EditedLoad(s, 3); }, kSigned},
        {"EditorQ2", "Q2", EditorBox(4), [](S s) { return EditedLoad(s, 4); }, kSigned},
        {"EditorA1", "A1", EditorBox(5), [](S s) { return EditedLoad(s, 5); }, kPositive},
        {"EditorA2", "A2", EditorBox(6), [](S s) { return EditedLoad(s, 6); },
         {{"2,5", 2.5}, {"12.345", 12.345f}, {"L", 1000}, {" l ", 1000}}},

        {"LibrarySpacingX", "X AXIS SPACE", LibraryRow(0), [](S s) { return s.JointTable[2].X; },
         {{"2,5", 2.5}, {"2.5", 2.5}, {"1e1", 10}, {"12.345", 12.345f}}},
        {"LibraryStoreyHeight", "Z STORY SPACE", LibraryRow(2), [](S s) { return s.JointTable[10].Z; },
         {{"3,25", 3.25}, {"2.8", 2.8f}}},
        {"LibraryCountX", "X SPACE NUMBER", LibraryRow(3), GridCountX, {{"3", 3}, {" 1 ", 1}}, kFractions, false},
    };
}

// The texts every box refuses: a number with something after it, or with blanks inside, is no number.
const std::vector<std::string> kRefused = {"21 000 000", "2 000", "2x", "-3x", "12x", "5 m", "1x", "abc", "1e400"};

TEST(TypedNumberBoxes, ATextWithALeadingNumberIsRefusedQuotedAndTheModelKept)
{
    for (const NumberBox& box : Boxes()) {
        std::vector<std::string> texts = kRefused;
        texts.insert(texts.end(), box.alsoRefused.begin(), box.alsoRefused.end());
        for (const std::string& text : texts) {
            SCOPED_TRACE(box.name + " \"" + text + "\"");
            testing::RecordingViewHost host;
            const std::unique_ptr<ProgramState> s = SmallModel(host);
            const auto before = ModelValues(*s);
            box.type(*s, text);
            EXPECT_TRUE(ModelValues(*s) == before) << "the model changed";
            EXPECT_EQ(host.messages.size(), 1u);
            if (host.messages.empty() || (text == "1e400" && !box.quotesHugeCounts)) continue;
            EXPECT_NE(host.messages[0].find("\"" + text + "\""), std::string::npos) << host.messages[0];
            EXPECT_NE(host.messages[0].find(box.field), std::string::npos) << host.messages[0];
            // The field is named by its words, without the blanks that line up the units on the page.
            const std::string naming = host.messages[0].substr(0, host.messages[0].find('"'));
            EXPECT_EQ(naming.find("  "), std::string::npos) << host.messages[0];
        }
    }
}

TEST(TypedNumberBoxes, SoundTextsAreTakenAsTyped)
{
    for (const NumberBox& box : Boxes()) {
        for (const auto& [text, value] : box.taken) {
            SCOPED_TRACE(box.name + " \"" + text + "\"");
            testing::RecordingViewHost host;
            const std::unique_ptr<ProgramState> s = SmallModel(host);
            box.type(*s, text);
            for (const auto& m : host.messages) ADD_FAILURE() << m;
            EXPECT_EQ(box.written(*s), value);
        }
    }
}

// A box of a page cleared is no number, as in Kiv1: refused, never taken for 0, and said to be empty. In the grids of MAIN DATA and
// the member-load editor a cleared box clears its value: 0.
TEST(TypedNumberBoxes, AClearedBoxIsRefusedOnAPageAndIsZeroInAGrid)
{
    for (const NumberBox& box : Boxes()) {
        const bool grid = box.name.rfind("MainData", 0) == 0 || box.name.rfind("Editor", 0) == 0;
        const bool selection = box.name.rfind("Selected", 0) == 0;  // a blank row there is a row not typed
        if (selection || box.name == "EditorA2") continue;
        SCOPED_TRACE(box.name);
        testing::RecordingViewHost host;
        const std::unique_ptr<ProgramState> s = SmallModel(host);
        const auto before = ModelValues(*s);
        box.type(*s, "  ");
        if (grid && box.name != "MainDataModulus") {
            for (const auto& m : host.messages) ADD_FAILURE() << m;
            EXPECT_EQ(box.written(*s), 0);
        } else {
            // The modulus of a material in use may not be 0: the material's rule refuses it.
            EXPECT_TRUE(ModelValues(*s) == before) << "the model changed";
            ASSERT_EQ(host.messages.size(), 1u);
            if (grid) continue;
            // Said to be empty, not quoted as a text of nothing.
            EXPECT_NE(host.messages[0].find(": left empty, a number is needed."), std::string::npos) << host.messages[0];
            EXPECT_EQ(host.messages[0].find("\"\""), std::string::npos) << host.messages[0];
        }
    }
}

// The refusal is told in the language chosen, with the Turkish name of the field.
TEST(TypedNumberBoxes, TheRefusalIsToldInTurkish)
{
    testing::RecordingViewHost host;
    const std::unique_ptr<ProgramState> s = SmallModel(host);
    s->LanguageFlag = 0;
    JointRow(2)(*s, "2 000");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Z koordinati (m): \"2 000\" bir sayi degil. Eski deger korundu.");
    s->LanguageFlag = 1;
    JointRow(2)(*s, "2 000");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "Z coordinates (m): \"2 000\" is not a number. The old value is kept.");
}

}  // namespace
}  // namespace kiv3d
