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

}  // namespace
}  // namespace platform::mechanics
