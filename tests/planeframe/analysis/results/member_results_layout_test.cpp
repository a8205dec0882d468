// Text of the member results panel, combination names and combined end forces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "planeframe/analysis/results/combination_text.h"
#include "planeframe/analysis/results/member_results_layout.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// Returns the first item whose text matches exactly, or nullptr when none does, so callers assert
// on the result before they read its fields.
const PanelItem* FindText(const MemberResultsLayout& layout, const std::string& text)
{
    for (const PanelItem& item : layout.items)
        if (item.text == text) return &item;
    return nullptr;
}

// The item whose top-left lies in cell (column, row): texts start at 8c − 10, numbers end at 8(c + w) − 10.
const PanelItem* NumberAt(const MemberResultsLayout& layout, int column, int row, int width = 7)
{
    // Numbers are told from texts by points == 10 and sit 2 units higher than labels (16·row − 22
    // against 16·row − 20). The right edge is found from 8 units per character: "6.00" in column
    // 19 of width 7 ends at 8·26 − 10 = 198, so its x is 198 − 32 = 166.
    for (const PanelItem& item : layout.items)
        if (item.points == 10 && item.y == 16 * row - 22 && item.x + 8 * static_cast<int>(item.text.size()) == 8 * (column + width) - 10)
            return &item;
    return nullptr;
}

TEST(CombinationText, NamesFromFactorsAndCaseNames)
{
    PlaneFrameBuilder b;  // English names: DEAD, SNOW, "WIND LEFT ", SEISMIC
    struct Case {
        std::array<double, 4> factors;
        std::string expected;
    };
    // The expected names drop a factor of 1 and leading zeros, show a negative factor as its minus
    // sign in place of "+", skip zero factors and give an empty name when every factor is zero.
    const Case cases[] = {
        {{1, 1.6, 0, 0}, "DEAD+1.6*SNOW"},
        {{1, 0, -1, 0}, "DEAD-WIND LEFT "},
        {{0.9, 0, 0, 1}, ".9*DEAD+SEISMIC"},
        {{-1.5, 0, 0, 0}, "-1.5*DEAD"},
        {{0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        // Factors are indexed from 1 by loading, here for combination 3.
        for (int j = 0; j < 4; ++j) b.s.CombinationFactors[3][j + 1] = c.factors[j];
        EXPECT_EQ(CombinationText(b.s, 3), c.expected);
    }
}

TEST(PanelNumberText, MaskOfWidthSevenWithTwoDecimals)
{
    // A value below one is expected without its leading zero, so zero shows as ".00".
    EXPECT_EQ(PanelNumberText(0, 7, 2), ".00");
    EXPECT_EQ(PanelNumberText(0.5, 7, 2), ".50");
    EXPECT_EQ(PanelNumberText(-0.5, 7, 2), "-.50");
    EXPECT_EQ(PanelNumberText(12345.678, 7, 2), "12345.68");
    EXPECT_EQ(PanelNumberText(3, 7, -2), "3.00");
}

// Fixed-fixed beam of 6 m under 2 t/m in loading 1 and 10 t at 2 m in loading 2.
PlaneFrameBuilder AnalysedBeam()
{
    PlaneFrameBuilder b;
    const int i = b.joint(0, 0, 1), j = b.joint(6, 0, 1);
    const int m = b.member(i, j);
    b.memberLoad(m, 1, b.loadType(0, 2));
    b.memberLoad(m, 2, b.loadType(0, 0, {{10, 2}}));
    return b;
}

TEST(MemberResultsLayout, RowsColumnsAndValuesOfOneElement)
{
    PlaneFrameBuilder b = AnalysedBeam();
    b.s.CombinationFactors[1][1] = 1;
    b.s.CombinationFactors[1][2] = 1.6;
    b.runOk();
    const MemberResultsLayout layout = LayOutMemberResults(b.s, 1);
    EXPECT_EQ(layout.caption, "M1 (1-2) MEMBER ANALYSIS RESULTS");
    // L and C are the counts of loading and combination rows, and S is the first row of the span
    // block: with L = 4 and C = 1, S = 10 and the last row is 2·4 + 1 + 5 = 14.
    const int L = 4, C = 1, S = L + C + 5;
    EXPECT_EQ(layout.lastRow, 2 * L + C + 5);

    const PanelItem* heading = FindText(layout, "LOADING RESULTS  ");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x, 14);
    EXPECT_EQ(heading->y, 12);
    EXPECT_TRUE(heading->bold);
    EXPECT_EQ(heading->ink, PanelInk::Heading);
    ASSERT_TRUE(FindText(layout, "Mi (tm)"));
    EXPECT_EQ(FindText(layout, " Ti (t)")->x, 8 * 40 - 10);
    const PanelItem* label = FindText(layout, "1-DEAD        :");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->y, 16 * 4 - 20);
    EXPECT_EQ(label->ink, PanelInk::Label);
    // "1-DEAD+1.6*SNOW" is cut to 14 characters before the colon.
    ASSERT_TRUE(FindText(layout, "1-DEAD+1.6*SNO:"));
    EXPECT_EQ(FindText(layout, "KOMBINASYON") , nullptr);
    EXPECT_EQ(FindText(layout, "LOAD CASE  ")->y, 16 * (L + 4) - 20);
    EXPECT_EQ(FindText(layout, "MIDSPAN MOMENT ")->y, 16 * S - 20);

    // Loading 1: Mi = 6 at column 19 of row 4, Tj = −6 at column 69.
    const PanelItem* mi = NumberAt(layout, 19, 4);
    ASSERT_TRUE(mi);
    EXPECT_EQ(mi->text, "6.00");
    EXPECT_EQ(mi->x, 8 * 19 - 10 + 8 * 3);
    EXPECT_EQ(NumberAt(layout, 69, 4)->text, "-6.00");
    // Force columns step by 10 from 19 to 69. Column 29 holds an end force that this transverse
    // load leaves at zero.
    EXPECT_EQ(NumberAt(layout, 29, 4)->text, ".00");
    // Combination 1 = loading 1 + 1.6 × loading 2: Mi = 6 + 1.6 · 80/9.
    EXPECT_EQ(NumberAt(layout, 19, L + 5)->text, PanelNumberText(6 + 1.6 * 80.0 / 9, 7, 2));
    // Span moments with their positions; none for the loadings without loads.
    EXPECT_EQ(NumberAt(layout, 19, S + 1)->text, "3.00");
    ASSERT_TRUE(FindText(layout, "(3.00m)"));
    EXPECT_EQ(FindText(layout, "(3.00m)")->x, 8 * 29 - 10);
    ASSERT_TRUE(FindText(layout, "(2.00m)"));
    EXPECT_EQ(NumberAt(layout, 19, S + 3)->text, ".00");
    // Only the two loaded loadings print a position in parentheses.
    EXPECT_EQ(std::count_if(layout.items.begin(), layout.items.end(),
                            [](const PanelItem& i) { return i.text.front() == '(' && i.text.back() == ')'; }),
              2);
}

