// Two 5 m foundation members without supports whose middle joint lies e above the line of their ends.
// Up to 2 mm every joint lies within the typing precision t (1 mm) of one line (e/2 from each), and they
// are the straight beam meant: laid on the line its ends share. A kink of more than 2t is meant, and
// analysed as typed. Only the bed through the kink holds the beam along its line then.
//
// By hand, for a rigid beam (k = 1000 t/m², members at ±θ, sin θ = e/√(25 + e²)): a rigid motion u
// along X, v up and φ counterclockwise about the middle joint moves the members across themselves by
// t₁ = −u·sinθ + v·cosθ − φ·s and t₂ = u·sinθ + v·cosθ + φ·s at s from the middle, so the bed stores
//   E = k·[5·(v·cosθ)² + 5a² + 25·a·φ + (125/3)·φ²],   a = u·sinθ.
// The slide is held by a stiffness of the order of k·L·θ², soft beside the bed's k·L. A load P down at
// the middle, or q down along the beam, does no work on a or φ: the beam sinks by P/(10k) or q/k, and
// does not slide. P down at the left end does 5P on φ: a = −2.5φ, φ = 5P/(20.833k) = 0.24·P/k, and the
// beam slides by u = −0.6·P/(k·sinθ) (20 m for 20 t at e = 3 mm): its ends sink by 1.3·P/k and rise by
// 1.1·P/k. Beyond the structure's size that is refused naming the joint, the direction and the kink.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, k = Ko * Width, Rigid = 1e14;

struct Kinked {
    int a, m, c;
    int left, right;
};

Kinked Build(PlaneFrameBuilder& b, double x0, double y0, double e)
{
    b.s.SubgradeModulus = Ko;
    Kinked beam{};
    beam.a = b.joint(x0, y0);
    beam.m = b.joint(x0 + 5, y0 + e);
    beam.c = b.joint(x0 + 10, y0);
    beam.left = b.member(beam.a, beam.m, 0, 0, 100, Rigid, Width);
    beam.right = b.member(beam.m, beam.c, 0, 0, 100, Rigid, Width);
    return beam;
}

// The kink as stored.
double Kink(const PlaneFrameBuilder& b, const Kinked& beam)
{
    return double(b.s.PlaneJointTable[beam.m].Y) - double(b.s.PlaneJointTable[beam.a].Y);
}

struct Case {
    const char* name;
    double x0, y0, e;
    bool straight;  // within the typing precision of a line: laid on it
};

const Case Cases[] = {
    {"kink 1 mm", 0, 0, 0.001, true},
    {"kink 1.6 mm", 0, 0, 0.0016, true},
    {"kink 1.95 mm", 0, 0, 0.00195, true},
    // 5 km out single precision adds 0.3 mm to the tolerance: 2.6 mm is within twice it.
    {"kink 2 mm, 5 km out", 5012.347, 3.21, 0.002, true},
    {"kink 2.2 mm", 0, 0, 0.0022, false},
    {"kink 2.5 mm", 0, 0, 0.0025, false},
    {"kink 3 mm", 0, 0, 0.003, false},
    {"kink 4 mm, 5 km out", 5012.347, 3.21, 0.004, false},
};

TEST(KinkedFoundationLine, LoadsThatDoNotDriveTheSlideRunAndSettleAsTheRigidBeam)
{
    const double q = 2, P = 10;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        {
            PlaneFrameBuilder b;
            const Kinked beam = Build(b, c.x0, c.y0, c.e);
            const int type = b.loadType(1, q);
            b.memberLoad(beam.left, 1, type);
            b.memberLoad(beam.right, 1, type);
            b.runOk();
            for (const int j : {beam.a, beam.m, beam.c}) {
                EXPECT_NEAR(b.displacement(j).y, q / k, 1e-5 * q / k) << j;
                // Sinking across members at ±θ moves the ends along X by no more than θ·q/k.
                EXPECT_NEAR(b.displacement(j).x, 0, 1e-3 * q / k) << j;
            }
            EXPECT_NEAR(b.element(1).MomentJ[1], 0, 1e-4 * q * 10 * 10 / 8);
        }
        {
            PlaneFrameBuilder b;
            const Kinked beam = Build(b, c.x0, c.y0, c.e);
            b.jointLoad(beam.m, 1, 0, 0, P);
            b.runOk();
            for (const int j : {beam.a, beam.m, beam.c}) {
                EXPECT_NEAR(b.displacement(j).y, P / (10 * k), 1e-4 * P / (10 * k)) << j;
                EXPECT_NEAR(b.displacement(j).x, 0, 1e-3 * P / (10 * k)) << j;
            }
            // The bed's q = P/10 per metre on a 5 m cantilever from the middle: P/10·5²/2 there.
            EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), P / 10 * 25 / 2, 1e-4 * P * 25 / 20);
        }
    }
}

