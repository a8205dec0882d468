// A foundation beam of two 5 m members without supports, its outer ends free (end code 3) or rigid (0): level
// with its middle joint 0.4 mm high, straight on a 3:4 slope away from the origin (exactly, or as typed to the
// millimetre and stored in single precision), or kinked 1.5 mm
// or 2 mm (its middle joint off the line of its ends). Within the typing precision (1 mm; a kink up to 2 mm,
// whose best line passes 1 mm from each joint) each is the straight beam meant, which slides freely along its
// line: a load square to the line at the middle joint does no work along the slide, so the beam runs, at rest
// along its line, with the settlement and bending of the closed forms. A stiff beam (1e14 cm⁴) settles as a
// rigid block on its bed: P/(kL) everywhere under a force P, a turn of 12M/(kL³) under a moment M. A flexible
// one (1e5 cm⁴, λL = 5.87) as Hetényi's finite beam with free ends under a central load:
//   w(middle) = Pλ/(2k)·(2 + cosh λL + cos λL)/(sinh λL + sin λL),
//   w(end)    = 2Pλ/k·cosh(λL/2)·cos(λL/2)/(sinh λL + sin λL),
//   M(middle) = P/(4λ)·(cosh λL − cos λL)/(sinh λL + sin λL).
// With rigid ends these beams run today; with free ends they must run alike.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, k = Ko * Width, L = 10;  // t/m³, m, t/m², m
constexpr double P = 10, M = 3;                                   // t, t·m

struct Shape {
    const char* name;
    std::array<std::array<double, 2>, 3> joints;  // X, Y as typed
    std::array<double, 2> across;                 // unit, into the bed, in the displacements' frame (x, y down)
};

const Shape Shapes[] = {
    {"LevelWithItsMiddleJointPointFourMillimetresHigh", {{{0, 0}, {5, 0.0004}, {10, 0}}}, {0, 1}},
    {"ExactlyStraightOnAThreeToFourSlope", {{{312.5, 187.25}, {316.5, 190.25}, {320.5, 193.25}}}, {0.6, 0.8}},
    // Straight as typed, to the millimetre; as stored in single precision 3e-6 m off a line.
    {"StraightOnAThreeToFourSlopeTypedToTheMillimetre", {{{123.456, 78.9}, {127.456, 81.9}, {131.456, 84.9}}}, {0.6, 0.8}},
    {"KinkedOnePointFiveMillimetres", {{{0, 0}, {5, 0.0015}, {10, 0}}}, {0, 1}},
    {"KinkedTwoMillimetres", {{{0, 0}, {5, 0.002}, {10, 0}}}, {0, 1}},
};

enum class Beam { Rigid, Flexible };
enum class Load { ForceAcross, Moment };

struct Built {
    int first, middle, last;
};

Built Build(PlaneFrameBuilder& b, const Shape& shape, bool freeEnds, Beam beam)
{
    b.s.SubgradeModulus = Ko;
    Built built{b.joint(shape.joints[0][0], shape.joints[0][1]), b.joint(shape.joints[1][0], shape.joints[1][1]),
                b.joint(shape.joints[2][0], shape.joints[2][1])};
    const double ix = beam == Beam::Rigid ? 1e14 : 1e5;
    const int end = freeEnds ? 3 : 0;
    b.member(built.first, built.middle, end, 0, 100, ix, Width);
    b.member(built.middle, built.last, 0, end, 100, ix, Width);
    return built;
}

double Across(const PlaneFrameBuilder& b, const Shape& shape, int joint)
{
    const JointDisplacement d = b.displacement(joint);
    return d.x * shape.across[0] + d.y * shape.across[1];
}

// Along the beam, square to `across`.
double Along(const PlaneFrameBuilder& b, const Shape& shape, int joint)
{
    const JointDisplacement d = b.displacement(joint);
    return d.x * shape.across[1] - d.y * shape.across[0];
}

