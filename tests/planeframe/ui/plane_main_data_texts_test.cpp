// Which texts the main data form's OK stores: each box's text, or the model's own where the box still shows
// what it was filled with (a box holds 20 characters), without windows.
#include <gtest/gtest.h>

#include <string>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/ui/plane_main_data.h"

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

// A model with a title of 39 characters, a case name of 25 and a modulus of 3.4e38 (39 digits shown): OK on the
// boxes as filled stores the model as it was, to the last digit; each box typed in gives its text.
TEST(PlaneMainDataTexts, UntouchedBoxesGiveTheModelsOwnTextsAndTypedOnesTheirs)
{
    PlaneProgramState s;
    PlaneNewModel(s);
    s.ProjectTitle = "FOUNDATION BEAM F-12, AXES 1 TO 9, 2026";
    s.LoadCaseNames[2] = "DEAD LOAD WITH FINISHES 2";
    s.ElasticModulus = 3.4e38;
    s.CombinationFactors[1][2] = 1.35;
    const PlaneMainDataTexts opened = MainDataTextsOf(s);
    ASSERT_GT(opened.ElasticModulus.size(), 20u);
    const PlaneMainDataTexts shown = Boxed(opened);

    const PlaneMainDataTexts untouched = TextsToStore(opened, shown, shown);
    EXPECT_EQ(untouched.ProjectTitle, s.ProjectTitle);
    EXPECT_EQ(untouched.CaseNames[2], s.LoadCaseNames[2]);
    PlaneProgramState stored = s;
    ASSERT_TRUE(StoreMainData(stored, untouched).empty());
    EXPECT_EQ(stored.ProjectTitle, s.ProjectTitle);
    EXPECT_EQ(stored.LoadCaseNames[2], s.LoadCaseNames[2]);
    EXPECT_DOUBLE_EQ(stored.ElasticModulus, 3.4e38);
    EXPECT_DOUBLE_EQ(stored.CombinationFactors[1][2], 1.35);

    PlaneMainDataTexts typed = shown;
    typed.ProjectTitle = "BEAM F-12";
    typed.CaseNames[2] = "";
    typed.ElasticModulus = "2100000";
    const PlaneMainDataTexts taken = TextsToStore(opened, shown, typed);
    EXPECT_EQ(taken.ProjectTitle, "BEAM F-12");
    EXPECT_EQ(taken.CaseNames[2], "");
    EXPECT_EQ(taken.ElasticModulus, "2100000");
    EXPECT_EQ(taken.CaseNames[1], opened.CaseNames[1]);
}

}  // namespace
}  // namespace kiv1
