// What the main data form's OK stores, without windows: a box whose text is still the one it showed keeps the
// model's value as it is (a box shows 20 characters, and E, Ko and the factors rounded), a box typed in is
// read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/ui/plane_main_data.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

// The box's view of a text: its first 20 characters.
std::string Boxed(const std::string& text) { return text.substr(0, MainDataTextLength); }

PlaneMainDataTexts Boxed(const PlaneMainDataTexts& t)
{
    PlaneMainDataTexts b = t;
    b.ProjectTitle = Boxed(t.ProjectTitle);
    b.ElasticModulus = Boxed(t.ElasticModulus);
    b.SubgradeModulus = Boxed(t.SubgradeModulus);
    for (auto& name : b.CaseNames) name = Boxed(name);
    for (auto& row : b.Factors)
        for (auto& factor : row) factor = Boxed(factor);
    return b;
}

class PlaneMainDataOkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlaneNewModel(s);
        s.LanguageFlag = 1;
        folder = test_support::ScratchFolderOfThisTest("plane_main_data_scratch");
    }

    // The model's file as saved now.
    std::string savedFile(const std::string& name)
    {
        const std::filesystem::path path = folder / (name + ".KV1");
        const PlaneOutcome saved = PlaneSaveModelFile(s, path);
        EXPECT_TRUE(saved.ok) << saved.message;
        return test_support::ReadBytes(path);
    }

    PlaneProgramState s;
    std::filesystem::path folder;
};

// Values with more digits than their boxes show: Ko 0.004 shows as "0" (and would take the bed away), Ko
// 1234.567890123457 as "1234.57", E 20999999.123456787 as "20999999.12345679", a factor of 1/3 with 15
// digits, E just below its limit of 1e10 with all its digits (9999999999.875); a title and a case name longer than 20 characters. The model
// analyses loadings 1 to 4 though its factors use cases 1 and 2 only. OK with nothing typed keeps every value
// to the last bit, and the file saved after it is the file saved before, byte for byte.
TEST_F(PlaneMainDataOkTest, OkWithNothingTypedKeepsEveryValueExactly)
{
    const struct {
        const char* name;
        void (*set)(PlaneProgramState&);
    } models[] = {
        {"SmallKo", [](PlaneProgramState& m) { m.SubgradeModulus = 0.004; }},
        {"KoWithManyDigits", [](PlaneProgramState& m) { m.SubgradeModulus = 1234.567890123457; }},
        {"EWithManyDigits", [](PlaneProgramState& m) { m.ElasticModulus = 20999999.123456787; }},
        {"LargestE", [](PlaneProgramState& m) { m.ElasticModulus = 9999999999.875; }},
        {"FactorOfAThird", [](PlaneProgramState& m) { m.CombinationFactors[3][2] = 1.0 / 3; }},
        {"SmallFactor", [](PlaneProgramState& m) { m.CombinationFactors[10][4] = 1.2345678901234567e-30; }},
        {"LongTexts", [](PlaneProgramState& m) {
             m.ProjectTitle = "FOUNDATION BEAM F-12, AXES 1 TO 9, 2026";
             m.LoadCaseNames[2] = "DEAD LOAD WITH FINISHES 2";
         }},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.name);
        PlaneNewModel(s);
        s.CombinationFactors[1][1] = 1.4;
        s.CombinationFactors[2][2] = 1.6;
        model.set(s);
        ASSERT_EQ(s.LoadCaseCount, 4);
        const PlaneProgramState before = s;
        const std::string fileBefore = savedFile("BEFORE");

        const PlaneMainDataTexts shown = Boxed(MainDataTextsOf(s));
        ASSERT_TRUE(StoreMainData(s, shown, shown).empty());
        EXPECT_EQ(s.ProjectTitle, before.ProjectTitle);
        EXPECT_EQ(s.LoadCaseNames, before.LoadCaseNames);
        EXPECT_EQ(s.ElasticModulus, before.ElasticModulus);
        EXPECT_EQ(s.SubgradeModulus, before.SubgradeModulus);
        EXPECT_EQ(s.CombinationFactors, before.CombinationFactors);
        EXPECT_EQ(s.LoadCaseCount, 4) << "no factor typed: the loadings analysed stay";
        EXPECT_EQ(savedFile("AFTER"), fileBefore);
    }
}

// A value whose digits the box cannot hold is shown in exponent form, not cut to its first 20 digits, which
// would read as another number (E 3.4e38 showed "33999999999999999612", some 3.4e19). Values that fit keep
// the box's mask. Untouched, each keeps the model's value; typed, the text shown reads back as the value.
TEST_F(PlaneMainDataOkTest, AValueTooLongForItsBoxIsShownInExponentForm)
{
    const struct {
        double e, ko;
        const char* eShown;
        const char* koShown;
    } cases[] = {
        {3.4e38, 1e25, "3.4E+38", "1E+25"},
        {123456789012345678901.0, 98765432.1, "1.23456789012346E+20", "98765432.1"},
        {2100000, 1234.567890123457, "2100000.", "1234.57"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eShown);
        PlaneNewModel(s);
        s.ElasticModulus = c.e;
        s.SubgradeModulus = c.ko;
        const PlaneMainDataTexts shown = MainDataTextsOf(s);
        EXPECT_EQ(shown.ElasticModulus, c.eShown);
        EXPECT_EQ(shown.SubgradeModulus, c.koShown);
        ASSERT_TRUE(StoreMainData(s, shown, shown).empty());
        EXPECT_EQ(s.ElasticModulus, c.e);
        EXPECT_EQ(s.SubgradeModulus, c.ko);
    }
}

