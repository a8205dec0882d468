// One verdict however a structure is turned and however its loads are typed. Each structure below has a free
// motion its loads, as meant, do no work along (a portal on two pinned feet turning about their line with a
// load along its beam, a beam spinning about its own line under loads through it, a three-hinged arch turning
// about its pins' line under a load in its plane, ...). It is turned to bearings, tilted and moved to sites
// drawn from a fixed seed and typed as a user types it: coordinates to the millimetre or to 0.1 mm, each load
// component to the thousandth (t, tm). Each such twin must give the verdict of the structure untransformed
// (it runs) and, turned back, its movements; and the same structures with a load clearly off the line (a
// twentieth of it across) must be refused at every bearing, naming the joint that load is typed on.
//
// Typed so, a load along a line stands off the typed line by up to 2t over the line's length (the line's
// joints' typing) and by its components' half thousandths (the load's digits): 2 t along a 5 m beam at 33.7°
// typed (1.664, 1.109) is 2.6e-4 rad off. Judged by the lever of its joint alone the load along the axis of
// the portal's turn had no allowance at all, and the portal was refused at most bearings.
//
// Units: m, t; sections in cm², cm⁴; E = 2.1e7 t/m².

#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/model_validity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double Degree = 0.017453292519943295;
using Vec = std::array<double, 3>;

// A turn in plan by `bearing` after a tilt by `tilt` about X (degrees), then a move to `site`, each coordinate
// typed to `step` (m) and each load component to the thousandth.
struct Typing {
    double bearing = 0, tilt = 0;
    Vec site{};
    double step = 0;

    Vec Turned(const Vec& v) const
    {
        const double t = tilt * Degree, b = bearing * Degree;
        const Vec x{v[0], v[1] * std::cos(t) - v[2] * std::sin(t), v[1] * std::sin(t) + v[2] * std::cos(t)};
        return {x[0] * std::cos(b) - x[1] * std::sin(b), x[0] * std::sin(b) + x[1] * std::cos(b), x[2]};
    }
    // Turned back: the inverse turn.
    Vec Back(const Vec& v) const
    {
        const double t = tilt * Degree, b = bearing * Degree;
        const Vec x{v[0] * std::cos(b) + v[1] * std::sin(b), -v[0] * std::sin(b) + v[1] * std::cos(b), v[2]};
        return {x[0], x[1] * std::cos(t) + x[2] * std::sin(t), -x[1] * std::sin(t) + x[2] * std::cos(t)};
    }
    Vec Place(const Vec& p) const
    {
        const Vec q = Turned(p);
        auto typed = [this](double v) { return step > 0 ? std::nearbyint(v / step) * step : v; };
        return {typed(q[0] + site[0]), typed(q[1] + site[1]), typed(q[2] + site[2])};
    }
    Vec Load(const Vec& f) const
    {
        const Vec q = Turned(f);
        return {std::nearbyint(q[0] * 1000) / 1000, std::nearbyint(q[1] * 1000) / 1000, std::nearbyint(q[2] * 1000) / 1000};
    }
};

// A structure of joints (place, support code: 2 pin, 3 roller) and members (ends, hinged ends), its loads
// (joint, force with Z up, moment).
struct Joint {
    Vec at;
    int support = 0;
};
struct Member {
    int i, j;
    bool hingeI = false, hingeJ = false;
};
struct Load {
    int joint;
    Vec force, moment{};
};
struct Structure {
    const char* name;
    std::vector<Joint> joints;
    std::vector<Member> members;
    std::vector<Load> loads;
    bool tilts = true;   // on pins only: a tilted twin is the same structure (rollers hold the vertical)
    double step = 1e-3;  // the typing
    bool sites = true;   // moved to sites up to 2 km out
    bool steep = true;   // tilted up to 60°, else by a hundredth of a degree at most
};

// A closed section (a hollow square), stiff in torsion: far out, single precision leaves a frame's joints some
// 1e-4 m off its plane, and the load along its line twists an open section (It = 20 cm⁴) across it by
// 0.4 mm, the typed geometry's own answer, beside 20 mm of sway.
const kiv3d::Section Frame{53.8f, 8356, 8356, 16000};

