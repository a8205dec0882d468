// Supported plane frames typed in site coordinates from 5 to 20 km out, to the millimetre, at random slopes
// and spans: each gives the end forces of the same frame typed exactly at the origin, to 0.5 % of the
// largest. Out there single precision holds a coordinate only to 0.5-2 mm, so each member's length and
// slope are off by up to that much over a few metres; the forces of these frames follow their geometry
// no more steeply than that.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// Maps a frame's local coordinates to site coordinates. X and Y rotate (along, up) by slope about
// (x0, y0); Xh and Yh only shift, so columns stay vertical and beams level at any slope. When step
// > 0 the result is rounded to a multiple of step: with step 1e-3, 5000.12345 becomes
// nearbyint(5000123.45)·1e-3 = 5000.123. With step 0 the coordinate is left exact.
struct Place {
    double x0 = 0, y0 = 0, slope = 0, step = 0;
    double X(double along, double up) const
    {
        const double v = x0 + along * std::cos(slope) - up * std::sin(slope);
        return step > 0 ? std::nearbyint(v / step) * step : v;
    }
    double Y(double along, double up) const
    {
        const double v = y0 + along * std::sin(slope) + up * std::cos(slope);
        return step > 0 ? std::nearbyint(v / step) * step : v;
    }
    double Xh(double x, double) const { double v = x0 + x; return step > 0 ? std::nearbyint(v / step) * step : v; }
    double Yh(double, double y) const { double v = y0 + y; return step > 0 ? std::nearbyint(v / step) * step : v; }
};

// Pairs a label for the trace message with a builder that adds one frame's joints, members and
// loads at the given place and size.
struct Family {
    const char* name;
    std::function<void(PlaneFrameBuilder&, const Place&, double size)> build;
};