TEST(MemberResultsLayout, SizesFollowTheCounts)
{
    PlaneFrameBuilder b = AnalysedBeam();
    b.runOk();
    MemberResultsLayout layout = LayOutMemberResults(b.s, 1);
    EXPECT_EQ(layout.lastRow, 13);
    EXPECT_EQ(FindText(layout, "MIDSPAN MOMENT ")->y, 16 * 9 - 20);  // C = 0: the span block starts at L + 5

    // A factor in combination 10 makes C = 10, so the last row is 2·4 + 10 + 5 = 23.
    b.s.CombinationFactors[10][1] = 1;
    b.runOk();
    layout = LayOutMemberResults(b.s, 1);
    EXPECT_EQ(layout.lastRow, 23);
    EXPECT_EQ(layout.canvasHeight, 388);
    EXPECT_EQ(layout.windowHeight, 453);
}

TEST(MemberResultsLayout, CombinationOfLoadingsAboveTheCountShowsZeros)
{
    PlaneFrameBuilder b = AnalysedBeam();
    // With two loadings the combination row is L + 5 = 7. Its factor on loading 4, beyond the
    // count, yields an empty name and zeros in all six columns.
    b.s.LoadCaseCount = 2;
    b.s.CombinationFactors[1][4] = 2;
    b.runOk();
    const MemberResultsLayout layout = LayOutMemberResults(b.s, 1);
    ASSERT_TRUE(FindText(layout, "1-            :"));
    for (int j = 0; j < 6; ++j) EXPECT_EQ(NumberAt(layout, 19 + 10 * j, 2 + 4 + 1)->text, ".00");
}