// The portal: feet at (0, 0, 0) and (5, 0, 0) pinned, knees 3 m up, 2 t at the first knee along the beam.
Structure Portal()
{
    return {"portal on two pins", {{{0, 0, 0}, 2}, {{0, 0, 3}}, {{5, 0, 3}}, {{5, 0, 0}, 2}}, {{0, 1}, {1, 2}, {2, 3}}, {{1, {2, 0, 0}}}};
}

// Two bays of 6 m on three pinned feet in one line, 4 m high, 3 t along the line at the middle top, typed to
// 0.1 mm: free to turn about the feet's line.
Structure TwoBays()
{
    // Tilted by a hundredth of a degree at most here; by tens of degrees in
    // SteeplyTiltedTwoBaysTypedToATenthOfAMillimetre below.
    Structure s{"two bays on three pins", {}, {}, {}, true, 1e-4, true, false};
    for (int k = 0; k < 3; ++k) {
        s.joints.push_back({{6.0 * k, 0, 0}, 2});
        s.joints.push_back({{6.0 * k, 0, 4}});
        s.members.push_back({2 * k, 2 * k + 1});
    }
    s.members.push_back({1, 3});
    s.members.push_back({3, 5});
    s.loads.push_back({3, {3, 0, 0}});
    return s;
}

// A beam of 6 m on a pin and a roller, a pin-ended bar from its middle 3 m down to a pinned support; 2 t down
// at the middle: the beam spins about its line, the bar about its own.
Structure BeamWithABar()
{
    return {"beam on a pin and a roller with a bar", {{{0, 0, 0}, 2}, {{3, 0, 0}}, {{6, 0, 0}, 3}, {{3, 0, -3}, 2}},
            {{0, 1}, {1, 2}, {1, 3, true, true}}, {{1, {0, 0, -2}}}, false};
}

// A three-hinged arch: pins 8 m apart, crown 1.5 m up hinged on one side, 10 t down at the crown (in its
// plane): free to turn about its pins' line.
Structure Arch()
{
    return {"three-hinged arch", {{{0, 0, 0}, 2}, {{4, 0, 1.5}}, {{8, 0, 0}, 2}}, {{0, 1, false, true}, {1, 2}}, {{1, {0, 0, -10}}}};
}

// A hinged (Gerber) beam: 3 × 4 m on a pin and two rollers (at 0, 4 and 12 m), hinged at 6 m, 1 t down at
// every joint no support holds and 2 t along its line at its end: its part beyond the hinge turns in plan
// and spins about its line, its end 2 t along that line.
Structure Gerber()
{
    Structure s{"hinged beam", {}, {}, {}, false};
    for (int k = 0; k <= 6; ++k)
        s.joints.push_back({{2.0 * k, 0, 0}, k == 0 ? 2 : (k == 2 || k == 6) ? 3 : 0});
    for (int k = 0; k < 6; ++k)
        s.members.push_back({k, k + 1, false, k == 2});
    for (const int k : {1, 3, 4, 5})
        s.loads.push_back({k, {0, 0, -1}});
    s.loads.push_back({6, {2, 0, 0}});
    return s;
}

// A pin-jointed truss of two 3 m panels, 2 m high, on pins at both bottom ends: 4 t down at the bottom
// middle and 1.5 t along the span at the top middle, which folds across the plane alone.
Structure Truss()
{
    Structure s{"pin-jointed truss", {{{0, 0, 0}, 2}, {{3, 0, 0}}, {{6, 0, 0}, 2}, {{0, 0, 2}}, {{3, 0, 2}}, {{6, 0, 2}}}, {}, {}};
    for (const auto& [i, j] : std::vector<std::array<int, 2>>{{0, 1}, {1, 2}, {3, 4}, {4, 5}, {0, 3}, {1, 4}, {2, 5}, {0, 4}, {4, 2}})
        s.members.push_back({i, j, true, true});
    s.loads.push_back({1, {0, 0, -4}});
    s.loads.push_back({4, {1.5, 0, 0}});
    return s;
}

