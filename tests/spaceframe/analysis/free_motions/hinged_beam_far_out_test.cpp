// A hinged (Gerber) beam of 26 m in 12 elements of 2.1667 m on a pin at 0 m and rollers (holding Z only) at
// 8.667 m and 26 m, hinged at 13 m, 1 t down at every joint no support holds, on a bearing within 0.1° of
// an axis in plan, typed at the origin and out to 19 km. Vertical loads drive none of its free motions (the
// turn in plan about the pin, the fold in plan at the hinge, each half's spin about its line), so it runs
// wherever it stands, with the answers it gives at the origin.
//
// By hand (statics): the part beyond the hinge carries the loads at 15.17 ... 23.83 m as a simple span of
// 13 m, so the far roller takes (15.17 + ... + 23.83 − 5 · 13) / 13 = 32.5 / 13 = 2.5 t; the hinge hands
// 5 + 1 − 2.5 = 3.5 t (its own load with it) to the first part, whose roller at 8.667 m then takes
// (2.1667 · (1 + 2 + 3 + 5) + 3.5 · 13) / 8.667 = 8 t and whose pin 4 + 3.5 − 8 = −0.5 t (held down).
//
// Far out, single precision rounds the stored coordinates to steps of up to 2 mm: the joints of a beam a
// twentieth of a degree off an axis stand some 1e-10 m off their line, too little to lay them (LaidAlready)
// and enough that each half's spin moves them by that lever. The spin was put at rest measured by those
// moves, so the beam's own deflection read as a spin of 1e8 rad and the run was refused ("Joint 1 turns
// 3.004e+07 rad", then "Joint 1 not in equilibrium along RY").

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kiv3d {
namespace {

constexpr int Elements = 12;
constexpr double Length = 26;
constexpr int Pin = 0, Roller = 4, FarRoller = 12, Hinge = 6;  // joints, counted from 0
constexpr double Load = 1;                                      // t, down at every joint no support holds

// How the hinge is typed: released at the hinge on the member before it only, or on both members.
enum class Hinged { OneMember, BothMembers };

struct Answers {
    std::array<double, 3> reactions{};  // t up: pin, roller, far roller
    double hingeDeflection = 0;         // m, Z
    std::vector<double> moments;        // tm: each element's bending moments at its ends
    std::string refusal;
};

std::optional<Answers> analyse(double bearing, const Point& origin, Hinged hinged, double step)
{
    EnglishModel model(FreshFolder("hinged_beam_far_out") + "/G");
    auto& [s, m] = model;
    const Placement p{origin, bearing, step};
    std::vector<std::int32_t> joints;
    for (int k = 0; k <= Elements; ++k) {
        const int support = k == Pin ? 2 : (k == Roller || k == FarRoller) ? 3 : 0;
        joints.push_back(joint(m, p.At(k * Length / Elements, 0), support));
    }
    for (int k = 0; k < Elements; ++k)
        m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], testing::Ipe300, 0,
                 hinged == Hinged::BothMembers && k == Hinge ? 1 : 0, k + 1 == Hinge ? 1 : 0);
    for (int k = 1; k < Elements; ++k)
        if (k != Roller)
            m.JointLoad(joints[static_cast<std::size_t>(k)], 1, 0, 0, float(Load));
    AnalysisRun run(s);
    Answers answers;
    if (!run.Run()) {
        answers.refusal = run.report.lines.empty() ? "(no line)" : run.report.lines.front();
        return answers;
    }
    const int supports[3] = {Pin, Roller, FarRoller};
    for (int k = 0; k < 3; ++k)
        answers.reactions[static_cast<std::size_t>(k)] = -1e20 * run.Displacement(joints[static_cast<std::size_t>(supports[k])], 1)[3];
    answers.hingeDeflection = run.Displacement(joints[Hinge], 1)[3];
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const MemberForceRecord r = run.Forces(e, 1);
        answers.moments.push_back(std::hypot(r[Mxi], r[Myi]));
        answers.moments.push_back(std::hypot(r[Mxj], r[Myj]));
    }
    return answers;
}

