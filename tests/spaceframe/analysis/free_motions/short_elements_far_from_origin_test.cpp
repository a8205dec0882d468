// A straight beam of short elements (10 of 0.1 m, 100 of 0.2 m, 50 of 0.5 m) on a pin at one end and rollers
// (vertical only) at the far end, or at its middle and far end, with a load down at every free joint, at every
// bearing in plan by 15°, from the origin, from (600, 800) and from (3000, −4000). Typed as worked out,
// its joints as stored stand off its line by what single precision leaves there (0.03 mm 1 km out, 0.2 mm
// 5 km out); the 0.5 m elements typed to the millimetre stand up to 0.7 mm more off it, within their
// tolerance of 1 mm. Either way it is the straight beam meant: it runs, and its reactions and bending moments
// are those of statics on its spans as stored, as along X at the origin. (Elements of 0.1 m typed to the
// millimetre would stand 0.7 mm off a line where their tolerance is 0.2 mm: a zigzag meant, not this beam.)

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace kiv3d {
namespace {

struct Beam {
    const char* name;
    int elements;   // even: a middle roller stands at a joint
    double length;  // m, of an element
    double step;    // m: coordinates typed to it; 0 as worked out (in single precision)
};

const Beam Beams[] = {
    {"TenOfATenthAsWorkedOut", 10, 0.1, 0},
    {"HundredOfAFifthAsWorkedOut", 100, 0.2, 0},
    {"FiftyOfAHalfAsWorkedOut", 50, 0.5, 0},
    {"FiftyOfAHalfToTheMillimetre", 50, 0.5, 0.001},
};

struct Site {
    const char* name;
    double x, y;  // the pin in plan
};

const Site Sites[] = {
    {"AtTheOrigin", 0, 0},
    {"OneKilometreOut", 600, 800},
    {"FiveKilometresOut", 3000, -4000},
};

constexpr double P = 0.2;  // t, down at every joint no support holds

// A beam on a pin at 0 and rollers at `supports` (m along it, ascending), under loads P down at `loads`:
// with one span by statics, with two by the three-moment equation, whose middle support moment is
// −[Σ₁ P·a(L₁² − a²)/L₁ + Σ₂ P·b(L₂² − b²)/L₂] / (2(L₁ + L₂)), a and b measured from the end supports.
struct BeamByHand {
    std::vector<double> supports, loads;

    double middleMoment() const
    {
        if (supports.size() < 2)
            return 0;
        const double L1 = supports[0], L2 = supports[1] - supports[0];
        double sum = 0;
        for (const double x : loads)
            sum += x < L1 ? x * (L1 * L1 - x * x) / L1 : (supports[1] - x) * (L2 * L2 - (supports[1] - x) * (supports[1] - x)) / L2;
        return -P * sum / (2 * (L1 + L2));
    }
    // The reactions up, from the pin on.
    std::vector<double> reactions() const
    {
        const double M = middleMoment(), L1 = supports[0];
        double first = 0, last = 0, all = 0;
        const double end = supports.back(), L2 = supports.size() > 1 ? end - L1 : 0;
        for (const double x : loads) {
            all += P;
            if (supports.size() < 2) {
                first += P * (end - x) / end;
                last += P * x / end;
                continue;
            }
            if (x < L1) {
                first += P * (L1 - x) / L1;
            } else {
                last += P * (x - L1) / L2;
            }
        }
        if (supports.size() < 2)
            return {first, last};
        first += M / L1;
        last += M / L2;
        return {first, all - first - last, last};
    }
    // The bending moment (sagging positive) at s from the pin.
    double moment(double s) const
    {
        const std::vector<double> R = reactions();
        double M = R[0] * s;
        if (supports.size() > 1 && s > supports[0])
            M += R[1] * (s - supports[0]);
        for (const double x : loads)
            if (x < s)
                M -= P * (s - x);
        return M;
    }
};

using BeamCase = std::tuple<int, int, int>;  // beam, spans, site

class ShortElementBeam : public ::testing::TestWithParam<BeamCase> {};

TEST_P(ShortElementBeam, RunsAtEveryBearingWithTheReactionsAndMomentsOfStaticsOnItsSpansAsStored)
{
    const auto [beamIndex, spans, siteIndex] = GetParam();
    const Beam& beam = Beams[beamIndex];
    const Site& site = Sites[siteIndex];
    const int middle = beam.elements / 2;
    auto supportAt = [&](int k) { return k == 0 ? 2 : (k == beam.elements || (spans == 2 && k == middle)) ? 3 : 0; };
    int refused = 0;
    for (int bearing = 0; bearing < 360; bearing += 15) {
        SCOPED_TRACE(::testing::Message() << "bearing " << bearing << "°");
        const double b = bearing * Degree;
        const Placement p{{site.x, site.y, 1.2}, double(bearing), beam.step};
        EnglishModel model(FreshFolder("short_element_beam") + "/B" + std::to_string(bearing));
        auto& [s, m] = model;
        std::vector<std::int32_t> joints;
        for (int k = 0; k <= beam.elements; ++k)
            joints.push_back(joint(m, p.At(k * beam.length, 0), supportAt(k)));
        for (int k = 0; k < beam.elements; ++k)
            m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], testing::Ipe300);
        for (int k = 0; k <= beam.elements; ++k)
            if (supportAt(k) == 0)
                m.JointLoad(joints[static_cast<std::size_t>(k)], 1, 0, 0, float(P));
        AnalysisRun run(s);
        if (!run.Run()) {
            ++refused;
            ADD_FAILURE() << "refused: " << run.report.lines.front();
            continue;
        }
        // Each joint along the bearing as stored, from the pin.
        auto along = [&](int k) {
            const JointRecord& r = s.JointTable[static_cast<std::size_t>(joints[static_cast<std::size_t>(k)])];
            const JointRecord& pin = s.JointTable[static_cast<std::size_t>(joints.front())];
            return (double(r.X) - double(pin.X)) * std::cos(b) + (double(r.Y) - double(pin.Y)) * std::sin(b);
        };
        BeamByHand hand;
        for (int k = 1; k <= beam.elements; ++k)
            (supportAt(k) == 0 ? hand.loads : hand.supports).push_back(along(k));
        const std::vector<double> reactions = hand.reactions();
        const double all = P * double(hand.loads.size());
        double largest = 0;
        for (int k = 0; k <= beam.elements; ++k)
            largest = std::max(largest, std::fabs(hand.moment(along(k))));
        std::size_t support = 0;
        for (int k = 0; k <= beam.elements; ++k) {
            if (supportAt(k) == 0)
                continue;
            EXPECT_NEAR(-1e20 * run.Displacement(joints[static_cast<std::size_t>(k)], 1)[3], reactions[support++], 1e-3 * all)
                << "joint " << joints[static_cast<std::size_t>(k)];
        }
        // The bending moment at each joint, at the start of the element that begins there.
        for (int k = 0; k < beam.elements; ++k) {
            const MemberForceRecord f = run.Forces(run.ElementOf(k + 1, joints[static_cast<std::size_t>(k)]), 1);
            EXPECT_NEAR(std::hypot(f[Mxi], f[Myi]), std::fabs(hand.moment(along(k))), 1e-3 * largest)
                << "joint " << joints[static_cast<std::size_t>(k)];
        }
    }
    EXPECT_EQ(refused, 0) << "of 24 bearings";
}

std::string nameOf(const ::testing::TestParamInfo<BeamCase>& info)
{
    return std::string(Beams[std::get<0>(info.param)].name) + (std::get<1>(info.param) == 1 ? "_OneSpan_" : "_TwoSpans_") +
           Sites[std::get<2>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(BeamsSpansAndSites, ShortElementBeam,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Values(1, 2), ::testing::Range(0, 3)), nameOf);

}  // namespace
}  // namespace kiv3d
