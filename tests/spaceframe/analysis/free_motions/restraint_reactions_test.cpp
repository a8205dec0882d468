// The restraint that holds a free motion during the solution carries nothing the structure carries: its
// reaction is the work the loads do along its motion, by hand, and nothing where they do none.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace kiv3d {
namespace {

TEST(RestraintReactions, AreTheLoadsWorkAlongTheirMotions)
{
    // A beam 6 m along X on a pin (joint 1) and a roller holding Z (joint 2): it turns in plan about the
    // pin and spins about its line. At the roller 10 t along Y and a torque of 2 tm about X drive both
    // (the run fails); 5 t down and 3 t along X there drive neither. Each restraint's reaction is the
    // loads' work along its motion as the run scales it (1 on its restraint): Σ load · motion, here
    // 10 · (the roller's move along Y) + 2 · (its turn about X). Without the driving loads every reaction
    // is no more than the rounding of the 5 t and 3 t (1e-6 of them).
    const std::string folder = FreshFolder("restraint_reactions");
    for (const bool driven : {true, false}) {
        EnglishModel model(folder + (driven ? "/DRIVEN" : "/RESTING"));
        auto& [s, m] = model;
        m.Joint(0, 0, 0, 2);
        m.Joint(6, 0, 0, 3);
        m.Member(1, 2, testing::Ipe300);
        // Px, Py along X and Y, Pz down; moments about X, Y, Z.
        m.JointLoad(2, 1, 3, driven ? 10 : 0, 5, driven ? 2 : 0, 0, 0);
        AnalysisRun run(s);
        EXPECT_EQ(run.Run(), !driven);
        const auto& motions = run.a.FreeMotions.Motions;
        ASSERT_EQ(motions.size(), 2u);
        ASSERT_EQ(run.a.RestraintReactions.size(), motions.size() * static_cast<std::size_t>(s.LoadCaseCount));
        for (std::size_t i = 0; i < motions.size(); ++i) {
            std::map<std::pair<std::int32_t, int>, double> at;
            for (const MotionTerm& t : motions[i].Terms)
                at[{t.Joint, t.Direction}] = t.Value;
            const double work = (driven ? 10.0 : 0.0) * at[{2, 2}] + (driven ? 2.0 : 0.0) * at[{2, 4}];
            const double reaction = run.a.RestraintReactions[i * static_cast<std::size_t>(s.LoadCaseCount)];
            if (driven)
                EXPECT_NEAR(std::fabs(reaction), std::fabs(work), 1e-6 * (10 + 2) * 6) << "motion " << i;
            else
                EXPECT_LE(std::fabs(reaction), 1e-6 * (5 + 3) * 6) << "motion " << i;
        }
        if (driven)
            EXPECT_TRUE(run.HasLine("2 joint free") || run.HasLine("1 joint free"));
    }
}

}  // namespace
}  // namespace kiv3d