struct Outcome {
    bool ran = false;
    std::string line;
    std::vector<std::int32_t> joints;
    std::vector<Vec> moves;      // turned back
    std::vector<Vec> reactions;  // on the structure, Z up, turned back; none at a joint no support holds
    std::vector<double> axial;   // each member's axial force at its start (t, compression negative)
};

// The structure built as typed and saved to a model file, read back as a user opens it, and run.
Outcome RunTyped(const Structure& structure, const Typing& typing, const std::string& folderName, const kiv3d::AnalysisSeams& seams = {})
{
    const std::string folder = kiv3d::FreshFolder(folderName);
    std::vector<std::int32_t> joints;
    {
        kiv3d::EnglishModel typed(folder + "/T");
        for (const Joint& j : structure.joints) {
            const Vec p = typing.Place(j.at);
            joints.push_back(typed.m.Joint(float(p[0]), float(p[1]), float(p[2]), j.support));
        }
        for (const Member& m : structure.members)
            typed.m.Member(joints[static_cast<std::size_t>(m.i)], joints[static_cast<std::size_t>(m.j)], Frame, 0, m.hingeI ? 1 : 0, m.hingeJ ? 1 : 0);
        for (const Load& l : structure.loads) {
            const Vec f = typing.Load(l.force), c = typing.Load(l.moment);
            // The model's Pz is down.
            typed.m.JointLoad(joints[static_cast<std::size_t>(l.joint)], 1, float(f[0]), float(f[1]), float(-f[2]), float(c[0]), float(c[1]), float(c[2]));
        }
        EXPECT_TRUE(kiv3d::SaveModelFile(typed.s, folder + "/typed.k3d"));
    }
    kiv3d::EnglishModel opened(folder + "/O");
    EXPECT_TRUE(kiv3d::ReadModelFile(opened.s, folder + "/typed.k3d"));
    opened.s.ModelPath = folder + "/O";
    kiv3d::AnalysisRun run(opened.s);
    Outcome o;
    o.joints = joints;
    o.ran = run.Run(seams);
    if (!o.ran) {
        o.line = run.report.lines.empty() ? "(no line)" : run.report.lines.front();
        return o;
    }
    for (const std::int32_t j : joints) {
        const kiv3d::JointDisplacementRecord d = run.Displacement(j, 1);
        const kiv3d::JointRecord& r = opened.s.JointTable[static_cast<std::size_t>(j)];
        // Directions a support holds keep its reaction: they do not move.
        const bool free = r.Support == 0, roller = r.Support == 3;
        o.moves.push_back(typing.Back({free || roller ? double(d[1]) : 0, free || roller ? double(d[2]) : 0, free ? double(d[3]) : 0}));
        // A held direction keeps what the structure puts on its support, over HeldReactionScale (the model's
        // Z is up for places and reactions alike).
        const auto held = kiv3d::SupportRestraints(r.Support);
        Vec reaction{};
        for (int k = 1; k <= 3; ++k)
            if (held[static_cast<std::size_t>(k)])
                reaction[static_cast<std::size_t>(k - 1)] = -kiv3d::HeldReactionScale * double(d[k]);
        o.reactions.push_back(typing.Back(reaction));
    }
    for (std::int32_t m = 1; m <= static_cast<std::int32_t>(structure.members.size()); ++m)
        o.axial.push_back(double(run.Forces(m, 1)[kiv3d::Ni]));
    return o;
}

// Bearings, tilts and sites from a fixed seed, with the bearings named in the issue among them.
std::vector<Typing> TypingsOf(const Structure& structure, unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> bearing(0, 360), site(-2000, 2000), small(-0.01, 0.01), large(-60, 60);
    std::vector<Typing> typings;
    for (const double b : {0.0, 0.003, 1.0, 33.7, 45.0, 90.0, 180.0})
        typings.push_back({b, 0, {}, structure.step});
    while (static_cast<int>(typings.size()) < count) {
        Typing t{bearing(random), 0, {site(random), site(random), 0}, structure.step};
        if (!structure.sites)
            t.site = {};
        if (structure.tilts)
            t.tilt = typings.size() % 2 == 0 || !structure.steep ? small(random) : large(random);
        typings.push_back(t);
    }
    return typings;
}

