// Sloping lines with hinges on a pin and rollers, typed to the millimetre and far from the origin: the
// spin about their own sloping line is free, no load drives it, and nothing turns about it.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>


namespace kiv3d {
namespace {

struct SlopingLine {
    double originX, originY, originZ;
    double bearing;  // degrees in plan
    double slope;    // rise per metre of plan
    double step;     // m: coordinates typed to it
};

TEST(SlopingHingedLine, GerberBeamOnAPinAndRollersDoesNotTurnAboutItsSlopingLine)
{
    // Three spans of 6.2 m in plan with hinges 1.4 m into the middle one, 1.8 t per metre of plan down:
    // each end support takes (q·a²/2 - q·c²/2 - q·(a - 2c)/2·c) / a, as in the beam typed level.
    constexpr double a = 6.2, c = 1.4, q = 1.8;
    const SlopingLine lines[] = {
        {0, 0, 0, 0, 0.25, 0},        {0, 0, 0, 31.7, 1.0, 1e-3},      {-289.14, -215.06, -11.3, 211.4, 0.5, 1e-3},
        {498.2, 476.9, 18.7, 307.5, 0.25, 1e-4}, {120.4, -75.2, 3.1, 90, 2.0, 1e-3}, {-705.3, 702.4, -3.9, 66.6, 0.75, 1e-3},
    };
    const std::string folder = FreshFolder("sloping_hinged_line");
    int runs = 0;
    for (const SlopingLine& l : lines) {
        const std::string what = "bearing " + std::to_string(l.bearing) + ", slope " + std::to_string(l.slope) +
                                 ", at x " + std::to_string(l.originX) + ", typed to " + std::to_string(l.step * 1000) + " mm";
        EnglishModel model(folder + "/L" + std::to_string(runs++));
        auto& [s, m] = model;
        const double b = l.bearing * Degree;
        auto typed = [&l](double v) { return l.step > 0 ? std::nearbyint(v / l.step) * l.step : v; };
        const double stations[6] = {0, a, a + c, 2 * a - c, 2 * a, 3 * a};
        const int supports[6] = {2, 3, 0, 0, 3, 3};
        for (int i = 0; i < 6; ++i)
            m.Joint(float(typed(l.originX + stations[i] * std::cos(b))), float(typed(l.originY + stations[i] * std::sin(b))),
                    float(typed(l.originZ + stations[i] * l.slope)), supports[i]);
        m.Member(1, 2, testing::Hea200);
        m.Member(2, 3, testing::Hea200, 0, 0, 1);
        m.Member(3, 4, testing::Hea200);
        m.Member(4, 5, testing::Hea200, 0, 1, 0);
        m.Member(5, 6, testing::Hea200);
        for (std::int32_t member = 1; member <= 5; ++member)
            m.MemberLoad(member, 1, 2, 0, float(q), float(q), 0, 1000);
        AnalysisRun run(s);
        if (!run.Run()) {
            ADD_FAILURE() << what << ": " << run.report.lines.front();
            continue;
        }
        const double hung = q * (a - 2 * c) / 2;
        const double end = (q * a * a / 2 - q * c * c / 2 - hung * c) / a;
        const double inner = q * (a + c) + hung - end;
        for (const auto& [j, r] : {std::pair{1, end}, {2, inner}, {5, inner}, {6, end}})
            EXPECT_NEAR(-1e20 * run.Displacement(j, 1)[3], r, 1e-3 * inner) << what << ", joint " << j;
        // The line's own direction, sloping.
        const double n = std::hypot(1.0, l.slope);
        const double u[3] = {std::cos(b) / n, std::sin(b) / n, l.slope / n};
        for (std::int32_t j = 1; j <= s.JointCount; ++j) {
            const JointDisplacementRecord d = run.Displacement(j, 1);
            EXPECT_LT(std::fabs(d[4] * u[0] + d[5] * u[1] + d[6] * u[2]), 1e-4) << what << ", joint " << j;
        }
    }
}

TEST(SlopingHingedLine, StiffLinkInASlopingLineDoesNotTurnAboutItAndATorqueAboutItFails)
{
    // Three members of 3 m in plan, E 2.1e5, 1e10 and 2.1e5, on a pin and a roller, 2 t down at the
    // first inner joint and 1 t per metre of plan: the pin takes 2·6/9 + 4.5 t. (With E 2.1e4 throughout,
    // the line at a slope of 1.5 turns 1.1 rad at its pin, beyond what a linear analysis stands for.) A torque of 0.012 tm
    // about the sloping line at that joint drives its free spin: the run fails naming a joint.
    const SlopingLine lines[] = {
        {0, 0, 0, 17, 0.4, 0}, {-289.14, -215.06, -11.3, 36.9, 0.8, 1e-3}, {498.2, 476.9, 18.7, 307.5, 1.5, 1e-3},
        {0, 0, 0, 307.5, 1.5, 1e-3}, {498.2, 476.9, 18.7, 307.5, 0.25, 1e-3},
        {498.2, 476.9, 18.7, 37.5, 1.5, 1e-3},
    };
    const std::string folder = FreshFolder("sloping_stiff_link");
    int runs = 0;
    for (const SlopingLine& l : lines)
        for (const float linkE : {1e10f, 2.1e5f})
        for (const bool torque : {false, true}) {
            const std::string what = "at (" + std::to_string(l.originX) + ", " + std::to_string(l.originY) +
                                     "), bearing " + std::to_string(l.bearing) + ", slope " + std::to_string(l.slope) +
                                     ", typed to " + std::to_string(l.step * 1000) + " mm, link E " +
                                     std::to_string(linkE) + (torque ? ", torque about the line" : "");
            EnglishModel model(folder + "/L" + std::to_string(runs++));
            auto& [s, m] = model;
            const double b = l.bearing * Degree;
            const double n = std::hypot(1.0, l.slope);
            const double u[3] = {std::cos(b) / n, std::sin(b) / n, l.slope / n};
            auto typed = [&l](double v) { return l.step > 0 ? std::nearbyint(v / l.step) * l.step : v; };
            s.MaterialTable[2] = s.MaterialTable[1];
            s.MaterialTable[2].E = linkE;
            s.MaterialTable[1].E = 2.1e5f;
            for (int i = 0; i <= 3; ++i)
                m.Joint(float(typed(l.originX + 3.0 * i * std::cos(b))), float(typed(l.originY + 3.0 * i * std::sin(b))),
                        float(typed(l.originZ + 3.0 * i * l.slope)), i == 0 ? 2 : i == 3 ? 3 : 0);
            for (std::int32_t i = 1; i <= 3; ++i) {
                m.Member(i, i + 1, {1500, 312500, 112500, 264000});
                m.MemberLoad(i, 1, 2, 0, 1, 1, 0, 1000);
            }
            s.MemberTable[2].Material = 1;  // row 2 of the materials
            m.JointLoad(2, 1, 0, 0, 2, torque ? float(0.012 * u[0]) : 0, torque ? float(0.012 * u[1]) : 0,
                        torque ? float(0.012 * u[2]) : 0);
            AnalysisRun run(s);
            const bool ran = run.Run();
            if (torque) {
                EXPECT_FALSE(ran) << what;
                EXPECT_TRUE(ran || run.HasLine(" joint free")) << what;
                continue;
            }
            if (!ran) {
                ADD_FAILURE() << what << ": " << run.report.lines.front();
                continue;
            }
            EXPECT_NEAR(-1e20 * run.Displacement(1, 1)[3], 2.0 * 6 / 9 + 4.5, 1e-3 * 6) << what;
            EXPECT_NEAR(-1e20 * run.Displacement(4, 1)[3], 2.0 * 3 / 9 + 4.5, 1e-3 * 6) << what;
            // The soft members bend by some 0.5 rad; the line as typed stands off the one meant by up to
            // the typing step over its 3 m members, which turns that much of the bending onto the axis used.
            double largestTurn = 0;
            for (std::int32_t j = 1; j <= s.JointCount; ++j) {
                const JointDisplacementRecord d = run.Displacement(j, 1);
                largestTurn = std::max(largestTurn, std::hypot(d[4], d[5], d[6]));
            }
            for (std::int32_t j = 1; j <= s.JointCount; ++j) {
                const JointDisplacementRecord d = run.Displacement(j, 1);
                EXPECT_LT(std::fabs(d[4] * u[0] + d[5] * u[1] + d[6] * u[2]), 1e-4 + 2 * l.step / 3 * largestTurn)
                    << what << ", joint " << j;
            }
        }
}

}  // namespace
}  // namespace kiv3d