// A box typed in is read whole and the others keep their values; a box typed back to what it showed keeps the
// model's value. Typing a factor counts the loadings analysed again from the factors.
TEST_F(PlaneMainDataOkTest, TypedBoxesAreReadWholeAndTheOthersKeepTheirValues)
{
    s.ElasticModulus = 20999999.123456787;
    s.SubgradeModulus = 1234.567890123457;
    s.CombinationFactors[3][2] = 1.0 / 3;
    s.ProjectTitle = "FOUNDATION BEAM F-12, AXES 1 TO 9, 2026";
    const PlaneMainDataTexts shown = Boxed(MainDataTextsOf(s));
    ASSERT_EQ(shown.SubgradeModulus, "1234.57");
    ASSERT_EQ(shown.ElasticModulus, "20999999.12345679");

    PlaneMainDataTexts typed = shown;
    typed.SubgradeModulus = "0,004";
    typed.ElasticModulus = "20999999.12345679";  // typed over with the text it showed
    typed.CaseNames[2] = "";
    ASSERT_TRUE(StoreMainData(s, shown, typed).empty());
    EXPECT_EQ(s.SubgradeModulus, 0.004);
    EXPECT_EQ(s.ElasticModulus, 20999999.123456787);
    EXPECT_EQ(s.CombinationFactors[3][2], 1.0 / 3);
    EXPECT_EQ(s.ProjectTitle, "FOUNDATION BEAM F-12, AXES 1 TO 9, 2026");
    EXPECT_EQ(s.LoadCaseNames[2], "");
    EXPECT_EQ(s.LoadCaseCount, 4);
    EXPECT_EQ(s.CaseListItems[2], "2-");

    const PlaneMainDataTexts again = Boxed(MainDataTextsOf(s));
    typed = again;
    typed.ProjectTitle = "BEAM F-12";
    typed.ElasticModulus = "2.1e7";
    typed.Factors[1][1] = " 1,35 ";
    ASSERT_TRUE(StoreMainData(s, again, typed).empty());
    EXPECT_EQ(s.ProjectTitle, "BEAM F-12");
    EXPECT_EQ(s.ElasticModulus, 2.1e7);
    EXPECT_EQ(s.CombinationFactors[1][1], 1.35);
    EXPECT_EQ(s.CombinationFactors[3][2], 1.0 / 3);
    EXPECT_EQ(s.SubgradeModulus, 0.004);
    EXPECT_EQ(s.LoadCaseCount, 2) << "a factor typed: the highest case with a factor";
}

// A text that is not one number is refused quoting it, the model's value stays and nothing else is stored.
TEST_F(PlaneMainDataOkTest, ATypedTextThatIsNoNumberIsRefusedQuotingIt)
{
    const struct {
        const char* name;
        std::string PlaneMainDataTexts::*field;
        const char* text;
        const char* words;
    } cases[] = {
        {"ModulusWithLetter", &PlaneMainDataTexts::ElasticModulus, "2x", "Modulus of elasticity 2x: is not a number"},
        {"ModulusWithBlanks", &PlaneMainDataTexts::ElasticModulus, "21 000 000", "Modulus of elasticity 21 000 000: is not a number"},
        {"SubgradeWithUnit", &PlaneMainDataTexts::SubgradeModulus, "5 m", "Ko 5 m: is not a number"},
    };
    s.SubgradeModulus = 0.004;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneProgramState before = s;
        const PlaneMainDataTexts shown = Boxed(MainDataTextsOf(s));
        PlaneMainDataTexts typed = shown;
        typed.ProjectTitle = "NEW TITLE";
        typed.*c.field = c.text;
        const std::vector<MainDataRefusal> refused = StoreMainData(s, shown, typed);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].Message.find(c.words), std::string::npos) << refused[0].Message;
        EXPECT_EQ(s.ElasticModulus, before.ElasticModulus);
        EXPECT_EQ(s.SubgradeModulus, 0.004);
        EXPECT_EQ(s.ProjectTitle, before.ProjectTitle);
    }
    const PlaneMainDataTexts shown = Boxed(MainDataTextsOf(s));
    PlaneMainDataTexts typed = shown;
    typed.Factors[4][3] = "-3x";
    const std::vector<MainDataRefusal> refused = StoreMainData(s, shown, typed);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].Message.find("Combination factor -3x: is not a number"), std::string::npos) << refused[0].Message;
    EXPECT_EQ(refused[0].Combination, 4);
    EXPECT_EQ(refused[0].Case, 3);
}

}  // namespace
}  // namespace kiv1