std::string Describe(const Typing& t)
{
    return "bearing " + std::to_string(t.bearing) + "°, tilt " + std::to_string(t.tilt) + "°, at (" + std::to_string(t.site[0]) + ", " +
           std::to_string(t.site[1]) + "), typed to " + std::to_string(t.step) + " m";
}

const std::function<Structure()> Structures[] = {Portal, TwoBays, BeamWithABar, Arch, Gerber, Truss};

class TypedAtAnyBearing : public ::testing::TestWithParam<std::size_t> {};

// Every twin runs, and moves as the structure untransformed does, turned: to 1 % of the largest movement
// (the typing changes the structure by 2e-4 of its size, and a flexible frame's sway by a few times that).
TEST_P(TypedAtAnyBearing, OneVerdictAndTheSameMovements)
{
    const Structure structure = Structures[GetParam()]();
    const Outcome base = RunTyped(structure, {}, "typed_any_bearing_base");
    ASSERT_TRUE(base.ran) << structure.name << ": " << base.line;
    double largest = 0;
    for (const Vec& m : base.moves)
        largest = std::max({largest, std::fabs(m[0]), std::fabs(m[1]), std::fabs(m[2])});
    ASSERT_GT(largest, 0);
    std::string refused;
    for (const Typing& t : TypingsOf(structure, 77 + static_cast<unsigned>(GetParam()), 100)) {
        const Outcome o = RunTyped(structure, t, "typed_any_bearing");
        if (!o.ran) {
            refused += "\n  " + Describe(t) + ": " + o.line;
            continue;
        }
        for (std::size_t j = 0; j < o.moves.size(); ++j)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(o.moves[j][k], base.moves[j][k], 1e-2 * largest) << structure.name << ", " << Describe(t) << ", joint " << j << " axis " << k;
    }
    EXPECT_TRUE(refused.empty()) << structure.name << " runs as typed untransformed, but is refused:" << refused;
}

// The same structures with a load that drives the motion: a twentieth of the first load across the line or
// plane of the motion (out of the portal's, the frame's, the arch's and the truss's plane; across the beams in
// plan; a torque about the beam's line): refused at every bearing, naming the joint that load is typed on.
TEST_P(TypedAtAnyBearing, ALoadOffTheLineIsRefusedEverywhereNamingItsJoint)
{
    Structure structure = Structures[GetParam()]();
    Load& first = structure.loads.back();
    const double size = std::sqrt(first.force[0] * first.force[0] + first.force[1] * first.force[1] + first.force[2] * first.force[2]);
    if (GetParam() == 2)
        first.moment = {size / 20, 0, 0};  // about the beam's line
    else
        first.force[1] += size / 20;  // across the plane, or across the beam in plan
    const std::int32_t loaded = first.joint + 1;  // joints are numbered in order from 1
    std::string verdicts;
    for (const Typing& t : TypingsOf(structure, 770 + static_cast<unsigned>(GetParam()), 30)) {
        const Outcome o = RunTyped(structure, t, "typed_any_bearing_off");
        const std::optional<kiv3d::testing::FreeJointLine> named = kiv3d::testing::ReadFreeJointLine(o.line);
        if (o.ran || !named || named->joint != loaded)
            verdicts += "\n  " + Describe(t) + ": " + (o.ran ? "runs" : o.line);
    }
    EXPECT_TRUE(verdicts.empty()) << structure.name << " with a load off the line is refused naming joint " << loaded << " elsewhere, but:" << verdicts;
}

