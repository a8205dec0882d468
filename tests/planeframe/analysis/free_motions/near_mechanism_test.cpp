// Structures typed within the typing precision t of a mechanism: a three-hinged arch or a frame whose
// three hinges line up, their middle hinge at most 2t off the line of the other two, so that moving each
// joint by t makes them a mechanism. Their forces would grow as one over the rise typed (H = M / f), so
// the run is refused, naming joint and direction; the same structures with a rise of 2.5 mm, 5 mm, 50 mm
// or 1 m run with the forces of statics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr int Pin = 2, Hinge = 1;
// The load down at the crown hinge: 0.4 t per metre of rise (of 1 mm where flatter), a thrust of about
// 1 t, so that the arch of 5 mm rise moves its crown some 0.24 m, within what a linear analysis holds
// (a thrust of 5000 t would shorten its halves by more than their rise).
double Load(double f) { return 0.4 * std::max(f, 0.001); }

// The frame's members bend under the thrust's moments: sections of 1 m² and 1e7 cm⁴ keep the turns
// that the flat geometry magnifies within a linear analysis.
constexpr struct {
    double area, ix;
} Stiff{1e4, 1e7};

// A structure of rise f (m) with P down at its crown hinge; `check` compares a run's forces with statics.
struct Shape {
    const char* name;
    std::function<int(PlaneFrameBuilder&, double, double, double)> build;  // from (x0, y0); returns the crown joint
    std::function<void(const PlaneFrameBuilder&, double, double)> check;  // rise, y0
};

// A height as stored, y0 + v in single precision, less y0.
double Stored(double y0, double v) { return double(static_cast<float>(y0 + v)) - double(static_cast<float>(y0)); }

// The rise e of the upper pin that puts the hinge at (5, 4) f from the line of the pins (0, 0) and
// (10, 8 + e): f = 5e/|AE| with |AE| = √(10² + 8²) to first order.
double OfThePin(double f) { return f * std::sqrt(164.0) / 5; }

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"three-hinged arch of two members, 10 m span",
         [](PlaneFrameBuilder& b, double f, double x0, double y0) {
             const int a = b.joint(x0 + 0, y0 + 0, Pin), c = b.joint(x0 + 5, y0 + f), e = b.joint(x0 + 10, y0 + 0, Pin);
             b.member(a, c, 0, Hinge);
             b.member(c, e, Hinge, 0);
             return c;
         },
         [](const PlaneFrameBuilder& b, double f, double y0) {
             const double P = Load(f);
             // Each half is a strut from its pin to the crown: H = (P/2)·5/f, N = √(H² + (P/2)²).
             const double H = P / 2 * 5 / Stored(y0, f), N = std::hypot(H, P / 2);
             for (const int e : {1, 2}) {
                 EXPECT_NEAR(b.element(e).NormalI[1], -N, 1e-4 * N) << e;
                 EXPECT_NEAR(b.element(e).MomentI[1], 0, 1e-6 * N);
             }
         }},
        {"three-hinged arch of four members on a parabola, 10 m span",
         [](PlaneFrameBuilder& b, double f, double x0, double y0) {
             const int a = b.joint(x0 + 0, y0 + 0, Pin), q = b.joint(x0 + 2.5, y0 + 0.75 * f), c = b.joint(x0 + 5, y0 + f);
             const int r = b.joint(x0 + 7.5, y0 + 0.75 * f), e = b.joint(x0 + 10, y0 + 0, Pin);
             b.member(a, q);
             b.member(q, c, 0, Hinge);
             b.member(c, r, Hinge, 0);
             b.member(r, e);
             return c;
         },
         [](const PlaneFrameBuilder& b, double f, double y0) {
             const double P = Load(f);
             // Each half is a body loaded at its pin and the crown only: the thrust H = (P/2)·5/f acts
             // along the chord, so the moment at the quarter joint is H times its distance from the
             // chord, and the members near the crown carry the thrust along their slope.
             const double H = P / 2 * 5 / Stored(y0, f);
             const double chord = Stored(y0, f) / 5, offset = (Stored(y0, 0.75 * f) - 2.5 * chord) / std::hypot(1, chord);
             const double Nchord = std::hypot(H, P / 2);
             EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), Nchord * std::fabs(offset), 1e-3 * Nchord * std::fabs(offset) + 1e-6 * H);
             EXPECT_NEAR(std::fabs(b.element(2).MomentI[1]), Nchord * std::fabs(offset), 1e-3 * Nchord * std::fabs(offset) + 1e-6 * H);
             EXPECT_NEAR(b.element(2).MomentJ[1], 0, 1e-6 * H);
             // At the crown each half meets the other with H along X and P/2 across.
             const double dx = 2.5, dy = Stored(y0, f) - Stored(y0, 0.75 * f), l = std::hypot(dx, dy);
             EXPECT_NEAR(b.element(2).NormalJ[1], -(H * dx + P / 2 * dy) / l, 1e-4 * H);
         }},
        {"a frame whose three hinges line up: pins at (0, 0) and (10, 8 + e), a hinge at (5, 4), f from their line",
         [](PlaneFrameBuilder& b, double f, double x0, double y0) {
             const int a = b.joint(x0 + 0, y0 + 0, Pin), bb = b.joint(x0 + 0, y0 + 4), c = b.joint(x0 + 5, y0 + 4), d = b.joint(x0 + 10, y0 + 4),
                       e = b.joint(x0 + 10, y0 + 8 + OfThePin(f), Pin);
             b.member(a, bb, 0, 0, Stiff.area, Stiff.ix);
             b.member(bb, c, 0, Hinge, Stiff.area, Stiff.ix);
             b.member(c, d, Hinge, 0, Stiff.area, Stiff.ix);
             b.member(d, e, 0, 0, Stiff.area, Stiff.ix);
             return c;
         },
         [](const PlaneFrameBuilder& b, double f, double y0) {
             const double P = Load(f);
             // Each part is a body loaded at its pin and at the hinge: its force acts along the line
             // from its pin to the hinge. Balance at the hinge gives the horizontal part H = 5P/f, so the
             // column from (0, 0) carries 4H/5 along it and a moment 4H at its top.
             const double H = 5 * P / (Stored(y0, 8 + OfThePin(f)) - 8);
             EXPECT_NEAR(std::fabs(b.element(1).NormalI[1]), 0.8 * H, 1e-4 * H);
             EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), 4 * H, 1e-4 * 4 * H);
         }},
    };
    return shapes;
}

