// The general data form without its window: working copies, the factor grid and its scrolling and keys,
// the OK that writes the model and rebuilds the load-case list, and the unload that recounts combinations.
#include "spaceframe/ui/general_data_form_logic.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/recording_view_host.h"

namespace kiv3d {
namespace {

using Logic = GeneralDataFormLogic;

class GeneralDataFormLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s->AttachHost(&host);
        s->LoadCaseCount = 4;
        s->CombinationCount = 2;
        for (int c = 1; c <= 30; ++c) s->LoadCaseNames[c] = "CASE" + std::to_string(c);
        s->CombinationFactors[1][1] = 1.4f;
        s->CombinationFactors[2][2] = 1.6f;
        s->MaterialTable[2].Name = "C25";
        s->MaterialTable[2].E = 3e6f;
        s->MaterialTable[2].G = 1.25e6f;  // not shown by the form: must survive
        s->MaterialTable[2].Poisson = 0.2f;
        s->MaterialTable[3].Name = "ST37";
        s->MaterialTable[3].E = 2.1e7f;
        s->MaterialTable[3].Poisson = 0.3f;
        logic.Load();
    }
    std::array<std::string, 3> Values() const { return logic.MaterialValueTexts(); }
    void Untick(int from, int to)
    {
        for (int j = from; j <= to; ++j) logic.SetCaseTicked(j, false);
    }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    testing::RecordingViewHost host;
    Logic logic{*s};
};

TEST_F(GeneralDataFormLogicTest, TickingOnlyCase7GivesSevenCasesAndAListOfEight)
{
    Untick(1, 4);
    logic.ScrollColumns(4);  // cases 5..8
    EXPECT_EQ(logic.CaseOfColumn(3), 7);
    logic.SetCaseTicked(3, true);
    ASSERT_TRUE(logic.Ok("TITLE", Values()));
    EXPECT_EQ(s->LoadCaseCount, 7);
    ASSERT_EQ(host.loadCaseItems.size(), 8u);
    EXPECT_EQ(host.loadCaseItems[0], "0-YUKSUZ");
    EXPECT_EQ(host.loadCaseItems[7], "7-CASE7");
    EXPECT_EQ(host.modeEnabled[2], false);  // results no longer match the data
    EXPECT_EQ(s->ProjectTitle, "TITLE");
}

TEST_F(GeneralDataFormLogicTest, UntickingEveryCaseKeepsTheCount)
{
    Untick(1, 4);
    ASSERT_TRUE(logic.Ok("", Values()));
    EXPECT_EQ(s->LoadCaseCount, 4);
}

TEST_F(GeneralDataFormLogicTest, TheCurrentCaseBeyondTheNewCountGivesWayToTheLastCase)
{
    s->CurrentLoadCase = 4;
    Untick(3, 4);
    ASSERT_TRUE(logic.Ok("", Values()));
    EXPECT_EQ(s->LoadCaseCount, 2);
    EXPECT_EQ(s->CurrentLoadCase, 2);
    EXPECT_EQ(host.selectedLoadCaseItem, 2);
    EXPECT_EQ(host.loadCaseItems.size(), 3u);
    EXPECT_EQ(s->RefillingCaseList, 0);
}

TEST_F(GeneralDataFormLogicTest, CombinationCountFollowsTheLastNonZeroFactorOnUnload)
{
    logic.ScrollRows(10);  // combinations 11..20
    logic.SetFactorText(1, 2, "1,5");  // combination 12, case 2, with a decimal comma
    ASSERT_TRUE(logic.Ok("", Values()));
    Logic::Unload(*s);
    EXPECT_EQ(s->CombinationFactors[12][2], 1.5f);
    EXPECT_EQ(s->CombinationCount, 12);

    // All factors zero: the count stays as it was, at least 1.
    for (auto& row : s->CombinationFactors) row.fill(0);
    s->CombinationCount = 0;
    s->LoadCaseCount = 0;
    Logic::Unload(*s);
    EXPECT_EQ(s->CombinationCount, 1);
    EXPECT_EQ(s->LoadCaseCount, 1);
}