const std::vector<Family>& Families()
{
    // Built once on the first call and shared by every iteration of the test loop.
    static const std::vector<Family> f = {
        {"sloping continuous beam pin+rollers, load per plan",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             // Three members of length L run along the sloped line. The first joint takes code 2
             // and each later joint code 3, and the same load type is put on all three members.
             int prev = b.joint(p.X(0, 0), p.Y(0, 0), 2);
             const int t = b.loadType(1, 1.5);
             for (int k = 1; k <= 3; ++k) {
                 const int j = b.joint(p.X(k * L, 0), p.Y(k * L, 0), 3);
                 const int m = b.member(prev, j);
                 b.memberLoad(m, 1, t);
                 prev = j;
             }
         }},
        {"sloping Gerber beam pin + rollers",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             const int a = b.joint(p.X(0, 0), p.Y(0, 0), 2), c = b.joint(p.X(L, 0), p.Y(L, 0), 3);
             const int h = b.joint(p.X(1.3 * L, 0), p.Y(1.3 * L, 0)), d = b.joint(p.X(2 * L, 0), p.Y(2 * L, 0), 3);
             // One load type is shared by all three members. Its extra entry of 2.0 is placed at
             // 0.1·L.
             const int t = b.loadType(0, 1.0, {{2.0, 0.1 * L}});
             // End code 1 at h on the middle member puts a hinge at 1.3·L, inside the second span.
             const int m1 = b.member(a, c), m2 = b.member(c, h, 0, 1), m3 = b.member(h, d);
             for (int m : {m1, m2, m3}) b.memberLoad(m, 1, t);
         }},
        {"portal on pins, horizontal and vertical",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             // Uses Xh/Yh, so the slope is ignored and only the site offset and the millimetre
             // rounding differ between the two runs.
             const int a = b.joint(p.Xh(0, 0), p.Yh(0, 0), 2), c = b.joint(p.Xh(0, 4.2), p.Yh(0, 4.2));
             const int d = b.joint(p.Xh(L, 4.2), p.Yh(L, 4.2)), e = b.joint(p.Xh(L, 0), p.Yh(L, 0), 2);
             b.member(a, c);
             const int beam = b.member(c, d);
             b.member(d, e);
             b.memberLoad(beam, 1, b.loadType(0, 2.0));
             b.jointLoad(c, 1, 0, 1.5, 0);
         }},
        {"gable frame on pins with three hinges",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             const int a = b.joint(p.Xh(0, 0), p.Yh(0, 0), 2), c = b.joint(p.Xh(0, 4), p.Yh(0, 4));
             const int r = b.joint(p.Xh(L / 2, 4 + 0.15 * L), p.Yh(L / 2, 4 + 0.15 * L));
             const int d = b.joint(p.Xh(L, 4), p.Yh(L, 4)), e = b.joint(p.Xh(L, 0), p.Yh(L, 0), 2);
             b.member(a, c);
             const int r1 = b.member(c, r, 0, 1), r2 = b.member(r, d, 1, 0);
             b.member(d, e);
             const int t = b.loadType(1, 1.2);
             b.memberLoad(r1, 1, t);
             b.memberLoad(r2, 1, t);
             b.jointLoad(c, 1, 0, 0.8, 0);
         }},
        {"level foundation beam without supports carrying two columns",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             const int a = b.joint(p.Xh(0, 0), p.Yh(0, 0)), m = b.joint(p.Xh(L / 3, 0), p.Yh(L / 3, 0));
             const int n = b.joint(p.Xh(2 * L / 3, 0), p.Yh(2 * L / 3, 0)), e = b.joint(p.Xh(L, 0), p.Yh(L, 0));
             // Each of these three segments passes the extra section arguments (5000, 1e6, 1.0).
             // None of the frame's joints carries a support code.
             b.member(a, m, 0, 0, 5000, 1e6, 1.0);
             b.member(m, n, 0, 0, 5000, 1e6, 1.0);
             b.member(n, e, 0, 0, 5000, 1e6, 1.0);
             const int c1 = b.joint(p.Xh(L / 3, 3), p.Yh(L / 3, 3));
             const int c2 = b.joint(p.Xh(2 * L / 3, 3), p.Yh(2 * L / 3, 3));
             b.member(m, c1);
             b.member(n, c2);
             b.jointLoad(c1, 1, 0, 0, 20);
             b.jointLoad(c2, 1, 0, 0, 30);
         }},
        {"pin-jointed truss (Warren) on pin and roller",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             // Five bottom joints (code 2 at the first, 3 at the last) and four top joints h above
             // the midpoints. Every member is built with end codes 1 at both ends: four bottom
             // chords, eight diagonals and three top chords, 15 in all.
             const double h = 1.5;
             std::vector<int> bottom, top;
             for (int k = 0; k <= 4; ++k)
                 bottom.push_back(b.joint(p.X(k * L / 4, 0), p.Y(k * L / 4, 0), k == 0 ? 2 : k == 4 ? 3 : 0));
             for (int k = 0; k < 4; ++k)
                 top.push_back(b.joint(p.X((k + 0.5) * L / 4, h), p.Y((k + 0.5) * L / 4, h)));
             for (int k = 0; k < 4; ++k) {
                 b.member(bottom[k], bottom[k + 1], 1, 1);
                 b.member(bottom[k], top[k], 1, 1);
                 b.member(top[k], bottom[k + 1], 1, 1);
                 if (k < 3) b.member(top[k], top[k + 1], 1, 1);
             }
             for (int k = 1; k < 4; ++k) b.jointLoad(bottom[k], 1, 0, 0, 3);
         }},
        {"cantilever fixed, sloped, tip load",
         [](PlaneFrameBuilder& b, const Place& p, double L) {
             // Code 1 at the first joint only. The tip joint takes a moment and forces in both
             // directions.
             const int a = b.joint(p.X(0, 0), p.Y(0, 0), 1), m = b.joint(p.X(L / 2, 0), p.Y(L / 2, 0)), e = b.joint(p.X(L, 0), p.Y(L, 0));
             b.member(a, m);
             b.member(m, e);
             b.jointLoad(e, 1, 0.5, 0.3, 2);
         }},
    };
    return f;
}