struct Rise {
    const char* name;
    double f;
    bool runs;
};

TEST(WithinTypingPrecisionOfAMechanism, FlatHingedStructuresAreRefusedAndClearlyRisenOnesCarryTheirThrust)
{
    const Rise rises[] = {
        {"in line", 0, false}, {"0.3 mm", 0.0003, false}, {"0.5 mm", 0.0005, false}, {"1 mm", 0.001, false},
        {"1.5 mm", 0.0015, false}, {"1.9 mm", 0.0019, false}, {"2.5 mm", 0.0025, true}, {"5 mm", 0.005, true},
        {"50 mm", 0.05, true}, {"1 m", 1, true},
    };
    // The precision quoted: 1 mm, plus what single precision leaves of a joint that far from the origin,
    // 2⁻²⁴ of its distance (2e-5 m at 378 m, 3e-5 m at 490 m).
    struct Site {
        double x0, y0;
        const char* precision;
    };
    for (const Site site : {Site{0, 0, "(1 mm)"}, Site{312.5, 187.25, "(1.02 mm)"}, Site{-480.5, -96.75, "(1.03 mm)"}}) {
        for (const Shape& shape : Shapes()) {
            for (const Rise& rise : rises) {
                SCOPED_TRACE(::testing::Message() << shape.name << ", rise " << rise.name << ", from " << site.x0 << ", " << site.y0);
                PlaneFrameBuilder b;
                const int crown = shape.build(b, rise.f, site.x0, site.y0);
                const double P = Load(rise.f);
                b.jointLoad(crown, 1, 0, 0, P);
                const PlaneOutcome outcome = b.run();
                if (rise.runs) {
                    ASSERT_TRUE(outcome.ok) << outcome.message;
                    shape.check(b, rise.f, site.y0);
                    continue;
                }
                ASSERT_FALSE(outcome.ok) << "a thrust of " << P * 2.5 / std::max(rise.f, 1e-9) << " t from a rise below the typing precision";
                EXPECT_EQ(b.s.AnalysisElementCount, 0);
                if (rise.f == 0) {
                    EXPECT_NE(outcome.message.find("a mechanism"), std::string::npos) << outcome.message;
                    continue;
                }
                EXPECT_NE(outcome.message.find(std::string("within typing precision ") + site.precision + " of a mechanism"), std::string::npos)
                    << outcome.message;
                EXPECT_NE(outcome.message.find("joint " + std::to_string(crown) + " along Y"), std::string::npos) << outcome.message;
                b.s.LanguageFlag = 0;
                const std::string turkish = b.run().message;
                EXPECT_NE(turkish.find("yazim hassasiyeti"), std::string::npos) << turkish;
                EXPECT_NE(turkish.find(std::to_string(crown) + " nolu dugumu Y yonunde"), std::string::npos) << turkish;
            }
        }
    }
}

}  // namespace
}  // namespace kiv1
