// A point load typed a hair from a joint of its member, in both programs, through the model files as a user
// saves them. Kiv3D stands a point load within 0.1 mm of a joint of its member on that joint (the elements'
// lengths round to 0.01 mm and single precision moves a load typed at a joint by millionths of a metre); its
// check of each structure as a whole integrates the load at its typed place, and must allow for that move
// rather than refuse the run as an internal error (it refused 10 t at 0.09 mm from an end of a 1 m beam fixed
// at both ends: "the loads as typed add up to -4.9991 tm, the reactions to 5 tm"). Kiv1 carries the load where
// it is typed. Both give the closed forms of a beam fixed at both ends to within what the move can change.
//
// By hand, a beam of span L fixed at both ends, P at a from end A and b = L - a from end B:
//   R_A = P·b²·(3a + b)/L³, R_B = P·a²·(a + 3b)/L³, M_A = P·a·b²/L², M_B = P·a²·b/L².
// Moving the load by δ (at most 0.1 mm) changes a moment by at most P·δ and a reaction by at most 1.5·P·δ/L.
//
// The beam is level, sloping 3:4 or plumb in a vertical plane; at the origin or 19 km out; Kiv3D's also at a
// skew bearing with its coordinates typed to the millimetre. Either a 1 m beam loaded near one of its ends,
// or a 2 m beam with a joint on it at its middle (the member runs through it: two elements) loaded near that
// joint on either side. The place is typed from the member's start to 0.01 µm, from the joint's place as the
// model holds it. Units: m, t, tm; cm², cm⁴.

#include "tests/platform/mechanics/through_model_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double P = 10;

struct Line {
    const char* name;
    double cos, sin;  // of the beam from end A to end B in its vertical plane
};
const Line kLines[] = {{"Level", 1, 0}, {"Sloping", 0.6, 0.8}, {"Plumb", 0, 1}};

struct Site {
    const char* name;
    double x0;
    double bearing;  // degrees in plan of the beam's vertical plane (Kiv3D)
    double step;     // m: the coordinates as typed (0: as worked out)
    bool kiv1;       // Kiv1 has its own plane: no bearing
};
const Site kSites[] = {{"AtTheOrigin", 0, 0, 0, true},
                       {"At19km", 19000, 0, 0, true},
                       {"SkewTypedToTheMillimetre", 0, 33.7, 1e-3, false},
                       {"SkewTypedToTheMillimetre19kmOut", 19000, 33.7, 1e-3, false}};

// Where the load stands: `offset` m from a joint, on one side of it.
struct Near {
    const char* name;
    bool inner;       // beside the joint in the middle of a 2 m beam; else near an end of a 1 m beam
    bool afterJoint;  // on the side of end B (from end A, or after the inner joint); else before it
};
const Near kNears[] = {{"AfterEndA", false, true},
                       {"BeforeEndB", false, false},
                       {"BeforeTheInnerJoint", true, false},
                       {"AfterTheInnerJoint", true, true}};

const double kOffsets[] = {0.05e-3, 0.08e-3, 0.09e-3, 0.099e-3, 0.1e-3, 0.101e-3, 0.15e-3, 0.5e-3, 1e-3, 5e-3};

struct Case {
    Line line;
    Site site;
    Near near;
    double offset;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Line& line : kLines)
        for (const Site& site : kSites)
            for (const Near& near : kNears)
                for (const double offset : kOffsets)
                    cases.push_back({line, site, near, offset});
    return cases;
}

// A support's reaction: its force and moment, each as a length.
struct Reaction {
    double force = 0, moment = 0;
};

struct Beam {
    double span = 0;  // as the stored ends give it
    double at = 0;    // the load's place from end A, as typed
    Reaction A, B;    // by hand
};

Beam ByHand(double span, double at)
{
    const double L = span, a = at, b = L - a;
    return {L, a, {P * b * b * (3 * a + b) / (L * L * L), P * a * b * b / (L * L)},
            {P * a * a * (a + 3 * b) / (L * L * L), P * a * a * b / (L * L)}};
}

void ExpectByHand(const Reaction& got, const Reaction& hand, const Beam& beam, const char* program, const char* end)
{
    const double moved = 1e-4;  // the most Kiv3D moves the load
    EXPECT_NEAR(got.force, hand.force, 1.5 * P * moved / beam.span + 1e-5 * P) << program << " R_" << end;
    EXPECT_NEAR(got.moment, hand.moment, P * moved + 1e-5 * P * beam.span) << program << " M_" << end;
}

class PointLoadNearAJoint : public ::testing::TestWithParam<Case> {};