// Six end values per analysis element, flattened in element order. Index i therefore names the
// same quantity in both runs only when their element counts match, which the test asserts.
struct Answers {
    std::vector<double> v;
};

Answers answersOf(const PlaneFrameBuilder& b)
{
    Answers a;
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
        const auto& r = b.element(e);
        for (double x : {r.MomentI[1], r.ShearI[1], r.NormalI[1], r.MomentJ[1], r.ShearJ[1], r.NormalJ[1]}) a.v.push_back(x);
    }
    return a;
}

// Builds the family's frame of size L at the place into `b` and runs it; false, with a failure naming
// `which` frame and the refusal, when the run does not stand.
bool BuildAndRun(PlaneFrameBuilder& b, const Family& family, const Place& place, double L, const char* which)
{
    // The frame must be fully built before run is called. A failed run is reported but still
    // returns to the caller.
    family.build(b, place, L);
    const PlaneOutcome outcome = b.run();
    if (!outcome.ok) ADD_FAILURE() << which << ": " << outcome.message;
    return outcome.ok;
}

TEST(FramesInSiteCoordinates, GiveTheEndForcesTheyGiveAtTheOrigin)
{
    // A fixed seed keeps the twelve sampled cases the same on every run.
    std::mt19937 random(20261215);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int k = 0; k < 12; ++k) {
        // Span rounded to the centimetre, 3 to 12 m. The slope is rounded to 0.1° and then
        // converted to radians: a draw of 17.237 gives 17.2°, about 0.3002 rad.
        const double L = std::nearbyint(uniform(3, 12) * 100) / 100;
        const double slope = std::nearbyint(uniform(-35, 35) * 10) / 10 * 0.017453292519943295;
        // Cases 0–3 lie within 5 km, 4–7 within 12 km, and 8–11 within 20 km.
        const double reach = k < 4 ? 5000 : k < 8 ? 12000 : 20000;
        Place exact{0, 0, slope, 0};
        // The far origin is rounded to the millimetre, and step 1e-3 rounds every joint placed
        // from it as well.
        Place far{std::nearbyint(uniform(-reach, reach) * 1000) / 1000, std::nearbyint(uniform(-reach, reach) * 1000) / 1000, slope, 1e-3};
        for (const Family& family : Families()) {
            // Divides by the degree-to-radian factor to report the slope in degrees.
            SCOPED_TRACE(::testing::Message() << family.name << " L " << L << " slope " << slope / 0.0174533 << " at " << far.x0 << ", " << far.y0);
            PlaneFrameBuilder ref, b;
            // The short-circuit skips the far run when the reference fails. Either failure has
            // already been recorded, so the comparison is simply skipped.
            if (!BuildAndRun(ref, family, exact, L, "reference") || !BuildAndRun(b, family, far, L, "far")) continue;
            const Answers a0 = answersOf(ref), a1 = answersOf(b);
            ASSERT_EQ(a0.v.size(), a1.v.size());
            double largest = 0, worst = 0;
            std::size_t at = 0;
            // The scale comes from the reference run only. If its largest value is 12.0, the
            // allowed difference is 0.06.
            for (std::size_t i = 0; i < a0.v.size(); ++i) largest = std::max(largest, std::fabs(a0.v[i]));
            for (std::size_t i = 0; i < a0.v.size(); ++i)
                if (std::fabs(a0.v[i] - a1.v[i]) > worst) { worst = std::fabs(a0.v[i] - a1.v[i]); at = i; }
            EXPECT_LT(worst, 5e-3 * largest) << "value " << at << ": " << a0.v[at] << " vs " << a1.v[at];
        }
    }
}

}  // namespace
}  // namespace kiv1
