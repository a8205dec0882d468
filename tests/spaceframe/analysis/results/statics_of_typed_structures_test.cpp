// Sound structures as engineers type them pass the check of each structure's statics, and their supports'
// reactions carry the loads as worked out by hand: every member-load kind (local and per metre of plan, across
// and in the member's vertical plane, uniform, trapezoid and point, on horizontal, sloping, skew and vertical
// members, with profile angles), pin-jointed bars with span loads, members split by joints on them, a 1 mm
// arm beside 100 m spans with loads from 1e-3 t to 1e4 t, and several structures in one model; each at the
// origin and 19 km out, turned to 0°, 0.001°, 33.7°, 45° and 90°. Units: m, t; sections in cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace kiv3d {
namespace {

// A force in the structure's own frame: along its bearing, across it in plan (to the left), upward.
struct Local {
    double along = 0, across = 0, up = 0;
};

Point Global(const Placement& p, const Local& f)
{
    const Point a = p.Along();
    return {f.along * a[0] - f.across * a[1], f.along * a[1] + f.across * a[0], f.up};
}

std::string allLines(const AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

const Section Heb300{149.1f, 25170, 8563, 185};

// Each builder returns the loads of loading 1 as worked out by hand: forces in the structure's frame, except
// where `fixed` names loads along the global axes (a vertical member's local axes do not turn with the
// bearing).
struct Loads {
    Local turned;
    Point fixed{};
};
using Build = std::function<Loads(ModelBuilder&, const Placement&)>;

// A 2 m cantilever along the bearing, profile at 30°: 2 t/m down over it (4 t), 1 t/m across (direction X, 2 t
// along -across: x0 of a member along the bearing points to its right), a trapezoid 1 to 3 t/m from 0.5 m
// over 1 m (2 t), 3 t down at 1.2 m, 1 t across 0.5 mm past its tip, 0.5 t down at its fixed end.
Loads Cantilever(ModelBuilder& m, const Placement& p)
{
    const auto fixed = joint(m, p.At(0, 0), 1), tip = joint(m, p.At(2, 0));
    const auto beam = m.Member(fixed, tip, Heb300, 30);
    m.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    m.MemberLoad(beam, 1, 1, 1, 1, 1, 0, 1000);
    m.MemberLoad(beam, 1, 2, 1, 1, 3, 0.5f, 1);
    m.MemberLoad(beam, 1, 2, 1, 3, 0, 1.2f, 0);
    m.MemberLoad(beam, 1, 1, 1, 1, 0, 2.0005f, 0);
    m.MemberLoad(beam, 1, 2, 1, 0.5f, 0, 0, 0);
    return {{0, -3, -9.5}};
}

// A cantilever rising 3 over 4 m of plan along the bearing (5 m long): per metre of plan 1.5 t/m down (6 t),
// 0.6 t/m across (2.4 t), a trapezoid 1 to 2 t/m over the first 2 m of plan (3 t) and 2 t at 2 m of plan; along
// it 1 t at 2.5 m and 1 t/m (5 t) across it in its vertical plane, each along -y0 = (0.6 along, -0.8 up).
Loads SlopingCantilever(ModelBuilder& m, const Placement& p)
{
    const auto fixed = joint(m, p.At(0, 0), 1), tip = joint(m, p.At(4, 3));
    const auto rafter = m.Member(fixed, tip, Heb300, 0);
    m.MemberLoad(rafter, 1, 2, 0, 1.5f, 1.5f, 0, 1000);
    m.MemberLoad(rafter, 1, 1, 0, 0.6f, 0.6f, 0, 1000);
    m.MemberLoad(rafter, 1, 2, 0, 1, 2, 0, 2);
    m.MemberLoad(rafter, 1, 2, 0, 2, 0, 2, 0);
    m.MemberLoad(rafter, 1, 2, 1, 1, 0, 2.5f, 0);
    m.MemberLoad(rafter, 1, 2, 1, 1, 1, 0, 1000);
    return {{0.6 + 3, -2.4, -(6 + 3 + 2 + 0.8 + 4)}};
}

// A skew cantilever 3 m along, 4 m across and 2 m up (plan 5 m, length √29), profile at 45°: per metre of plan
// 1 t/m down (5 t) and 1 t/m across (5 t along x0 = 0.8 along − 0.6 across), and 2 t at its middle along
// −y0 = (2/√29 along the plan direction (0.6, 0.8), −5/√29 up).
Loads SkewCantilever(ModelBuilder& m, const Placement& p)
{
    const auto fixed = joint(m, p.At(0, 0), 1), tip = joint(m, p.At(3, 2, 4));
    const auto member = m.Member(fixed, tip, Heb300, 45);
    m.MemberLoad(member, 1, 2, 0, 1, 1, 0, 1000);
    m.MemberLoad(member, 1, 1, 0, 1, 1, 0, 1000);
    m.MemberLoad(member, 1, 2, 1, 2, 0, float(std::sqrt(29.0) / 2), 0);
    const double r = std::sqrt(29.0);
    return {{4 + 4 / r * 0.6, -3 + 4 / r * 0.8, -(5 + 2 * 5 / r)}};
}

// A pin-jointed roof truss of 8 m span and 3 m rise on a pin and a roller: 1 t/m across each rafter (5 t each,
// along (±0.6 along, −0.8 up)), 0.5 t/m per metre of plan down on the tie (4 t).
Loads PinJointedTruss(ModelBuilder& m, const Placement& p)
{
    const auto left = joint(m, p.At(0, 0), 2), top = joint(m, p.At(4, 3)), right = joint(m, p.At(8, 0), 3);
    const Section bar{20, 500, 500, 10};
    const auto a = m.Member(left, top, bar, 0, 1, 1, "D");
    const auto b = m.Member(top, right, bar, 0, 1, 1, "D");
    const auto tie = m.Member(left, right, bar, 0, 1, 1, "U");
    m.MemberLoad(a, 1, 2, 1, 1, 1, 0, 1000);
    m.MemberLoad(b, 1, 2, 1, 1, 1, 0, 1000);
    m.MemberLoad(tie, 1, 2, 0, 0.5f, 0.5f, 0, 1000);
    return {{0, 0, -12}};
}

// A beam of 10 m fixed at one end and on a roller at the other, split into three elements by joints at 3 m and
// 7 m: a trapezoid 1 to 4 t/m from 2 m over 6 m (15 t), 2 t at the joint at 3 m, 1 t 0.05 mm past the joint at
// 7 m, 1 t per metre of plan at 5 m, 0.2 t/m across it (2 t).
Loads SplitBeam(ModelBuilder& m, const Placement& p)
{
    const auto a = joint(m, p.At(0, 0), 1), b = joint(m, p.At(10, 0), 3);
    joint(m, p.At(3, 0));
    joint(m, p.At(7, 0));
    const auto beam = m.Member(a, b, Heb300);
    m.MemberLoad(beam, 1, 2, 1, 1, 4, 2, 6);
    m.MemberLoad(beam, 1, 2, 1, 2, 0, 3, 0);
    m.MemberLoad(beam, 1, 2, 1, 1, 0, 7.00005f, 0);
    m.MemberLoad(beam, 1, 2, 0, 1, 0, 5, 0);
    m.MemberLoad(beam, 1, 1, 1, 0.2f, 0.2f, 0, 1000);
    return {{0, -2, -19}};
}

// A column of 4 m fixed at its foot: along its local y (global X, whatever the bearing) 0.5 t/m (2 t) and 1 t
// 0.5 mm past its top, along its local x (global Y) 0.3 t/m (1.2 t), and 2 t down at its top.
Loads Column(ModelBuilder& m, const Placement& p)
{
    const auto foot = joint(m, p.At(0, 0), 1), top = joint(m, p.At(0, 4));
    const auto column = m.Member(foot, top, Heb300, 0, 0, 0, "C");
    m.MemberLoad(column, 1, 2, 1, 0.5f, 0.5f, 0, 1000);
    m.MemberLoad(column, 1, 2, 1, 1, 0, 4.0005f, 0);
    m.MemberLoad(column, 1, 1, 1, 0.3f, 0.3f, 0, 1000);
    m.JointLoad(top, 1, 0, 0, 2);
    return {{0, 0, -2}, {3, 1.2, 0}};
}

// Two spans of 50 m fixed at both ends and held at the middle on a roller, of 1e6 cm² and 1e10 cm⁴, with a
// 1 mm arm across at the middle joint: 1e4 t down at the middle joint, 1e-3 t/m along both spans (0.1 t),
// 1e-3 t down at the arm's tip.
Loads LongSpansAndAShortArm(ModelBuilder& m, const Placement& p)
{
    const Section huge{1e6f, 1e10f, 1e10f, 1e10f};
    const auto a = joint(m, p.At(0, 0), 1), b = joint(m, p.At(50, 0)), c = joint(m, p.At(100, 0), 1);
    const auto tip = joint(m, p.At(50, 0, 0.001));
    const auto first = m.Member(a, b, huge), second = m.Member(b, c, huge);
    m.Member(b, tip, Section{1e4f, 1e8f, 1e8f, 1e8f});
    m.MemberLoad(first, 1, 2, 1, 1e-3f, 1e-3f, 0, 1000);
    m.MemberLoad(second, 1, 2, 1, 1e-3f, 1e-3f, 0, 1000);
    m.JointLoad(b, 1, 0, 0, 1e4f);
    m.JointLoad(tip, 1, 0, 0, 1e-3f);
    return {{0, 0, -(1e4 + 0.1 + 1e-3)}};
}

// Loads at supported joints: a fixed cantilever with 5 t down and 2 tm about X at its fixed joint, 1 t down at
// its tip; a beam beside it on a pin and a roller with 3 t down at the roller.
Loads LoadsOnSupports(ModelBuilder& m, const Placement& p)
{
    const auto fixed = joint(m, p.At(0, 0), 1), tip = joint(m, p.At(3, 0));
    m.Member(fixed, tip, Heb300);
    m.JointLoad(fixed, 1, 0, 0, 5, 2, 0, 0);
    m.JointLoad(tip, 1, 0, 0, 1);
    return {{0, 0, -6}};
}

// A beam of 6 m fixed at one end, its other end on a pin taking only its axial force (end code 3): 2 t/m down
// (12 t) and 4 t at 2 m; loads in loadings 2 and 3 and combinations of 1 and 2.
Loads ProppedBeamAxialOnlyEnd(ModelBuilder& m, const Placement& p)
{
    const auto fixed = joint(m, p.At(0, 0), 1), pin = joint(m, p.At(6, 0), 2);
    const auto beam = m.Member(fixed, pin, Heb300, 0, 0, 3);
    m.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    m.MemberLoad(beam, 1, 2, 1, 4, 0, 2, 0);
    m.MemberLoad(beam, 2, 1, 1, 1, 1, 0, 1000);
    m.JointLoad(pin, 3, 0, 0, 5);
    m.Combinations({{1.4f, 1.6f}, {1, -1}});
    return {{0, 0, -16}};
}

// A rafter rising 3 over 4 m of plan, fixed at its foot and on a roller at its head, split by joints at 1 m and
// 3 m of plan: per metre of plan a trapezoid 1 to 3 t/m from 0.5 m over 3 m of plan (6 t down) and 0.5 t/m
// across from 1 m to its end (1.5 t along -across); along it a trapezoid 2 to 0 t/m from 1 m over 3 m (3 t along
// −y0 = (0.6 along, −0.8 up)).
Loads SplitRafter(ModelBuilder& m, const Placement& p)
{
    const auto foot = joint(m, p.At(0, 0), 1), head = joint(m, p.At(4, 3), 3);
    joint(m, p.At(1, 0.75));
    joint(m, p.At(3, 2.25));
    const auto rafter = m.Member(foot, head, Heb300, 15);
    m.MemberLoad(rafter, 1, 2, 0, 1, 3, 0.5f, 3);
    m.MemberLoad(rafter, 1, 1, 0, 0.5f, 0.5f, 1, 1000);
    m.MemberLoad(rafter, 1, 2, 1, 2, 0, 1, 3);
    return {{3 * 0.6, -1.5, -(6 + 3 * 0.8)}};
}

struct Case {
    const char* name;
    Build build;
};

const Case kCases[] = {
    {"cantilever", Cantilever},
    {"sloping cantilever", SlopingCantilever},
    {"skew cantilever", SkewCantilever},
    {"pin-jointed truss", PinJointedTruss},
    {"split beam", SplitBeam},
    {"column", Column},
    {"long spans and a short arm", LongSpansAndAShortArm},
    {"loads on supports", LoadsOnSupports},
    {"propped beam with an axial-only end", ProppedBeamAxialOnlyEnd},
    {"split rafter", SplitRafter},
    {"three structures",
     [](ModelBuilder& m, const Placement& p) {
         Loads a = Cantilever(m, p);
         const Loads b = SlopingCantilever(m, {{p.origin[0], p.origin[1] + 20, 0}, p.bearing, p.step});
         const Loads c = SkewCantilever(m, {{p.origin[0] + 30, p.origin[1] - 20, 0}, p.bearing, p.step});
         a.turned.along += b.turned.along + c.turned.along;
         a.turned.across += b.turned.across + c.turned.across;
         a.turned.up += b.turned.up + c.turned.up;
         return a;
     }},
};

const Placement kPlacements[] = {
    {},
    {{0, 0, 0}, 0.001, 0},
    {{0, 0, 0}, 33.7, 0.001},
    {{0, 0, 0}, 90, 0.001},
    {{19000, 0, 0}, 0.01, 0.001},
    {{13435, 13435, 0}, 45, 0.001},
    {{19000, 0, 0}, 33.7, 0.001},
};

TEST(StaticsOfTypedStructures, SoundStructuresRunAndTheirReactionsCarryTheLoadsWorkedOutByHand)
{
    for (const Case& c : kCases)
        for (const Placement& p : kPlacements) {
            SCOPED_TRACE(::testing::Message() << c.name << " at (" << p.origin[0] << ", " << p.origin[1] << ") "
                                              << p.bearing << " degrees");
            EnglishModel model(FreshFolder("statics_typed") + "/M");
            auto& [s, m] = model;
            const Loads loads = c.build(m, p);
            AnalysisRun run(s);
            if (!run.Run()) {
                ADD_FAILURE() << allLines(run);
                continue;
            }
            const Point turned = Global(p, loads.turned);
            const Resultant r = testing::SupportReactions(run, 1);
            double size = 0;
            for (std::size_t k = 0; k < 3; ++k)
                size = std::max(size, std::fabs(turned[k] + loads.fixed[k]));
            // Coordinates typed to 1 mm turn a member of 2 m by up to 1e-3 rad, and its local loads with it.
            const double within = p.step > 0 ? 1e-3 : 1e-6;
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(r.Force[k], -(turned[k] + loads.fixed[k]), within * size) << "axis " << k;
        }
}

TEST(StaticsOfTypedStructures, ALoadAcrossAPinJointedTrussDrivesItsFreeMotionsAndIsRefused)
{
    // The roof truss on a pin and a roller in its vertical plane: its joints move across the plane freely. A
    // load across a bar (direction X) drives them: refused as a mechanism, never run with its share taken out.
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(::testing::Message() << "at (" << p.origin[0] << ", " << p.origin[1] << ") " << p.bearing << " degrees");
        EnglishModel model(FreshFolder("statics_typed_refused") + "/M");
        auto& [s, m] = model;
        PinJointedTruss(m, p);
        m.MemberLoad(3, 1, 1, 1, 0.1f, 0.1f, 0, 1000);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run());
        EXPECT_TRUE(run.HasLine("joint free")) << allLines(run);
        EXPECT_FALSE(run.HasLine("does not balance as a whole")) << allLines(run);
    }
}

}  // namespace
}  // namespace kiv3d