TEST_P(PointLoadNearAJoint, RunsAndGivesTheClosedFormsInBothPrograms)
{
    const Case& c = GetParam();
    const double typedSpan = c.near.inner ? 2 : 1;
    const kiv3d::Placement placement{{c.site.x0, 0, 0}, c.site.bearing, c.site.step};
    auto stored = [](const kiv3d::Point& p) { return kiv3d::Point{float(p[0]), float(p[1]), float(p[2])}; };
    auto distance = [](const kiv3d::Point& p, const kiv3d::Point& q) { return std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]); };
    // The load's place from end A, from the joint it stands next to as the model holds it.
    auto placeFrom = [&](double jointAt) {
        return double(float(jointAt + (c.near.afterJoint ? c.offset : -c.offset)));
    };

    // Kiv3D: the beam in the vertical plane at the site's bearing, a local load across it (direction Y).
    {
        const kiv3d::Point a = stored(placement.At(0, 0)), b = stored(placement.At(typedSpan * c.line.cos, typedSpan * c.line.sin));
        const kiv3d::Point m = stored(placement.At(c.line.cos, c.line.sin));
        const double span = distance(a, b);
        const double at = placeFrom(c.near.inner ? distance(a, m) : c.near.afterJoint ? 0.0 : span);
        const Beam beam = ByHand(span, at);
        SCOPED_TRACE(::testing::Message() << "Kiv3D: span " << span << " m, load at " << at << " m");
        const std::string folder = kiv3d::FreshFolder("point_load_near_joint");
        kiv3d::EnglishModel model(folder + "/BUILT");
        auto& [s, builder] = model;
        const auto A = kiv3d::joint(builder, a, 1), B = kiv3d::joint(builder, b, 1);
        if (c.near.inner) kiv3d::joint(builder, m);
        const auto member = builder.Member(A, B, kiv3d::testing::Section{100, 20000, 5000, 3000});
        builder.MemberLoad(member, 1, 2, 1, float(P), 0, float(at), 0);
        kiv3d::ProgramState read;
        test_support::ThroughKv3File(s, read, folder);
        kiv3d::AnalysisRun run(read);
        ASSERT_TRUE(run.Run()) << run.report.lines.front();
        auto reaction = [&](std::int32_t joint) {
            const kiv3d::JointDisplacementRecord give = run.Displacement(joint, 1);
            const double k = kiv3d::HeldReactionScale;
            return Reaction{k * std::hypot(give[1], give[2], give[3]), k * std::hypot(give[4], give[5], give[6])};
        };
        ExpectByHand(reaction(A), beam.A, beam, "Kiv3D", "A");
        ExpectByHand(reaction(B), beam.B, beam, "Kiv3D", "B");
    }

    // Kiv1: the same beam in its plane, a load type of kind 0 (across the member) with its point load.
    if (!c.site.kiv1) return;
    auto typed = [&](double v) { return c.site.step > 0 ? std::nearbyint(v / c.site.step) * c.site.step : v; };
    kiv1::testing_support::PlaneFrameBuilder built;
    const int A = built.joint(typed(c.site.x0), 0, 1);
    const int B = built.joint(typed(c.site.x0 + typedSpan * c.line.cos), typed(typedSpan * c.line.sin), 1);
    const int M = c.near.inner ? built.joint(typed(c.site.x0 + c.line.cos), typed(c.line.sin)) : 0;
    auto place = [&](int j) { return kiv3d::Point{built.s.PlaneJointTable[j].X, built.s.PlaneJointTable[j].Y, 0}; };
    const double span = distance(place(A), place(B));
    const double at = placeFrom(c.near.inner ? distance(place(A), place(M)) : c.near.afterJoint ? 0.0 : span);
    const Beam beam = ByHand(span, at);
    SCOPED_TRACE(::testing::Message() << "Kiv1: span " << span << " m, load at " << at << " m");
    built.memberLoad(built.member(A, B, 0, 0, 100, 20000), 1, built.loadType(0, 0, {{P, at}}));
    kiv1::testing_support::PlaneFrameBuilder b;
    test_support::ThroughKv1File(built, b, kiv3d::FreshFolder("point_load_near_joint_kiv1"));
    const kiv1::PlaneOutcome outcome = b.run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    Reaction atA, atB;
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
        const kiv1::PlaneEndForces& f = b.s.ElementEndForces[static_cast<std::size_t>(e)][1];
        if (b.element(e).JointI == A) atA = {std::hypot(f.NormalI, f.ShearI), std::fabs(f.MomentI)};
        if (b.element(e).JointJ == B) atB = {std::hypot(f.NormalJ, f.ShearJ), std::fabs(f.MomentJ)};
    }
    ExpectByHand(atA, beam.A, beam, "Kiv1", "A");
    ExpectByHand(atB, beam.B, beam, "Kiv1", "B");
}

std::string Millimetres(double offset)
{
    std::string text = std::to_string(offset * 1e3);
    text.erase(text.find_last_not_of('0') + 1);
    for (char& ch : text)
        if (ch == '.') ch = '_';
    return text + "mm";
}

INSTANTIATE_TEST_SUITE_P(Cases, PointLoadNearAJoint, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.line.name) + c.site.name + c.near.name + Millimetres(c.offset);
});

}  // namespace