// The two bays tilted by tens of degrees out of the vertical and typed to 0.1 mm: their three feet stand some
// 3e-5 m off one line, so the turn about it is free only to its rounding (FreeResidual), and the amount of it the
// restraint lets into the solution strains the columns by that share. Each twin runs, and turned back it moves
// and bears on its feet as the two bays untilted, which statics and slope deflection give by hand.
//
// By hand (axial shortening left out: 0.85 t along a beam shortens it by 4.5e-5 m beside 20 mm of sway): EI = 2.1e7 · 8356e-8 =
// 1754.76 tm², columns pinned at their feet (3EI/4 each), beams 4EI/6 and 2EI/6 at their ends. The load sways
// the tops along the line by Δ; by symmetry the end tops turn alike, θ1 = θ3. Joint and sway equations:
//   (3EI/4 + 4EI/6)·θ1 + (2EI/6)·θ2 − (3EI/16)·Δ = 0,   (4EI/6)·θ1 + (3EI/4 + 8EI/6)·θ2 − (3EI/16)·Δ = 0,
//   (3EI/16)·(2θ1 + θ2) − (9EI/64)·Δ = −3,
// give Δ = 0.0199078 m and column moments at the tops of 3.4, 5.2 and 3.4 tm: the feet take 0.85, 1.3 and 0.85 t
// back along the line. The load's moment about the middle foot, 3 t · 4 m, is taken by the end feet 12 m apart:
// 1 t down at the first, 1 t up at the last, none at the middle (the load is antisymmetric).
TEST(TypedAtAnyBearing, SteeplyTiltedTwoBaysTypedToATenthOfAMillimetre)
{
    const Structure structure = TwoBays();
    const Outcome base = RunTyped(structure, {}, "typed_any_bearing_steep_base");
    ASSERT_TRUE(base.ran) << base.line;
    const double sway = 0.0199078;
    for (const int top : {1, 3, 5}) {
        EXPECT_NEAR(base.moves[static_cast<std::size_t>(top)][0], sway, 5e-3 * sway) << "top " << top;
        EXPECT_NEAR(base.moves[static_cast<std::size_t>(top)][1], 0, 1e-9) << "top " << top;
    }
    const std::array<Vec, 3> feet{Vec{-0.85, 0, -1}, Vec{-1.3, 0, 0}, Vec{-0.85, 0, 1}};
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(base.reactions[2 * k][c], feet[k][c], c == 0 ? 5e-3 : 1e-4) << "foot " << k << " axis " << c;

    for (const Typing& t : {Typing{318.434677, 15.358271, {}, 1e-4}, Typing{237.405825, 26.318078, {}, 1e-4}, Typing{222.486927, 23.853064, {}, 1e-4},
                            Typing{144.731733, 45.204389, {}, 1e-4}, Typing{319.439889, -20.927910, {293.430366, 386.328033, 0}, 1e-4}}) {
        const Outcome o = RunTyped(structure, t, "typed_any_bearing_steep");
        ASSERT_TRUE(o.ran) << Describe(t) << ": " << o.line;
        // The typing moves the joints by 0.05 mm at most (1e-5 of the frame) and the load's components by
        // half a thousandth (3e-4 of it): the sway and the reactions change by no more than those shares.
        for (std::size_t j = 0; j < o.moves.size(); ++j)
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_NEAR(o.moves[j][c], base.moves[j][c], 1e-3 * sway) << Describe(t) << ", joint " << j + 1 << " axis " << c;
                EXPECT_NEAR(o.reactions[j][c], base.reactions[j][c], 2e-3) << Describe(t) << ", joint " << j + 1 << " axis " << c;
            }
    }

    // A load the solution carries and the end forces do not deliver is still out of balance at its joint, on
    // such a twin as on the two bays untilted: 0.01 t along the first beam (along the line, driving nothing)
    // added to its fixed-end force at the first top in the copy the solution is made from, not in its record.
    kiv3d::AnalysisSeams leftOut;
    leftOut.afterElementMatrices = [](kiv3d::ProgramState& s, kiv3d::AnalysisState& a) {
        const std::size_t perElement = 12 * static_cast<std::size_t>(std::clamp(s.LoadCaseCount, 0, kiv3d::MaxAnalysisLoadings));
        const std::int32_t beam = 4;
        ASSERT_GE(a.ElementFixedEndForces.size(), static_cast<std::size_t>(beam) * perElement);
        const kiv3d::AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(beam)];
        Vec along{};
        for (std::size_t k = 0; k < 3; ++k)
            along[k] = a.Places[static_cast<std::size_t>(element.JointJ)][k] - a.Places[static_cast<std::size_t>(element.JointI)][k];
        const double length = std::hypot(along[0], along[1], along[2]);
        for (std::size_t k = 0; k < 3; ++k)
            a.ElementFixedEndForces[(static_cast<std::size_t>(beam) - 1) * perElement + k] += static_cast<float>(0.01 * along[k] / length);
    };
    for (const Typing& t : {Typing{}, Typing{318.434677, 15.358271, {}, 1e-4}, Typing{144.731733, 45.204389, {}, 1e-4}}) {
        const Outcome o = RunTyped(structure, t, "typed_any_bearing_steep_left_out", leftOut);
        EXPECT_FALSE(o.ran) << Describe(t);
        EXPECT_EQ(o.line.rfind(" Joint 2 not in equilibrium along ", 0), 0u) << Describe(t) << ": " << o.line;
        EXPECT_NE(o.line.find(": internal error of the analysis"), std::string::npos) << Describe(t) << ": " << o.line;
    }
}