using BeamCase = std::tuple<int, bool, Beam, Load>;  // shape, free ends, beam, load

class FreeEndedFoundationBeam : public ::testing::TestWithParam<BeamCase> {};

TEST_P(FreeEndedFoundationBeam, RunsAtRestAlongItsLineWithTheClosedForm)
{
    const auto [shapeIndex, freeEnds, beam, load] = GetParam();
    const Shape& shape = Shapes[shapeIndex];
    PlaneFrameBuilder b;
    const Built built = Build(b, shape, freeEnds, beam);
    if (load == Load::ForceAcross)
        b.jointLoad(built.middle, 1, 0, P * shape.across[0], P * shape.across[1]);
    else
        b.jointLoad(built.middle, 1, M, 0, 0);
    const PlaneOutcome outcome = b.run();
    ASSERT_TRUE(outcome.ok) << outcome.message;

    if (load == Load::Moment) {
        // The rigid block turns about its middle: the ends move across by ∓θL/2, the middle not at all.
        const double theta = 12 * M / (k * L * L * L);
        EXPECT_NEAR(std::fabs(b.displacement(built.middle).rotation), theta, 1e-3 * theta);
        EXPECT_NEAR(Across(b, shape, built.middle), 0, 1e-3 * theta * L / 2);
        EXPECT_NEAR(std::fabs(Across(b, shape, built.first)), theta * L / 2, 1e-3 * theta * L / 2);
        EXPECT_NEAR(Across(b, shape, built.first), -Across(b, shape, built.last), 1e-3 * theta * L / 2);
        for (const int j : {built.first, built.middle, built.last})
            EXPECT_NEAR(Along(b, shape, j), 0, 1e-3 * theta * L / 2) << "joint " << j << " slides";
        return;
    }
    double middle = P / (k * L), end = middle, moment = P * L / 8;
    if (beam == Beam::Flexible) {
        const double lambda = std::pow(k / (4 * b.EI(1e5)), 0.25), x = lambda * L, D = std::sinh(x) + std::sin(x);
        middle = P * lambda / (2 * k) * (2 + std::cosh(x) + std::cos(x)) / D;
        end = 2 * P * lambda / k * std::cosh(x / 2) * std::cos(x / 2) / D;
        moment = P / (4 * lambda) * (std::cosh(x) - std::cos(x)) / D;
    }
    EXPECT_NEAR(Across(b, shape, built.middle), middle, 1e-3 * middle);
    for (const int j : {built.first, built.last})
        EXPECT_NEAR(Across(b, shape, j), end, 1e-3 * middle) << "joint " << j;
    for (const int j : {built.first, built.middle, built.last})
        EXPECT_NEAR(Along(b, shape, j), 0, 1e-3 * middle) << "joint " << j << " slides";
    EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), moment, 1e-3 * moment);
    EXPECT_NEAR(std::fabs(b.element(2).MomentI[1]), moment, 1e-3 * moment);
}

std::string nameOf(const ::testing::TestParamInfo<BeamCase>& info)
{
    return std::string(Shapes[std::get<0>(info.param)].name) + (std::get<1>(info.param) ? "_FreeEnds" : "_RigidEnds") +
           (std::get<2>(info.param) == Beam::Rigid ? "_Stiff" : "_Flexible") +
           (std::get<3>(info.param) == Load::ForceAcross ? "_ForceAcross" : "_Moment");
}

INSTANTIATE_TEST_SUITE_P(ForcesAcross, FreeEndedFoundationBeam,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Bool(), ::testing::Values(Beam::Rigid, Beam::Flexible),
                                            ::testing::Values(Load::ForceAcross)),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(MomentsOnTheStiffBeam, FreeEndedFoundationBeam,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Bool(), ::testing::Values(Beam::Rigid),
                                            ::testing::Values(Load::Moment)),
                         nameOf);

}  // namespace
}  // namespace kiv1
