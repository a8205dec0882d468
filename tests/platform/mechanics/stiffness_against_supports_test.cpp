// Members too stiff for the springs that hold their supports: each element's term on a held direction at
// its joint is given by hand, against a spring of 1e20 (t/m, tm/rad) as Kiv3D's supports have.

#include "platform/mechanics/stiffness_against_supports.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform::mechanics {
namespace {

constexpr double Spring = 1e20;
constexpr double Allowed = thresholds::SupportSpringShare * Spring;  // 1e15

struct Expected {
    int joint, direction;
    std::vector<int> elements;
    double stiffness;
};

TEST(StiffnessAgainstSupports, TheElementsAtAHeldDirectionAreJudgedTogetherAgainstItsSpring)
{
    struct Case {
        const char* name;
        std::vector<StiffnessAlongSupport> terms;
        std::vector<Expected> found;
    };
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // Ordinary members and a "rigid" arm as typed (12EI/l³ of I = 1e10 cm⁴ on 0.1 m: 2.5e13 t/m).
        {"ordinary", {{1, 1, 3, 2.5e7}, {2, 1, 3, 3e5}, {1, 1, 5, 8e6}}, {}},
        {"rigid arm as typed", {{1, 1, 3, 2.5e13}, {1, 1, 5, 8.4e10}}, {}},
        // At the share and just beyond it.
        {"at the share", {{1, 1, 3, Allowed}}, {}},
        {"just beyond", {{1, 1, 3, 1.01 * Allowed}}, {{1, 3, {1}, 1.01 * Allowed}}},
        // Two members within the share each, beyond it together: named by the stiffer.
        {"together beyond", {{4, 2, 1, 0.6 * Allowed}, {7, 2, 1, 0.7 * Allowed}}, {{2, 1, {7}, 1.3 * Allowed}}},
        // Two members each beyond it on their own: both named, a third within it not.
        {"two beyond", {{9, 4, 3, 3 * Allowed}, {2, 4, 3, 1e3}, {8, 4, 3, 2 * Allowed}}, {{4, 3, {8, 9}, 5 * Allowed + 1e3}}},
        // Only the held direction beyond is named; several in joint and direction order.
        {"in order",
         {{3, 5, 6, 2 * Allowed}, {1, 2, 3, 7.5e18}, {1, 2, 1, 1e10}, {2, 2, 3, 1e3}, {3, 5, 1, 1e3}},
         {{2, 3, {1}, 7.5e18 + 1e3}, {5, 6, {3}, 2 * Allowed}}},
        // A term beyond double precision, or not a number, is beyond the spring, and names its element.
        {"infinite", {{1, 1, 1, 1e4}, {2, 1, 1, inf}}, {{1, 1, {2}, inf}}},
        {"not a number", {{1, 1, 1, 1e4}, {2, 1, 1, nan}, {3, 1, 1, 1e5}}, {{1, 1, {2}, nan}}},
        {"none", {}, {}},
        // Terms at joints or directions beyond the ranges are left out.
        {"beyond the ranges", {{1, 10, 3, 2 * Allowed}, {1, 0, 3, 2 * Allowed}, {1, 1, 7, 2 * Allowed}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TooStiffForSupport> found = TooStiffForSupports(9, 6, c.terms, Spring);
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].Joint, c.found[k].joint);
            EXPECT_EQ(found[k].Direction, c.found[k].direction);
            EXPECT_EQ(found[k].Elements, c.found[k].elements);
            if (std::isnan(c.found[k].stiffness)) {
                EXPECT_TRUE(std::isnan(found[k].Stiffness));
            } else {
                EXPECT_DOUBLE_EQ(found[k].Stiffness, c.found[k].stiffness);
                EXPECT_DOUBLE_EQ(found[k].Share, c.found[k].stiffness / Spring);
            }
        }
    }
}

}  // namespace
}  // namespace platform::mechanics