struct Site {
    const char* name;
    double distance;  // m
    double angle;     // degrees in plan, from X
};

const Site Sites[] = {
    {"5km_alongX", 5000, 0},    {"10km_alongY", 10000, 90},  {"15km_alongX", 15000, 0},   {"15km_alongY", 15000, 90},
    {"15km_at30", 15000, 30},   {"19km_alongX", 19000, 0},   {"19km_alongY", 19000, 90},  {"19km_at30", 19000, 30},
    {"19km_at135", 19000, 135},
};

const double Bearings[] = {0.02, 0.05, 0.1, 89.9, 89.95, 179.95, 270.05};

TEST(HingedBeamAtTheOrigin, CarriesItsLoadsAsStaticsSays)
{
    for (const Hinged hinged : {Hinged::OneMember, Hinged::BothMembers})
        for (const double bearing : Bearings) {
            SCOPED_TRACE(::testing::Message() << "bearing " << bearing << "°, hinge on " << (hinged == Hinged::OneMember ? "one" : "both"));
            const std::optional<Answers> at = analyse(bearing, {0, 0, 0}, hinged, 0);
            ASSERT_TRUE(at && at->refusal.empty()) << at->refusal;
            EXPECT_NEAR(at->reactions[0], -0.5, 1e-4);
            EXPECT_NEAR(at->reactions[1], 8.0, 1e-4);
            EXPECT_NEAR(at->reactions[2], 2.5, 1e-4);
        }
}

// Out to 19 km, typed as worked out (single precision) or to the millimetre, it runs and gives what it gives
// at the origin to 0.1 % (of the loads for the reactions, of the largest moment for the moments): the
// stored coordinates move its joints by up to 1 mm along its 2.17 m elements.
using FarOutCase = std::tuple<Hinged, double, double>;  // the hinge's typing, the step typed to (m), the bearing (°)

class HingedBeamFarOut : public ::testing::TestWithParam<FarOutCase> {};

TEST_P(HingedBeamFarOut, RunsAsAtTheOrigin)
{
    const auto [hinged, step, bearing] = GetParam();
    const double loads = 10 * Load;
    const std::optional<Answers> origin = analyse(bearing, {0, 0, 0}, hinged, step);
    ASSERT_TRUE(origin && origin->refusal.empty()) << origin->refusal;
    const double largestMoment = *std::max_element(origin->moments.begin(), origin->moments.end());
    for (const Site& site : Sites) {
        SCOPED_TRACE(site.name);
        const double a = site.angle * Degree;
        const std::optional<Answers> far = analyse(bearing, {site.distance * std::cos(a), site.distance * std::sin(a), 0}, hinged, step);
        if (!far->refusal.empty()) {
            ADD_FAILURE() << "refused: " << far->refusal;
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(far->reactions[k], origin->reactions[k], 1e-3 * loads) << "support " << k;
        EXPECT_NEAR(far->hingeDeflection, origin->hingeDeflection, 1e-3 * std::fabs(origin->hingeDeflection));
        ASSERT_EQ(far->moments.size(), origin->moments.size());
        for (std::size_t k = 0; k < far->moments.size(); ++k)
            EXPECT_NEAR(far->moments[k], origin->moments[k], 1e-3 * largestMoment) << "element end " << k;
    }
}

std::string nameOf(const ::testing::TestParamInfo<FarOutCase>& info)
{
    const auto [hinged, step, bearing] = info.param;
    std::string name = std::string(hinged == Hinged::OneMember ? "HingeOnOneMember" : "HingeOnBothMembers") +
                       (step > 0 ? "_ToTheMillimetre" : "_AsWorkedOut") + "_Bearing" + std::to_string(int(std::lround(bearing * 100)));
    return name;
}

INSTANTIATE_TEST_SUITE_P(Bearings, HingedBeamFarOut,
                         ::testing::Combine(::testing::Values(Hinged::OneMember, Hinged::BothMembers), ::testing::Values(0.0, 0.001),
                                            ::testing::ValuesIn(Bearings)),
                         nameOf);

}  // namespace
}  // namespace kiv3d