TEST(MemberResultsLayout, TurkishTextsPicturesAndTonneUnits)
{
    PlaneFrameBuilder b;
    // LanguageFlag 0 selects the Turkish texts. Laying out is also expected to put the force unit
    // back to tonnes with factor 1, whatever was set before.
    b.s.LanguageFlag = 0;
    const int i = b.joint(0, 0, 2), j = b.joint(6, 0, 3);
    b.member(i, j, 1, 2);
    b.s.ForceUnitLabel = " (kN)";
    b.s.ForceUnitFactor = 10;
    b.runOk();
    const MemberResultsLayout layout = LayOutMemberResults(b.s, 1);
    EXPECT_EQ(layout.caption, "M1 (1-2) ELEMAN STATIK SONUCLARI");
    ASSERT_TRUE(FindText(layout, "YUKLEME SONUCLARI"));
    ASSERT_TRUE(FindText(layout, "KOMBINASYON"));
    EXPECT_EQ(b.s.ForceUnitLabel, " (t)");
    EXPECT_EQ(b.s.ForceUnitFactor, 1);
    EXPECT_EQ(layout.pictureI, 2);  // case 5 shows both member codes
    EXPECT_EQ(layout.pictureJ, 7);
    // Laying out member 1 copies its record into CurrentPlaneMember, so the names match.
    EXPECT_EQ(b.s.CurrentPlaneMember.Name, b.s.PlaneMemberTable[1].Name);
}

TEST(MemberResultsLayout, RigidCaseShowsRigidPicturesWhateverTheCodes)
{
    PlaneFrameBuilder b;
    // The joint at (3, 0) lies on the member and splits it into two analysis elements. Each
    // element gets its own picture pair even though the member has code 1 at both ends.
    const int i = b.joint(0, 0, 1), mid = b.joint(3, 0), j = b.joint(6, 0, 1);
    b.member(i, j, 1, 1);
    (void)mid;
    b.runOk();
    ASSERT_EQ(b.s.AnalysisElementCount, 2);
    const MemberResultsLayout first = LayOutMemberResults(b.s, 1);
    EXPECT_EQ(first.pictureI, 2);
    EXPECT_EQ(first.pictureJ, 5);
    const MemberResultsLayout second = LayOutMemberResults(b.s, 2);
    EXPECT_EQ(second.pictureI, 1);
    EXPECT_EQ(second.pictureJ, 6);
}

// By linearity, factoring the two loadings must match one analysis with the loads already
// factored, element by element and force by force, within 1e-5·(1 + |value|).
TEST(TwoBayFrame, CombinationsEqualTheAnalysisOfTheCombinedLoads)
{
    // Two bays of 6 m, columns of 4 m fixed at their bases; loading 1 a uniform load on both
    // beams, loading 2 a lateral load at the left top. Combination 1 = 1.4·L1 + 1.6·L2.
    auto build = [](bool combinedAsOneLoading) {
        PlaneFrameBuilder b;
        int base[3], top[3];
        for (int k = 0; k < 3; ++k) {
            base[k] = b.joint(6.0 * k, 0, 1);
            top[k] = b.joint(6.0 * k, 4);
            b.member(base[k], top[k]);
        }
        const int beam1 = b.member(top[0], top[1]), beam2 = b.member(top[1], top[2]);
        if (combinedAsOneLoading) {
            const int t = b.loadType(0, 1.4 * 2.5);
            b.memberLoad(beam1, 1, t);
            b.memberLoad(beam2, 1, t);
            b.jointLoad(top[0], 1, 0, 1.6 * 3, 0);
        } else {
            const int t = b.loadType(0, 2.5);
            b.memberLoad(beam1, 1, t);
            b.memberLoad(beam2, 1, t);
            b.jointLoad(top[0], 2, 0, 3, 0);
            b.s.CombinationFactors[1][1] = 1.4;
            b.s.CombinationFactors[1][2] = 1.6;
        }
        b.runOk();
        return b;
    };
    const PlaneFrameBuilder separate = build(false), combined = build(true);
    ASSERT_EQ(separate.s.AnalysisElementCount, 5);
    double baseShear = 0, baseAxial = 0;
    for (int e = 1; e <= 5; ++e) {
        // CombinationEndForces builds combination 1 from the per-loading end forces of the
        // separate model. LoadingEndForces reads the single combined loading directly.
        const EndForceRow fromFactors = CombinationEndForces(separate.s, separate.element(e), 1);
        const EndForceRow direct = LoadingEndForces(combined.element(e), 1);
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(fromFactors[j], direct[j], 1e-5 * (1 + std::fabs(direct[j]))) << e << "," << j;
        // Elements 1–3 are the three columns, built first, so their end forces add up to the base
        // reactions.
        if (e <= 3) {
            baseShear += direct[2];
            baseAxial += direct[1];
        }
    }
    // Statics of the whole frame: the bases take the lateral load and the weight of both beams.
    EXPECT_NEAR(std::fabs(baseShear), 1.6 * 3, 1e-4);
    // The bases carry the whole weight: 1.4·2.5 t/m over two 6 m beams, or 42 t. Their shears sum
    // to the lateral 1.6·3 = 4.8 t.
    EXPECT_NEAR(-baseAxial, 1.4 * 2.5 * 12, 1e-4);
}

}  // namespace
}  // namespace kiv1