std::string NameOf(const ::testing::TestParamInfo<std::size_t>& info)
{
    static const char* const names[] = {"PortalOnTwoPins", "TwoBaysOnThreePins", "BeamWithABar", "ThreeHingedArch", "GerberBeam", "PinJointedTruss"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Structures, TypedAtAnyBearing, ::testing::Range<std::size_t>(0, std::size(Structures)), NameOf);

// --- Arches free to turn about their pins' line, tilted about it -----------------------------------------
// Two members from pins 8 m apart to a crown h up, P = 10 t down at the crown: hinged there (a three-hinged
// arch) or rigid (an apex). Tilted about the pins' line the arch's plane still holds the load, and the
// typing (1 mm) leaves the load up to about 2t/h off the plane the typed joints set. Some combination of its
// free motions turns the crown's joint by parts about the vertical and about the member's own axis, which
// moves nothing; judged by that turn, a load 5e-4 rad off the plane was refused at tilts from 0.02° on, and
// laid vertical at smaller tilts the run took out more of the load than it allowed for (an internal error).
struct ArchCase {
    const char* name;
    double rise;
    bool hinged;
};
const ArchCase Arches[] = {
    {"three-hinged arch, rise 1 m", 1.0, true},
    {"three-hinged arch, rise 0.3 m", 0.3, true},
    {"three-hinged arch, rise 1.5 m", 1.5, true},
    {"two members, rigid apex, rise 1 m", 1.0, false},
    {"two members, rigid apex, rise 0.3 m", 0.3, false},
    {"two members, rigid apex, rise 2 m", 2.0, false},
};
constexpr double ArchSpan = 8, ArchLoad = 10;

Structure ArchOf(const ArchCase& c)
{
    Structure s{c.name, {{{0, 0, 0}, 2}, {{ArchSpan / 2, 0, c.rise}}, {{ArchSpan, 0, 0}, 2}}, {{0, 1, false, c.hinged}, {1, 2}}, {{1, {0, 0, -ArchLoad}}}};
    return s;
}

// Typings from a fixed seed: bearings all round, tilts about the pins' line (X before the turn) of 0.02° to
// 0.1° and of 0.1° to 20° either way, sites at the origin, within 2 km and within 19 km; typed to 1 mm.
std::vector<Typing> TiltedTypings(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> bearing(0, 360), unit(0, 1), near(-2000, 2000), far(-19000, 19000);
    std::vector<Typing> typings;
    for (int k = 0; k < count; ++k) {
        const double sign = k % 4 < 2 ? 1 : -1;
        const double tilt = sign * (k % 2 == 0 ? 0.02 + 0.08 * unit(random) : 0.1 + 19.9 * unit(random));
        Typing t{bearing(random), tilt, {}, 1e-3};
        if (k % 3 == 1)
            t.site = {near(random), near(random), 0};
        else if (k % 3 == 2)
            t.site = {far(random), far(random), 0};
        typings.push_back(t);
    }
    return typings;
}

class TiltedArch : public ::testing::TestWithParam<std::size_t> {};

// Each tilted twin runs and moves as the untilted one does, turned (to 1 % of its largest movement). Where the
// crown is hinged each pin bears P/2 up and the thrust H = P·L/(4h) inward, and each member carries
// N = P·√((L/2)² + h²)/(2h) (statics); where it is rigid (which bends it a little) the untilted twin's. All to
// what the typing can change of the rise (2t/h of the force).
TEST_P(TiltedArch, RunsWithTheUntiltedMovementsAndForces)
{
    const ArchCase& c = Arches[GetParam()];
    const Structure structure = ArchOf(c);
    const Outcome base = RunTyped(structure, {}, "tilted_arch_base");
    ASSERT_TRUE(base.ran) << c.name << ": " << base.line;
    const double statics = ArchLoad * std::hypot(ArchSpan / 2, c.rise) / (2 * c.rise);
    const double thrust = ArchLoad * ArchSpan / (4 * c.rise);
    if (c.hinged) {
        for (const double n : base.axial)
            EXPECT_NEAR(n, -statics, 1e-4 * statics) << c.name;
        EXPECT_NEAR(base.reactions[0][0], thrust, 1e-4 * thrust) << c.name;
        EXPECT_NEAR(base.reactions[2][0], -thrust, 1e-4 * thrust) << c.name;
        EXPECT_NEAR(base.reactions[0][2], ArchLoad / 2, 1e-4 * ArchLoad) << c.name;
        EXPECT_NEAR(base.reactions[2][2], ArchLoad / 2, 1e-4 * ArchLoad) << c.name;
    }
    double largest = 0;
    for (const Vec& m : base.moves)
        largest = std::max({largest, std::fabs(m[0]), std::fabs(m[1]), std::fabs(m[2])});
    ASSERT_GT(largest, 0);
    const double forceTyping = 2 * 1e-3 / c.rise * statics;
    std::string refused;
    for (const Typing& t : TiltedTypings(177 + static_cast<unsigned>(GetParam()), 60)) {
        const Outcome o = RunTyped(structure, t, "tilted_arch");
        if (!o.ran) {
            refused += "\n  " + Describe(t) + ": " + o.line;
            continue;
        }
        for (std::size_t j = 0; j < o.moves.size(); ++j)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(o.moves[j][k], base.moves[j][k], 1e-2 * largest) << c.name << ", " << Describe(t) << ", joint " << j << " axis " << k;
        for (std::size_t m = 0; m < o.axial.size(); ++m)
            EXPECT_NEAR(o.axial[m], c.hinged ? -statics : base.axial[m], forceTyping) << c.name << ", " << Describe(t) << ", member " << m + 1;
        for (const std::size_t pin : {std::size_t{0}, std::size_t{2}}) {
            const Vec meant = c.hinged ? Vec{pin == 0 ? thrust : -thrust, 0, ArchLoad / 2} : base.reactions[pin];
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(o.reactions[pin][k], meant[k], forceTyping) << c.name << ", " << Describe(t) << ", pin " << pin + 1 << " axis " << k;
        }
    }
    EXPECT_TRUE(refused.empty()) << c.name << " runs untilted, but is refused:" << refused;
}

// The sound side: a twentieth of the load across the arch's plane drives its turn about the pins' line, and
// is refused at every typing, naming the crown, the joint it is typed on.
TEST_P(TiltedArch, ALoadAcrossThePlaneIsRefusedNamingTheCrown)
{
    const ArchCase& c = Arches[GetParam()];
    Structure structure = ArchOf(c);
    structure.loads.front().force[1] = ArchLoad / 20;
    std::string verdicts;
    for (const Typing& t : TiltedTypings(1770 + static_cast<unsigned>(GetParam()), 30)) {
        const Outcome o = RunTyped(structure, t, "tilted_arch_across");
        const std::optional<kiv3d::testing::FreeJointLine> named = kiv3d::testing::ReadFreeJointLine(o.line);
        if (o.ran || !named || named->joint != 2)
            verdicts += "\n  " + Describe(t) + ": " + (o.ran ? "runs" : o.line);
    }
    EXPECT_TRUE(verdicts.empty()) << c.name << " with a load across its plane is refused naming joint 2 elsewhere, but:" << verdicts;
}

std::string ArchNameOf(const ::testing::TestParamInfo<std::size_t>& info)
{
    static const char* const names[] = {"HingedRise1m", "HingedRise30cm", "HingedRise1500mm", "RigidApexRise1m", "RigidApexRise30cm", "RigidApexRise2m"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Arches, TiltedArch, ::testing::Range<std::size_t>(0, std::size(Arches)), ArchNameOf);

// --- Kiv1: a chain of two 5 m members between pins, hinged at its middle joint, 2 t along its line there ---
// Its hinge moves alone across the line: the lever the typing gives it is 2t · 1/5 of its move (4e-4 rad).
// Turned in its plane to slopes from a fixed seed, its joints typed to the millimetre and the load's two
// components to the thousandth (up to 3.5e-4 rad off the line for 2 t), it runs at every slope with the
// members' forces of statics, ±1 t; with a twentieth of the load across the line it is refused everywhere.
TEST(TypedAtAnySlope, AChainLoadedAlongItsLineInKiv1)
{
    std::mt19937 random(71);
    std::uniform_real_distribution<double> slope(0, 360), site(-2000, 2000);
    std::vector<std::array<double, 3>> typings{{0, 0, 0}, {0.003, 0, 0}, {1, 0, 0}, {33.7, 0, 0}, {45, 0, 0}, {90, 0, 0}};
    while (typings.size() < 100)
        typings.push_back({slope(random), site(random), site(random)});
    for (const double across : {0.0, 0.1}) {
        std::string other;
        for (const auto& [degrees, x0, y0] : typings) {
            const double a = degrees * Degree;
            kiv1::testing_support::PlaneFrameBuilder b;
            auto typed = [](double v) { return std::nearbyint(v * 1000) / 1000; };
            std::array<int, 3> joints{};
            for (int k = 0; k <= 2; ++k)
                joints[static_cast<std::size_t>(k)] = b.joint(typed(x0 + 5.0 * k * std::cos(a)), typed(y0 + 5.0 * k * std::sin(a)), k == 1 ? 0 : 2);
            const int first = b.member(joints[0], joints[1], 0, 1), second = b.member(joints[1], joints[2], 1, 0);
            // 2 t along the line and `across` square to it, typed to the thousandth (the program's y down).
            b.jointLoad(joints[1], 1, 0, typed(2 * std::cos(a) - across * std::sin(a)), typed(-(2 * std::sin(a) + across * std::cos(a))));
            const kiv1::PlaneOutcome outcome = b.run();
            if (outcome.ok != (across == 0)) {
                other += "\n  slope " + std::to_string(degrees) + "°: " + (outcome.ok ? "runs" : outcome.message);
                continue;
            }
            if (!outcome.ok) {
                EXPECT_NE(outcome.message.find("joint " + std::to_string(joints[1])), std::string::npos) << outcome.message;
                continue;
            }
            EXPECT_NEAR(std::fabs(b.element(first).NormalI[1]), 1, 1e-3) << degrees << "°";
            EXPECT_NEAR(std::fabs(b.element(second).NormalI[1]), 1, 1e-3) << degrees << "°";
        }
        EXPECT_TRUE(other.empty()) << "the chain with " << across << " t across its line " << (across == 0 ? "runs" : "is refused")
                                   << " untransformed, but:" << other;
    }
}

}  // namespace