TEST_F(GeneralDataFormLogicTest, ATextThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    logic.SetFactorText(0, 1, "abc");
    logic.SetCaseNameText(2, "WIND");
    EXPECT_FALSE(logic.Ok("NEW TITLE", Values()));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(logic.FactorText(0, 1), "1.4");  // the box shows the value kept
    EXPECT_EQ(s->CombinationFactors[1][1], 1.4f);
    EXPECT_EQ(s->ProjectTitle, "");
    EXPECT_EQ(s->LoadCaseNames[2], "CASE2");
    // Pressed again, OK writes the rest.
    ASSERT_TRUE(logic.Ok("NEW TITLE", Values()));
    EXPECT_EQ(s->LoadCaseNames[2], "WIND");

    std::array<std::string, 3> values = Values();
    values[1] = ".x";
    EXPECT_FALSE(logic.Ok("", values));
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(GeneralDataFormLogicTest, EditedMaterialKeepsItsValueWhenAnotherIsChosenAndHiddenFieldsSurvive)
{
    logic.ChooseMaterial(2, Values());
    EXPECT_EQ(Values()[0], "3000000");
    EXPECT_EQ(Values()[1], "0.2");
    std::array<std::string, 3> typed = Values();
    typed[1] = "0,18";
    logic.ChooseMaterial(3, typed);
    logic.RenameMaterial("A VERY LONG MATERIAL NAME");
    ASSERT_TRUE(logic.Ok("", Values()));
    EXPECT_EQ(s->MaterialTable[2].Poisson, 0.18f);
    EXPECT_EQ(s->MaterialTable[2].G, 1.25e6f);
    EXPECT_EQ(s->MaterialTable[3].Poisson, 0.3f);
    EXPECT_EQ(s->MaterialTable[3].E, 2.1e7f);
    EXPECT_EQ(s->MaterialTable[3].Name.padded(), "A VERY LONG ");
}

// A title of 33 characters shown in the box's 20: OK with the box as shown keeps it whole; a text typed over it,
// the box emptied, or the shown start typed again after an edit, is taken.
TEST_F(GeneralDataFormLogicTest, TheTitlePassesThroughUnlessTheBoxIsTypedOver)
{
    const std::string title = "HALL ROOF, AXES A TO F, LEVEL +6";
    const std::string shown = title.substr(0, 20);
    const struct {
        const char* name;
        std::string box;
        std::string kept;
    } cases[] = {
        {"untouched", shown, title},
        {"typed over", "HALL ROOF", "HALL ROOF"},
        {"emptied", "", ""},
        {"one letter more", shown + "X", shown + "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->ProjectTitle = title;
        logic.Load();
        logic.SetTitleShown(shown);
        ASSERT_TRUE(logic.Ok(c.box, Values()));
        EXPECT_EQ(s->ProjectTitle, c.kept);
    }
}

// A material name with a double quote is refused with a message and the name kept; an apostrophe is taken.
TEST_F(GeneralDataFormLogicTest, AMaterialNameWithADoubleQuoteIsRefused)
{
    logic.ChooseMaterial(3, Values());
    host.messages.clear();
    EXPECT_FALSE(logic.RenameMaterial("ST\"37"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("\"ST\"37\""), std::string::npos) << host.messages[0];
    EXPECT_EQ(logic.MaterialName(3), "ST37");
    EXPECT_TRUE(logic.RenameMaterial("ST'37"));
    ASSERT_TRUE(logic.Ok("", Values()));
    EXPECT_EQ(s->MaterialTable[3].Name.trimmed(), "ST'37");
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(GeneralDataFormLogicTest, MaterialValuesAreTakenAsEngineersTypeThemUpToTheLimits)
{
    // Sound moduli and Poisson ratios in the forms users type them (decimal comma, exponents, whole digits),
    // in t/m² and kN/m²; each is stored as the single-precision value of the number typed. The material is
    // in use, so every rule of a used material applies.
    s->MemberCount = 1;
    s->MemberTable[1].Material = 2;  // stored as the material number minus 1: material 3
    struct Case {
        const char* e;
        const char* poisson;
        double eValue, poissonValue;
    };
    const Case sound[] = {
        {"2,1e7", "0,3", 2.1e7, 0.3},         {"21000000", "0.3", 2.1e7, 0.3},  {"2.1E+07", "0", 2.1e7, 0},
        {"2.1e8", "0.15", 2.1e8, 0.15},       {"210000000", "0,15", 2.1e8, 0.15}, {"3e6", "0.2", 3e6, 0.2},
        {"3000000", "0.499", 3e6, 0.499},     {"3E+07", "0.5", 3e7, 0.5},        {"3,0E+07", ".3", 3e7, 0.3},
        {"1e10", "0.5", 1e10, 0.5},           {"10000000000", "0.25", 1e10, 0.25},
    };
    logic.ChooseMaterial(3, Values());
    for (const Case& c : sound) {
        SCOPED_TRACE(std::string(c.e) + " / " + c.poisson);
        std::array<std::string, 3> typed = Values();
        typed[0] = c.e;
        typed[1] = c.poisson;
        ASSERT_TRUE(logic.Ok("", typed));
        EXPECT_EQ(s->MaterialTable[3].E, static_cast<float>(c.eValue));
        EXPECT_EQ(s->MaterialTable[3].Poisson, static_cast<float>(c.poissonValue));
    }
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();

    // A modulus in N/m² or a ratio above 0.5 is refused whole, in words naming the value; the material keeps
    // what it had (the last sound values: 1e10 and 0.25).
    s->LanguageFlag = 1;
    const Case refused[] = {{"2,1e11", "0.3", 2.1e11, 0.3}, {"2.1e7", "0,51", 2.1e7, 0.51}, {"1.0001e10", "0.3", 0, 0}};
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.e) + " / " + c.poisson);
        host.messages.clear();
        std::array<std::string, 3> typed = Values();
        typed[0] = c.e;
        typed[1] = c.poisson;
        EXPECT_FALSE(logic.Ok("", typed));
        EXPECT_EQ(s->MaterialTable[3].E, 1e10f);
        EXPECT_EQ(s->MaterialTable[3].Poisson, 0.25f);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find("The old values are kept."), std::string::npos) << host.messages[0];
        EXPECT_EQ(Values()[0], "10000000000");
    }
    EXPECT_NE(host.messages[0].find("Modulus of elasticity 1.0001E+10: must not exceed 1E+10"), std::string::npos)
        << host.messages[0];
    // A modulus one float step above the limit (1e10 + 1024) is quoted with the digits that tell it from the
    // limit, as it reads back.
    host.messages.clear();
    std::array<std::string, 3> justAbove = Values();
    justAbove[0] = "1.0000001e10";
    EXPECT_FALSE(logic.Ok("", justAbove));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("Modulus of elasticity 1.0000001E+10: must not exceed 1E+10"), std::string::npos)
        << host.messages[0];
    EXPECT_EQ(s->MaterialTable[3].E, 1e10f);
    s->LanguageFlag = 0;
    host.messages.clear();
    std::array<std::string, 3> typed = Values();
    typed[1] = "0,51";
    EXPECT_FALSE(logic.Ok("", typed));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("Poisson orani .51: en fazla .5 olabilir"), std::string::npos) << host.messages[0];
}