TEST(KinkedFoundationLine, ALoadAtAnEndSlidesTheKinkedBeamAsFarAsItsKinkAllows)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const double P = 0.5;
        PlaneFrameBuilder b;
        const Kinked beam = Build(b, c.x0, c.y0, c.e);
        b.jointLoad(beam.a, 1, 0, 0, P);
        b.runOk();
        if (c.straight) {
            // The straight rigid beam: sinks by P/kL and turns by P·5/(kL³/12); no slide.
            const double sink = P / (10 * k), theta = P * 5 / (k * 1000 / 12);
            EXPECT_NEAR(b.displacement(beam.a).y, sink + 5 * theta, 1e-4 * sink);
            EXPECT_NEAR(b.displacement(beam.c).y, sink - 5 * theta, 1e-4 * sink);
            for (const int j : {beam.a, beam.m, beam.c}) EXPECT_NEAR(b.displacement(j).x, 0, 1e-9) << j;
            continue;
        }
        const double e = Kink(b, beam), sine = e / std::hypot(5, e);
        const double u = -0.6 * P / (k * sine);
        for (const int j : {beam.a, beam.m, beam.c}) EXPECT_NEAR(b.displacement(j).x, u, 1e-3 * std::fabs(u)) << j;
        EXPECT_NEAR(b.displacement(beam.a).y, 1.3 * P / k, 1e-3 * P / k);
        EXPECT_NEAR(b.displacement(beam.m).y, 0.1 * P / k, 1e-3 * P / k);
        EXPECT_NEAR(b.displacement(beam.c).y, -1.1 * P / k, 1e-3 * P / k);
    }
}

TEST(KinkedFoundationLine, ASlideBeyondTheStructuresSizeIsRefusedNamingTheKink)
{
    const double P = 20;
    for (const Case& c : Cases) {
        if (c.straight) continue;
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        const Kinked beam = Build(b, c.x0, c.y0, c.e);
        b.jointLoad(beam.a, 1, 0, 0, P);
        const PlaneOutcome outcome = b.run();
        ASSERT_FALSE(outcome.ok) << "a slide of " << 0.6 * P / (k * Kink(b, beam) / 5) << " m";
        EXPECT_EQ(b.s.AnalysisElementCount, 0) << "a refused run leaves no results";
        // The slide 0.6·P/(k·sinθ) moves every joint alike; the left end sinks besides, so it moves most.
        const double u = 0.6 * P / (k * Kink(b, beam) / std::hypot(5, Kink(b, beam)));
        const std::string moves = "Joint " + std::to_string(beam.a) + " moves ";
        ASSERT_EQ(outcome.message.rfind(moves, 0), 0u) << outcome.message;
        EXPECT_NEAR(std::stod(outcome.message.substr(moves.size())), u, 1e-3 * u) << outcome.message;
        EXPECT_NE(outcome.message.find(" along X in loading 1: nothing but the kink of its foundation line at joint " +
                                       std::to_string(beam.m) + " ("),
                  std::string::npos)
            << outcome.message;
        char off[64];
        std::snprintf(off, sizeof off, "(%.5g mm off the line of the others)", Kink(b, beam) * 1000);
        EXPECT_NE(outcome.message.find(off), std::string::npos) << outcome.message;
        EXPECT_EQ(outcome.message.find("typing precision"), std::string::npos) << outcome.message;
        b.s.LanguageFlag = 0;
        const std::string turkish = b.run().message;
        EXPECT_NE(turkish.find(std::to_string(beam.a) + " nolu dugum 1. yuklemede X yonunde"), std::string::npos) << turkish;
        EXPECT_NE(turkish.find(std::to_string(beam.m) + " nolu dugumdeki kirik"), std::string::npos) << turkish;
    }
}

// The same with a hinge in the line at the kink, or a column pinned to the beam there: the parts
// turning at the hinge do not free the slide, which the kink still holds alone. q along the beam
// settles it by q/k; P at an end slides it beyond its size and is refused naming the kink.
TEST(KinkedFoundationLine, AHingeOrAPinnedColumnAtTheKinkLeavesTheKinkHoldingTheSlide)
{
    struct Variant {
        const char* name;
        bool hinge, column;
    };
    const double q = 2, P = 20, e = 0.003;
    for (const Variant& v : {Variant{"a hinge at the kink", true, false}, Variant{"a column pinned to the beam at the kink", false, true}}) {
        for (const bool end : {false, true}) {
            SCOPED_TRACE(std::string(v.name) + (end ? ", P at an end" : ", q along the beam"));
            PlaneFrameBuilder b;
            const Kinked beam = Build(b, 0, 0, e);
            if (v.hinge) b.s.PlaneMemberTable[beam.left].HingeJ = 1;
            if (v.column) b.member(beam.m, b.joint(5, e + 3), 1, 0);
            if (end) {
                b.jointLoad(beam.a, 1, 0, 0, P);
            } else {
                const int type = b.loadType(1, q);
                b.memberLoad(beam.left, 1, type);
                b.memberLoad(beam.right, 1, type);
            }
            const PlaneOutcome outcome = b.run();
            if (!end) {
                ASSERT_TRUE(outcome.ok) << outcome.message;
                for (const int j : {beam.a, beam.m, beam.c}) EXPECT_NEAR(b.displacement(j).y, q / k, 1e-5 * q / k) << j;
                continue;
            }
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find(" along X in loading 1: nothing but the kink of its foundation line at joint " +
                                           std::to_string(beam.m) + " (3 mm off the line of the others)"),
                      std::string::npos)
                << outcome.message;
        }
    }
}

}  // namespace
}  // namespace kiv1
