// What Kiv3D's answers are the answers of, far from the origin:
// the structure with its joints where the model holds them. Far out, single precision holds a joint to within
// its distance from the origin times 2⁻²⁴ (1.1 mm 19 km out, as if typed to 2 mm); the analysis adds no
// rounding of its own, so a structure 19 km out gives the answers the same structure gives at the origin with
// its joints as the far model holds them, and parts from the one meant by what that moves.
// Units: m, t; cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv3d {
namespace {

// A ring of 24 IPE300 members on a circle of 8 m radius (members 2.09 m long) at the height of 3 m: a pin at
// its first joint, rollers at every third, 2 t down at each other joint, each joint given at `place` of its
// place on the circle. The largest movement and the largest reaction of the run.
struct Answers {
    double movement = 0, reaction = 0;
    std::vector<double> movements;  // per joint
};

template <typename Place>
Answers RingAnswers(const std::string& folder, Place place)
{
    EnglishModel model(folder + "/RING");
    auto& [s, m] = model;
    constexpr int n = 24;
    std::vector<std::int32_t> joints;
    for (int k = 0; k < n; ++k) {
        const double t = 2 * 3.141592653589793 * k / n;
        joints.push_back(joint(m, place(8 * std::cos(t), 8 * std::sin(t), 3.0), k == 0 ? 2 : (k % 3 == 0 ? 3 : 0)));
    }
    for (int k = 0; k < n; ++k) m.Member(joints[k], joints[(k + 1) % n], testing::Ipe300);
    for (int k = 1; k < n; ++k)
        if (k % 3 != 0) m.JointLoad(joints[k], 1, 0, 0, 2);
    AnalysisRun run(s);
    EXPECT_TRUE(run.Run()) << run.report.lines.front();
    Answers answers;
    for (const std::int32_t j : joints) {
        const JointDisplacementRecord d = run.Displacement(j, 1);
        const bool held = s.JointTable[static_cast<std::size_t>(j)].Support != 0;
        answers.movements.push_back(held ? 0.0 : std::hypot(d[1], d[2], d[3]));
        answers.movement = std::max(answers.movement, answers.movements.back());
        if (held) answers.reaction = std::max(answers.reaction, HeldReactionScale * std::fabs(d[3]));
    }
    return answers;
}

TEST(AnswersOfJointsAsHeld, ARing19kmOutGivesTheAnswersOfItsJointsAsTheModelHoldsThem)
{
    const std::string folder = FreshFolder("joints_as_held");
    const double x0 = 19000;
    const Answers meant = RingAnswers(folder, [](double x, double y, double z) { return Point{x, y, z}; });
    const Answers far = RingAnswers(folder, [&](double x, double y, double z) { return Point{x0 + x, y, z}; });
    // The far ring's joints as single precision holds them, brought to the origin (exactly: they are
    // multiples of 2⁻⁹ m).
    const Answers held = RingAnswers(folder, [&](double x, double y, double z) { return Point{double(float(x0 + x)) - x0, y, z}; });
    for (std::size_t k = 0; k < far.movements.size(); ++k)
        EXPECT_NEAR(far.movements[k], held.movements[k], 1e-6 * held.movement) << "joint " << k + 1;
    EXPECT_NEAR(far.reaction, held.reaction, 1e-6 * held.reaction);
    // Against the ring meant: the joints held up to 1 mm off, on members of 2.09 m, move its largest movement
    // by 0.23 % (0.110367 m against 0.110111 m).
    const double parted = std::fabs(far.movement - meant.movement) / meant.movement;
    EXPECT_GT(parted, 1e-4) << parted;
    EXPECT_LT(parted, 5e-3) << parted;
}

}  // namespace
}  // namespace kiv3d