TEST_F(GeneralDataFormLogicTest, ScrollingReachesCombination30AndCase24AndKeepsCases25To30)
{
    logic.ScrollRows(20);
    EXPECT_EQ(logic.CombinationOfRow(0), 21);
    EXPECT_EQ(logic.CombinationOfRow(9), 30);
    EXPECT_EQ(logic.CombinationLabel(9), "30. kombinasyon");
    logic.ScrollColumns(25);
    EXPECT_EQ(logic.ColumnOffset(), 20);
    EXPECT_EQ(logic.CaseOfColumn(4), 24);
    s->LoadCaseNames[27] = "KEPT";
    s->CombinationFactors[3][27] = 0;
    Logic again(*s);
    again.Load();
    ASSERT_TRUE(again.Ok("", again.MaterialValueTexts()));
    EXPECT_EQ(s->LoadCaseNames[27], "KEPT");
    EXPECT_EQ(s->LoadCaseNames[26], "CASE26");
}

TEST_F(GeneralDataFormLogicTest, KeyMoves)
{
    using K = Logic::Key;
    struct Case {
        int rowOffset, columnOffset;
        int row, column;
        K key;
        bool atStart, atEnd;
        bool moved;
        int toRow, toColumn, toRowOffset, toColumnOffset;
    };
    const Case cases[] = {
        {0, 0, 9, 4, K::Enter, false, false, false, 9, 4, 0, 0},  // last cell: nothing
        {0, 0, 3, 4, K::Enter, false, false, true, 4, 1, 0, 0},
        {0, 0, 3, 2, K::Enter, false, false, true, 3, 3, 0, 0},
        {15, 0, 3, 2, K::PageDown, false, false, true, 3, 2, 20, 0},
        {5, 0, 3, 2, K::PageUp, false, false, true, 3, 2, 0, 0},
        {0, 0, 0, 2, K::Up, false, false, true, 0, 2, 0, 0},
        {7, 0, 0, 2, K::Up, false, false, true, 0, 2, 6, 0},
        {7, 0, 9, 2, K::Down, false, false, true, 9, 2, 8, 0},
        {0, 3, 2, 1, K::Left, true, false, true, 2, 1, 0, 2},  // the previous case comes into column 1
        {0, 0, 2, 1, K::Left, true, false, false, 2, 1, 0, 0},
        {0, 0, 2, 3, K::Left, false, false, false, 2, 3, 0, 0},
        {0, 0, 2, 3, K::Left, true, false, true, 2, 2, 0, 0},
        {0, 20, 2, 4, K::Right, false, true, true, 2, 4, 0, 20},
        {0, 5, 2, 4, K::Right, false, true, true, 2, 4, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column << " key "
                                          << static_cast<int>(c.key));
        logic.ScrollRows(c.rowOffset);
        logic.ScrollColumns(c.columnOffset);
        const Logic::Move move = logic.KeyDown(c.row, c.column, c.key, c.atStart, c.atEnd);
        EXPECT_EQ(move.Moved, c.moved);
        if (c.moved) {
            EXPECT_EQ(move.Row, c.toRow);
            EXPECT_EQ(move.Column, c.toColumn);
        }
        EXPECT_EQ(logic.RowOffset(), c.toRowOffset);
        EXPECT_EQ(logic.ColumnOffset(), c.toColumnOffset);
    }
}

}  // namespace
}  // namespace kiv3d
