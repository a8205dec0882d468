// Which members a solution cannot solve together, found from where it failed: structures of a few elements
// whose stiffnesses (each the largest term on its stiffness matrix's diagonal) are given by hand.

#include "platform/mechanics/stiffness_spread.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace platform::mechanics {
namespace {

struct Expected {
    int stiffest, softest;
    double ratio;
};

struct Case {
    const char* name;
    int joints;
    std::vector<ElementStiffness> elements;  // place 0 unused
    int joint;                               // where the solution failed
    std::optional<Expected> spread;
};

TEST(StiffnessSpread, TheStiffBodyAtOrNearAJointIsNamedWithTheSoftestMemberHoldingIt)
{
    // A column of 1e4 t/m fixed at joint 1, an arm of 1e15 from its top (joint 2) to its tip (joint 3).
    const std::vector<ElementStiffness> arm = {{}, {1, 2, 1e4}, {2, 3, 1e15}};
    const Case cases[] = {
        // The tip's pivot is lost: the arm meets there, the column one element away.
        {"arm's tip", 3, arm, 3, Expected{2, 1, 1e11}},
        {"column's top", 3, arm, 2, Expected{2, 1, 1e11}},
        // The foot: the arm stands one element away, and the column holds its body.
        {"column's foot", 3, arm, 1, Expected{2, 1, 1e11}},
        // A chain of stiff members is one body: the tip of the third arm names the stiffest near it (the
        // second) and the column that holds the whole chain, three elements away.
        {"tip of a chain of arms", 5, {{}, {1, 2, 1e4}, {2, 3, 1e15}, {3, 4, 2e15}, {4, 5, 1e14}}, 5, Expected{3, 1, 2e11}},
        // Of the soft members that hold the body, the softest is named; a softer one beyond them is not.
        {"two columns hold the arm", 5, {{}, {1, 2, 1e4}, {2, 3, 1e15}, {4, 3, 1e2}, {5, 4, 1e-3}}, 3, Expected{2, 3, 1e13}},
        // Members that differ by no more than the limit are solved together: no spread, whatever their
        // stiffnesses; just beyond it, a spread.
        {"within the limit", 3, {{}, {1, 2, 1e4}, {2, 3, 1e4 * thresholds::StiffnessSpreadLimit}}, 3, std::nullopt},
        {"just beyond the limit", 3, {{}, {1, 2, 1e4}, {2, 3, 1.01e4 * thresholds::StiffnessSpreadLimit}}, 3,
         Expected{2, 1, 1.01 * thresholds::StiffnessSpreadLimit}},
        {"an ordinary portal", 4, {{}, {1, 2, 7e4}, {2, 3, 5e4}, {4, 3, 7e4}}, 3, std::nullopt},
        // A softer member that does not touch the stiff body is not named: a bar of 1e-2 t/m hangs from the
        // column's foot, beyond the column.
        {"softer member away from the body", 4, {{}, {1, 2, 1e4}, {2, 3, 1e15}, {4, 1, 1e-2}}, 3, Expected{2, 1, 1e11}},
        // A stiff column under the stiff arm belongs to its body, and what the body stands on is named.
        {"stiff column under the arm", 4, {{}, {1, 2, 1e14}, {2, 3, 1e15}, {4, 1, 1e2}}, 3, Expected{2, 3, 1e13}},
        // Elements without stiffness (nothing, or not a number) and joints out of range are left out.
        {"element without stiffness", 3, {{}, {1, 2, 0}, {2, 3, 1e15}, {1, 2, std::nan("")}}, 3, std::nullopt},
        {"element beyond the joints", 3, {{}, {1, 7, 1e2}, {2, 3, 1e15}}, 3, std::nullopt},
        {"joint beyond the table", 3, arm, 4, std::nullopt},
        {"joint no element reaches", 4, arm, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StiffnessSpreads spreads(c.joints, c.elements);
        const std::optional<StiffnessSpread> found = spreads.Near(c.joint);
        ASSERT_EQ(found.has_value(), c.spread.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->Stiffest, c.spread->stiffest);
        EXPECT_EQ(found->Softest, c.spread->softest);
        EXPECT_DOUBLE_EQ(found->Ratio, c.spread->ratio);
    }
}

TEST(StiffnessSpread, AStiffnessBeyondDoublePrecisionIsTheStiffest)
{
    // An arm whose stiffness overflows (a section of 3.4e38 read from a file, times E) is the stiffest by
    // any measure: the spread is named, infinitely wide.
    const std::vector<ElementStiffness> elements = {{}, {1, 2, 1e4}, {2, 3, std::numeric_limits<double>::infinity()}};
    const std::optional<StiffnessSpread> found = StiffnessSpreads(3, elements).Near(3);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Stiffest, 2);
    EXPECT_EQ(found->Softest, 1);
    EXPECT_TRUE(std::isinf(found->Ratio));
}

// A foundation beam rests on its bed (Ko · width · length): typed rigid, it is a body that only the bed holds,
// and the bed is named as the soft side, under the stiff member itself where beds are alike.
TEST(StiffnessSpread, ABeamFarStifferThanItsBedIsNamedWithTheBed)
{
    struct BedCase {
        const char* name;
        int joints;
        std::vector<ElementStiffness> elements;  // place 0 unused
        int joint;
        std::optional<Expected> spread;
        bool onBed;
    };
    // Two members of 0.75 m typed rigid (6e14 t/m) on a bed of 1000 t/m³, 1 m wide (750 t/m each).
    const std::vector<ElementStiffness> rigid = {{}, {1, 2, 6e14, 750}, {2, 3, 6e14, 750}};
    const BedCase cases[] = {
        {"rigid beam, at its end", 3, rigid, 1, Expected{1, 1, 8e11}, true},
        {"rigid beam, at its other end", 3, rigid, 3, Expected{2, 2, 8e11}, true},
        // An ordinary foundation beam (50 × 100 cm on 0.75 m: 2.5e7 t/m) is solved with its bed.
        {"ordinary beam", 3, {{}, {1, 2, 2.5e7, 750}, {2, 3, 2.5e7, 750}}, 2, std::nullopt, false},
        // Just within and just beyond the limit.
        {"within the limit", 2, {{}, {1, 2, 750 * thresholds::StiffnessSpreadLimit, 750}}, 1, std::nullopt, false},
        {"just beyond the limit", 2, {{}, {1, 2, 1.01 * 750 * thresholds::StiffnessSpreadLimit, 750}}, 1,
         Expected{1, 1, 1.01 * thresholds::StiffnessSpreadLimit}, true},
        // Outer members with a free end bend against nothing but their bed (their own stiffness 0 here): what
        // holds the rigid middle member is its bed and theirs, not a member of the same section.
        {"free outer ends", 4, {{}, {1, 2, 0, 750}, {2, 3, 6e14, 750}, {3, 4, 0, 750}}, 2, Expected{2, 2, 8e11}, true},
        // The softest bed under the body is named where it is softer than the stiff member's own.
        {"a narrower bed beside", 3, {{}, {1, 2, 6e14, 750}, {2, 3, 6e14, 75}}, 1, Expected{1, 2, 8e12}, true},
        // A soft member meeting the body is named where it is softer than any bed.
        {"a soft column on the beam", 4, {{}, {1, 2, 6e14, 750}, {2, 3, 6e14, 750}, {2, 4, 10}}, 1, Expected{1, 3, 6e13}, false},
        // A bed that is not a number is none.
        {"bed not a number", 2, {{}, {1, 2, 6e14, std::nan("")}}, 1, std::nullopt, false},
    };
    for (const BedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<StiffnessSpread> found = StiffnessSpreads(c.joints, c.elements).Near(c.joint);
        ASSERT_EQ(found.has_value(), c.spread.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->Stiffest, c.spread->stiffest);
        EXPECT_EQ(found->Softest, c.spread->softest);
        EXPECT_EQ(found->SoftestIsBed, c.onBed);
        EXPECT_DOUBLE_EQ(found->Ratio, c.spread->ratio);
    }
}

}  // namespace
}  // namespace platform::mechanics
