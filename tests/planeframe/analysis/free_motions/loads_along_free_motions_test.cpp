// Loads that do no work along a structure's free motions but for rounding leave no trace in its results.
//
// A foundation beam without supports on a line at 33.7° (or 0.05° and 89.95°) typed to the millimetre or as
// worked out (three members of 4 m, Ko = 1000 t/m³, 1 m wide) is free to slide along its line, on which the
// run lays it. A load typed square to that bearing (its direction as the user means it) presses the beam into
// its bed and drives no slide; square to the bearing typed, it keeps a part along the line the run lays the
// beam on, up to some 1e-4 of itself,
// which the restraint holding the slide carried: the beam took that part as axial force between the load and
// the restraint. The run takes it out of the load. By hand: nothing acts along the beam's line, so it carries
// no axial force and does not stretch; its joints move along the line by nothing (at rest).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// A coordinate typed to the millimetre, or as worked out (the model keeps it in single precision).
double Typed(double v, bool toTheMillimetre) { return toTheMillimetre ? std::round(v * 1000) / 1000 : v; }

TEST(FoundationBeamPressedSquareToItsBearing, CarriesNothingAlongItsLine)
{
    const double pi = std::acos(-1.0);
    for (const double degrees : {33.7, 0.05, 89.95})
        for (const double x0 : {0.123, 19000.0})
            for (const bool toTheMillimetre : {true, false})
                for (const double P : {20.0, 200.0}) {
                    SCOPED_TRACE(::testing::Message() << degrees << "°, from x = " << x0 << " m, " << (toTheMillimetre ? "typed to 1 mm, " : "as worked out, ")
                                                      << P << " t");
                    PlaneFrameBuilder b;
                    b.s.SubgradeModulus = 1000;
                    const double angle = degrees * pi / 180, c = std::cos(angle), s = std::sin(angle);
                    std::vector<int> joints, members;
                    for (int i = 0; i <= 3; ++i)
                        joints.push_back(b.joint(Typed(x0 + 4.0 * i * c, toTheMillimetre), Typed(0.456 + 4.0 * i * s, toTheMillimetre)));
                    for (int i = 0; i < 3; ++i) members.push_back(b.member(joints[i], joints[i + 1], 0, 0, 100, 1e5, 1));
                    // Square to the bearing, into the bed (Py counts downward).
                    b.jointLoad(joints[1], 1, 0, P * s, P * c);
                    b.runOk();
                    for (const int m : members) {
                        EXPECT_LT(std::fabs(b.element(m).NormalI[1]), 1e-9 * P) << "member " << m;
                        EXPECT_LT(std::fabs(b.element(m).NormalJ[1]), 1e-9 * P) << "member " << m;
                    }
                    // Along the line the run laid the beam on (analysis axes, y downward), every joint moves by the
                    // same (no stretch) and the joints' moves add up to nothing (at rest): none moves.
                    const std::array<double, 2> &first = b.s.AnalysisJointPlaces[static_cast<std::size_t>(joints.front())],
                                                &last = b.s.AnalysisJointPlaces[static_cast<std::size_t>(joints.back())];
                    const double length = std::hypot(last[0] - first[0], last[1] - first[1]);
                    const double tx = (last[0] - first[0]) / length, ty = -(last[1] - first[1]) / length;
                    double sum = 0, settlement = 0;
                    for (const int j : joints) {
                        const JointDisplacement d = b.displacement(j);
                        sum += d.x * tx + d.y * ty;
                        settlement = std::max(settlement, std::hypot(d.x, d.y));
                    }
                    for (const int j : joints) {
                        const JointDisplacement d = b.displacement(j);
                        EXPECT_LT(std::fabs(d.x * tx + d.y * ty), 1e-9 * settlement) << "joint " << j << " moves along the line";
                    }
                    EXPECT_LT(std::fabs(sum), 1e-9 * settlement);
                    for (const PlaneRestraintReaction& r : b.s.FreeMotionReactions)
                        EXPECT_LT(std::fabs(r.Reaction[1]), 1e-12 * P) << "the restraint of the slide carries part of the load";
                }
}

}  // namespace
}  // namespace kiv1
