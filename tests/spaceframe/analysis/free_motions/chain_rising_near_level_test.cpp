// Two members of 5 m in line between pins, hinged at their middle joint, in a vertical plane at bearings
// 0°, 0.003° and 33.7°, level or rising over their 10 m by 1 mm, 1.9 mm (within twice the typing tolerance
// t = 1 mm: meant level, and laid so), 2.1 mm or 3 mm, or sloping at 5°; 20 t at the middle joint along
// the line as typed. Nothing holds the middle joint square to the line but the members' turns about the
// pins, a free motion of that joint alone; the load along the line does no work along it, and along a line
// laid level it stands off the laid line by the rise over 10 m (at most 2t/10 m = 2e-4 rad), within the
// typing's 2t over the 5 m lever (4e-4 rad). By hand, at every slope and bearing: the first member carries
// N = P/2 = 10 t in tension, the second 10 t in compression, and the middle joint moves along the line by
// (P/2)·l/(EA), 10·5/(2.1e7·53.8e-4) = 0.4426 mm for members l = 5 m long (5.019 m at 5°), and across it by
// no more than the tilt a laying level gives the line (2t/10 m) times that. Kiv1 runs the same chain so
// (chain_near_level_test).

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiv3d {
namespace {

constexpr double E = 2.1e7, Load = 20, Area = 53.8e-4, Length = 10;

struct Rise {
    const char* name;
    double rise;  // m over the 10 m
};
const Rise Rises[] = {{"level", 0}, {"rising 1 mm", 1e-3}, {"rising 1.9 mm", 1.9e-3}, {"rising 2.1 mm", 2.1e-3}, {"rising 3 mm", 3e-3},
                      {"sloping at 5°", Length * std::tan(5 * Degree)}};

TEST(ChainRisingNearLevel, PulledAlongItsLineRunsWithStaticsAtEveryRiseAndBearing)
{
    const double move = Load / 2 * 5 / (E * Area);  // of a member 5 m long
    std::string refused;
    for (const Rise& r : Rises)
        for (const double bearing : {0.0, 0.003, 33.7}) {
            const std::string label = std::string(r.name) + ", bearing " + std::to_string(bearing) + "°";
            SCOPED_TRACE(label);
            EnglishModel model(FreshFolder("chain_rising_near_level") + "/C");
            auto& [s, m] = model;
            const Placement p{{0, 0, 0}, bearing, 0};
            std::vector<std::int32_t> joints;
            for (int k = 0; k <= 2; ++k)
                joints.push_back(joint(m, p.At(Length * k / 2, r.rise * k / 2), k == 1 ? 0 : 2));
            m.Member(joints[0], joints[1], testing::Ipe300, 0, 0, 1);
            m.Member(joints[1], joints[2], testing::Ipe300, 0, 1, 0);
            const double a = std::atan2(r.rise, Length), b = bearing * Degree;
            const double along[3] = {std::cos(a) * std::cos(b), std::cos(a) * std::sin(b), std::sin(a)};
            // The program takes a load along Z as positive down.
            m.JointLoad(joints[1], 1, float(Load * along[0]), float(Load * along[1]), float(-Load * along[2]));
            AnalysisRun run(s);
            if (!run.Run()) {
                refused += "\n  " + label + ":";
                for (const std::string& line : run.report.lines)
                    refused += " " + line + " |";
                continue;
            }
            const JointDisplacementRecord d = run.Displacement(joints[1], 1);
            // Its movements along Z are positive up.
            const double member = std::hypot(Length, r.rise) / 2;
            EXPECT_NEAR(d[1] * along[0] + d[2] * along[1] + d[3] * along[2], move * member / 5, 1e-5 * move) << "along the line";
            EXPECT_NEAR(std::hypot(d[1] - move * member / 5 * along[0], d[2] - move * member / 5 * along[1], d[3] - move * member / 5 * along[2]), 0,
                        (1e-5 + 2 * 1e-3 / Length) * move)
                << "across the line";
            EXPECT_NEAR(run.Forces(1, 1)[Ni], Load / 2, 1e-5 * Load);
            EXPECT_NEAR(run.Forces(2, 1)[Ni], -Load / 2, 1e-5 * Load);
        }
    EXPECT_TRUE(refused.empty()) << "refused:" << refused;
}

// The same chain level (or plumb), leaning off it by up to just over 2t over its 10 m, or at 5° off it, at
// bearings 0°, 0.003° and 33.7°, its load turned off the typed line by `off` rad in plan (about the vertical)
// or in the chain's vertical plane: the runs whose verdict is not `runs`, each with its report.
std::string OtherVerdicts(bool plumb, bool inPlan, double off, bool runs)
{
    const double leans[] = {0, 1e-3, 1.9e-3, 1.99e-3, 2e-3, 2.01e-3, -1.99e-3, -2.1e-3, Length * std::tan(5 * Degree)};
    std::string otherVerdicts;
    for (const double lean : leans)
        for (const double bearing : {0.0, 0.003, 33.7}) {
            const std::string label = std::string(plumb ? "plumb" : "level") + ", leaning " + std::to_string(lean * 1e3) + " mm, bearing " +
                                      std::to_string(bearing) + "°, load " + std::to_string(off) + " rad off " + (inPlan ? "in plan" : "in its plane");
            EnglishModel model(FreshFolder("chain_rising_near_level") + "/C");
            auto& [s, m] = model;
            const Placement p{{0, 0, 0}, bearing, 0};
            // In the vertical plane of the bearing: along the bearing and up.
            const double lineAlong = plumb ? lean : Length, lineUp = plumb ? Length : lean;
            std::vector<std::int32_t> joints;
            for (int k = 0; k <= 2; ++k)
                joints.push_back(joint(m, p.At(lineAlong * k / 2, lineUp * k / 2), k == 1 ? 0 : 2));
            m.Member(joints[0], joints[1], testing::Ipe300, 0, 0, 1);
            m.Member(joints[1], joints[2], testing::Ipe300, 0, 1, 0);
            const double a = std::atan2(lineUp, lineAlong) + (inPlan ? 0 : off), b = (bearing * Degree) + (inPlan ? off : 0);
            // The program takes a load along Z as positive down.
            m.JointLoad(joints[1], 1, float(Load * std::cos(a) * std::cos(b)), float(Load * std::cos(a) * std::sin(b)), float(-Load * std::sin(a)));
            AnalysisRun run(s);
            const bool ran = run.Run();
            if (ran != runs) {
                otherVerdicts += "\n  " + label + (ran ? ": runs" : ": refused:");
                for (const std::string& line : run.report.lines)
                    otherVerdicts += " " + line + " |";
            } else if (!ran) {
                const std::optional<testing::FreeJointLine> named = testing::ReadFreeJointLine(run.report.lines.front());
                EXPECT_TRUE(named && named->joint == joints[1]) << label << " names the middle joint: " << run.report.lines.front();
            }
        }
    return otherVerdicts;
}

// A load 3e-4 rad off the typed line stands within the typing's 2t over the 5 m lever (4e-4 rad) and runs;
// one 6e-4 rad off stands beyond it and is refused naming the middle joint: in plan, at every rise, the rises
// up to 2t that may be meant level among them, either way, at every bearing.
TEST(ChainRisingNearLevel, ALoadOffItsLineInPlanGetsOneVerdictAtEveryRise)
{
    for (const auto& [off, runs] : {std::pair{3e-4, true}, std::pair{6e-4, false}}) {
        const std::string others = OtherVerdicts(false, true, off, runs);
        EXPECT_TRUE(others.empty()) << "a load " << off << " rad off its line in plan " << (runs ? "runs" : "is refused") << " elsewhere, but:" << others;
    }
}

// The same in the chain's vertical plane, level and plumb: near plumb the typing may turn the line as near
// level, and a load along it stands off the laid line alike.
TEST(ChainRisingNearLevel, ALoadOffItsLineInItsVerticalPlaneGetsOneVerdictNearLevelAndNearPlumb)
{
    for (const bool plumb : {false, true})
        for (const auto& [off, runs] : {std::pair{3e-4, true}, std::pair{6e-4, false}}) {
            const std::string others = OtherVerdicts(plumb, false, off, runs);
            EXPECT_TRUE(others.empty()) << "a load " << off << " rad off its line " << (runs ? "runs" : "is refused") << " elsewhere, but:" << others;
        }
}

}  // namespace
}  // namespace kiv3d
