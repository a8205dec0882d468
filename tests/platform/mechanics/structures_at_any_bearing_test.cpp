// One structure, one verdict and one answer at any bearing. Each structure is built turned to bearings from
// 0° to 180.01° (in Kiv3D about the vertical, in Kiv1 as a slope in its own plane), at the origin and
// kilometres out, typed as worked out (single precision) and to the millimetre: it runs everywhere or is
// refused everywhere, and where it runs it gives the movements and forces of statics turned with it.
//
// The loads along a line a structure is free to turn or fold about. A structure's line is known to the
// typing: its joints stand within the tolerance t of where they are meant, so its direction to 2t over its
// length. A load typed along it that stands off it by less than that drives nothing the structure meant would
// feel and is carried along the line; one that stands off by more drives the free motion, and the run is
// refused, whatever the axes. The structures below are some 10 m to 26 m long and turn or fold about points
// 5 m to 26 m from their loads (2t over that, 8e-5 to 4e-4 rad, and up to twice that 19 km out, where single
// precision widens the tolerance to 2.1 mm): loads 1e-6 and 1e-5 rad off the line run everywhere, loads
// 1e-3 rad off are refused everywhere (3e-3 where the lever is 4 m or 5 m). Near those allowances the rounding of the
// typing itself, up to 1e-4 of the line's direction over 10 m to the millimetre and 3e-4 19 km out, decides
// the verdict, which is why no case is put there.
//
// Units: m, t; sections in cm², cm⁴; E = 2.1e7 t/m².

#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double Degree = 0.017453292519943295;
constexpr double E = 2.1e7;

const double Bearings[] = {0, 0.001, 0.003, 0.005, 0.01, 0.05, 1, 33.7, 89.99, 90, 180.01};  // degrees

struct Site {
    const char* name;
    double distance;  // m
    double angle;     // degrees in plan (Kiv1: in its plane), from X
};
const Site Sites[] = {{"origin", 0, 0}, {"5 km", 5000, 0}, {"15 km", 15000, 0}, {"19 km", 19000, 30}};

struct Typing {
    const char* name;
    double step;  // m: coordinates rounded to it; 0: as worked out, in single precision
};
const Typing Typings[] = {{"as worked out", 0}, {"to 1 mm", 1e-3}};

// How far (rad) the loads along a line are turned off it where they run; a structure lists how far off they
// are refused.
const double WithinTheTyping[] = {0, 1e-6, 1e-5};

// --- The structures, by hand -------------------------------------------------------------------------------

// A beam of two 5 m elements (IPE 300, A = 53.8 cm²) on a pin at its first joint and rollers at the others,
// pulled by 20 t along its line at its end: both elements carry N = P, its joints move along the line by
// P·s/(E·A) (s from the pin), nothing bends.
constexpr double BeamLoad = 20, BeamArea = 53.8, BeamIx = 8356;
double BeamAxialStiffness() { return E * BeamArea * 1e-4; }

// A pin-jointed truss of 16 m, four panels of 4 m and 3 m high (3-4-5 diagonals): bottom joints B0..B4 at
// 0, 4, 8, 12, 16 m, top joints T1..T3 above B1..B3; bottom and top chords, posts, end diagonals B0-T1 and
// T3-B4, inner diagonals T1-B2 and B2-T3. A pin at B0, a roller at B4; 10 t down at B2 and 4 t along the
// span at T2. Reactions: B4 takes (10·8 + 4·3)/16 = 5.75 t up, B0 4.25 t up and 4 t back. By joints (t,
// tension positive): B0B1 = B1B2 = 4 + 0.8·85/12 = 29/3; B2B3 = B3B4 = 0.8·115/12 = 23/3; B0T1 = −4.25/0.6 =
// −85/12; T1B2 = 85/12; T3B4 = −5.75/0.6 = −115/12; B2T3 = 115/12; T1T2 = −2·0.8·85/12 = −34/3; T2T3 =
// −2·0.8·115/12 = −46/3; the posts carry nothing. Movements (virtual work, bars of A = 20 cm²): B4 slides
// along the span by Σ N·L over the bottom chord = (29/3 + 29/3 + 23/3 + 23/3)·4/(E·A) = (416/3)/(E·A); B2
// goes down by Σ N·n·L/(E·A) with n the forces of a unit load down at B2 (end diagonals −5/6, inner 5/6,
// bottom chord 2/3, top chord −4/3): 2112/9 over the chords and 10000/72 over the diagonals, 3362/9 in all.
constexpr double TrussArea = 20, TrussInertia = 500;
double TrussAxialStiffness() { return E * TrussArea * 1e-4; }
enum TrussJoint { B0, B1, B2, B3, B4, T1, T2, T3, TrussJoints };
struct Bar {
    TrussJoint i, j;
    double force;      // t, tension positive
    double unitForce;  // of 1 t down at B2
};
const Bar TrussBars[] = {
    {B0, B1, 29.0 / 3, 2.0 / 3},    {B1, B2, 29.0 / 3, 2.0 / 3},    {B2, B3, 23.0 / 3, 2.0 / 3},     {B3, B4, 23.0 / 3, 2.0 / 3},
    {T1, T2, -34.0 / 3, -4.0 / 3},  {T2, T3, -46.0 / 3, -4.0 / 3},  {B1, T1, 0, 0},                  {B2, T2, 0, 0},
    {B3, T3, 0, 0},                 {B0, T1, -85.0 / 12, -5.0 / 6}, {T1, B2, 85.0 / 12, 5.0 / 6},    {B2, T3, 115.0 / 12, 5.0 / 6},
    {T3, B4, -115.0 / 12, -5.0 / 6},
};
constexpr double TrussDown = 10, TrussAlong = 4;
std::array<double, 2> TrussPlace(TrussJoint j)
{
    return j <= B4 ? std::array<double, 2>{4.0 * int(j), 0} : std::array<double, 2>{4.0 * int(j - T1 + 1), 3};
}
double TrussSlide() { return (416.0 / 3) / TrussAxialStiffness(); }
double TrussSag() { return (3362.0 / 9) / TrussAxialStiffness(); }

// The deflection (m, down) at the end of an overhang c beyond the support B of a span a on supports A and
// B, under loads down (t) at places x from A in the span and at places y from B on the overhang: the turn at
// B, θ_B = (Σ Q·y · a/3 − Σ P·x(a² − x²)/(6a)) / EI, times c, and the overhang's own bending as a
// cantilever from B, Σ Q·y²(3c − y)/(6EI).
using LoadsAt = std::vector<std::array<double, 2>>;  // (place, load)
double OverhangEndDeflection(double a, double c, double EI, const LoadsAt& span, const LoadsAt& overhang)
{
    double hogging = 0, sagging = 0, cantilever = 0;
    for (const auto& [y, Q] : overhang) {
        hogging += Q * y * a / 3;
        cantilever += Q * y * y * (3 * c - y) / 6;
    }
    for (const auto& [x, P] : span)
        sagging += P * x * (a * a - x * x) / (6 * a);
    return ((hogging - sagging) * c + cantilever) / EI;
}

// Beams of 26 m in 12 elements of IPE 300 (s = 2.1667 m), 1 t down at every joint no support holds.
constexpr int BeamElements = 12;
constexpr double BeamLength = 26;
double Spacing() { return BeamLength / BeamElements; }
double BeamEI() { return E * BeamIx * 1e-8; }

// A hinged (Gerber) beam on a pin at 0 m and rollers at 8.667 m (joint 4) and 26 m, hinged at 13 m (the
// element before the hinge released there), and H along its line at its far end. The part beyond the hinge
// is a simple span of 13 m: the far roller takes (15.17 + ... + 23.83 − 5·13)/13 = 2.5 t and the hinge
// hands 3.5 t (its own load with it) to the overhang, whose roller takes (2.1667·(1 + 2 + 3 + 5) + 3.5·13)
// / 8.667 = 8 t, and the pin −0.5 t (held down). The roller's moment is 1·2.1667 + 3.5·4.3333 = 17.333 tm;
// the hinge goes down by the end deflection of the overhang (a = 4s, c = 2s) with 1 t at s and 3.5 t at 2s
// beyond the roller. All elements carry N = H and joint k moves along the line by H·k·s/(E·A).
constexpr int GerberRoller = 4, GerberHinge = 6;
double GerberHingeDeflection()
{
    const double s = Spacing();
    return OverhangEndDeflection(4 * s, 2 * s, BeamEI(), {{s, 1}, {2 * s, 1}, {3 * s, 1}}, {{s, 1}, {2 * s, 3.5}});
}

// The same beam without its hinge on two pins at 0 m and 8.667 m, its 17.333 m beyond them an overhang: the
// second pin takes Σ P·x / a = 2.1667·(1 + 2 + 3 + 5 + ... + 12)/8.667 = 74/4 = 18.5 t, the first −7.5 t,
// the moment over the second pin is 2.1667·(1 + ... + 8) = 78 tm, and its tip goes down by the end
// deflection of the overhang (a = 4s, c = 8s) with 1 t at every s beyond the pin. Nothing but the pins' line
// holds its spin, and 15 km out its joints stand up to 6e-8 m off that line.
constexpr int OverhangPin = 4;
double OverhangTipDeflection()
{
    const double s = Spacing();
    LoadsAt overhang;
    for (int j = 1; j <= 8; ++j)
        overhang.push_back({j * s, 1});
    return OverhangEndDeflection(4 * s, 8 * s, BeamEI(), {{s, 1}, {2 * s, 1}, {3 * s, 1}}, overhang);
}

// What one run gave, in the structure's own axes: along its line (or span), across it in plan (Kiv3D only)
// and up in its plane, per joint; and per element its axial force and the largest of its other forces.
struct Movement {
    double along = 0, across = 0, up = 0;
};
struct ElementForces {
    double axial = 0;
    double bendingInPlane = 0;   // largest end moment in the structure's plane (tm)
    double outOfPlane = 0;       // largest shear, moment or torque out of its plane (t, tm)
};
struct Outcome {
    bool ran = false;
    std::string message;
    std::vector<Movement> joints;        // in the structure's own joint order
    std::vector<ElementForces> elements; // in element order
    std::vector<double> upReactions;     // at the structure's supports, in its order (NaN: not read)
};

// One case of the table: a structure, turned, placed and typed, its along-line loads turned off the line.
struct Turned {
    double bearing = 0;   // degrees
    Site site{};
    double step = 0;
    double offLine = 0;   // rad

    // How far a joint may stand, as stored, from where it is meant, over the structure's shortest element
    // `shortest` (m) with its farthest joint `length` from the site: half the step it is typed to, or what
    // single precision leaves of its distance from the origin. The forces and movements of statics on the
    // joints as stored part from those on the joints meant by a few times this share.
    double Typing(double shortest, double length) const
    {
        return std::sqrt(2.0) * std::max(step / 2, std::ldexp(site.distance + length, -24)) / shortest;  // both coordinates in its plane
    }
};

std::string Describe(const Turned& t)
{
    return std::string("bearing ") + std::to_string(t.bearing) + "°, " + t.site.name + ", typed " + (t.step > 0 ? "to 1 mm" : "as worked out") +
           ", loads " + std::to_string(t.offLine) + " rad off the line";
}

// --- Kiv3D: the structures in the vertical plane of the bearing ---------------------------------------------

namespace space {

using kiv3d::AnalysisRun;
using kiv3d::EnglishModel;
using kiv3d::Placement;
using kiv3d::Point;

Placement PlacementOf(const Turned& t)
{
    const double a = t.site.angle * Degree;
    return Placement{{t.site.distance * std::cos(a), t.site.distance * std::sin(a), 0}, t.bearing, t.step};
}

// A load of `along` t along the bearing turned by `off` rad in plan, and `down` t down.
void LoadAt(kiv3d::ModelBuilder& m, std::int32_t joint, const Turned& t, double along, double down)
{
    const double b = t.bearing * Degree + t.offLine;
    m.JointLoad(joint, 1, float(along * std::cos(b)), float(along * std::sin(b)), float(down));
}

Outcome Read(AnalysisRun& run, const Turned& t, const std::vector<std::int32_t>& joints, const std::vector<std::int32_t>& supports)
{
    Outcome outcome;
    outcome.ran = run.Run();
    if (!outcome.ran) {
        outcome.message = run.report.lines.empty() ? "(no line)" : run.report.lines.front();
        return outcome;
    }
    const double b = t.bearing * Degree;
    for (const std::int32_t j : joints) {
        const kiv3d::JointDisplacementRecord d = run.Displacement(j, 1);
        const kiv3d::JointRecord& r = run.s.JointTable[static_cast<std::size_t>(j)];
        // A direction the support holds keeps its reaction there, scaled: it does not move.
        const double x = (r.Support == 0 || r.Support == 3) ? d[1] : 0, y = (r.Support == 0 || r.Support == 3) ? d[2] : 0;
        const double z = r.Support == 0 ? d[3] : 0;
        outcome.joints.push_back({x * std::cos(b) + y * std::sin(b), -x * std::sin(b) + y * std::cos(b), z});
    }
    for (const std::int32_t j : supports)
        outcome.upReactions.push_back(-kiv3d::HeldReactionScale * run.Displacement(j, 1)[3]);
    for (std::int32_t e = 1; e <= run.s.AnalysisElementCount; ++e) {
        const kiv3d::MemberForceRecord f = run.Forces(e, 1);
        using namespace kiv3d;
        // Mx and Tx bend an element in its vertical plane (the structure's), My and Ty across it.
        outcome.elements.push_back({f[Ni], std::max(std::fabs(f[Mxi]), std::fabs(f[Mxj])),
                                    std::max({std::fabs(f[Myi]), std::fabs(f[Myj]), std::fabs(f[Tyi]), std::fabs(f[Mbi])})});
    }
    return outcome;
}

Outcome Beam(const Turned& t)
{
    EnglishModel model(kiv3d::FreshFolder("at_any_bearing_beam") + "/B");
    auto& [s, m] = model;
    const Placement p = PlacementOf(t);
    std::vector<std::int32_t> joints;
    for (int k = 0; k <= 2; ++k)
        joints.push_back(kiv3d::joint(m, p.At(5.0 * k, 0), k == 0 ? 2 : 3));
    for (int k = 0; k < 2; ++k)
        m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], kiv3d::testing::Ipe300);
    LoadAt(m, joints[2], t, BeamLoad, 0);
    AnalysisRun run(s);
    return Read(run, t, joints, joints);
}

Outcome Truss(const Turned& t)
{
    EnglishModel model(kiv3d::FreshFolder("at_any_bearing_truss") + "/T");
    auto& [s, m] = model;
    const Placement p = PlacementOf(t);
    std::vector<std::int32_t> joints;
    for (int k = 0; k < TrussJoints; ++k) {
        const std::array<double, 2> at = TrussPlace(TrussJoint(k));
        joints.push_back(kiv3d::joint(m, p.At(at[0], at[1]), k == B0 ? 2 : k == B4 ? 3 : 0));
    }
    const kiv3d::Section bar{float(TrussArea), float(TrussInertia), float(TrussInertia), 10};
    for (const Bar& bar_ : TrussBars)
        m.Member(joints[bar_.i], joints[bar_.j], bar, 0, 1, 1);
    LoadAt(m, joints[B2], t, 0, TrussDown);
    LoadAt(m, joints[T2], t, TrussAlong, 0);
    AnalysisRun run(s);
    return Read(run, t, joints, {joints[B0], joints[B4]});
}

// The 26 m beam of 12 elements, 1 t down at every joint no support holds: hinged at joint 6 on a pin and
// rollers at joints 4 and 12 with H along its line at its far end, or whole on pins at joints 0 and 4.
Outcome LongBeam(const Turned& t, bool hinged, double H)
{
    EnglishModel model(kiv3d::FreshFolder("at_any_bearing_long_beam") + "/G");
    auto& [s, m] = model;
    const Placement p = PlacementOf(t);
    auto supportOf = [hinged](int k) {
        if (hinged)
            return k == 0 ? 2 : (k == GerberRoller || k == BeamElements) ? 3 : 0;
        return k == 0 || k == OverhangPin ? 2 : 0;
    };
    std::vector<std::int32_t> joints, supports;
    for (int k = 0; k <= BeamElements; ++k) {
        joints.push_back(kiv3d::joint(m, p.At(k * Spacing(), 0), supportOf(k)));
        if (supportOf(k) != 0)
            supports.push_back(joints.back());
    }
    for (int k = 0; k < BeamElements; ++k)
        m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], kiv3d::testing::Ipe300, 0, 0,
                 hinged && k + 1 == GerberHinge ? 1 : 0);
    for (int k = 1; k <= BeamElements; ++k)
        if (supportOf(k) == 0)
            LoadAt(m, joints[static_cast<std::size_t>(k)], t, 0, 1);
    if (H != 0)
        LoadAt(m, joints[BeamElements], t, H, 0);
    AnalysisRun run(s);
    return Read(run, t, joints, supports);
}

}  // namespace space

// --- The checks against the hand results, the same for both programs ----------------------------------------

// The share of its size by which a result may part from the hand result, beside what the typing moves the
// joints by (Turned::Typing): a few units of single precision, in which the results are kept.
constexpr double Kept = 1e-5;

// The supports' reactions up (square to the structure's line in its plane), where the run gives them.
void ExpectReactions(const Outcome& o, const std::vector<double>& statics, double within)
{
    ASSERT_EQ(o.upReactions.size(), statics.size());
    for (std::size_t k = 0; k < statics.size(); ++k)
        if (!std::isnan(o.upReactions[k]))
            EXPECT_NEAR(o.upReactions[k], statics[k], within) << "support " << k;
}

// The beam: N = P in both elements, joints along the line by P·s/(EA), nothing across or up, no bending.
void ExpectBeam(const Outcome& o, const Turned& t)
{
    const double end = BeamLoad * 10 / BeamAxialStiffness(), within = Kept + 4 * t.Typing(5, 10);
    for (std::size_t k = 0; k < o.joints.size(); ++k) {
        EXPECT_NEAR(o.joints[k].along, end * double(k) / 2, within * end) << "joint " << k << " along the line";
        EXPECT_NEAR(o.joints[k].across, 0, within * end) << "joint " << k << " across the line";
        EXPECT_NEAR(o.joints[k].up, 0, within * end) << "joint " << k << " up";
    }
    for (std::size_t e = 0; e < o.elements.size(); ++e) {
        EXPECT_NEAR(o.elements[e].axial, BeamLoad, within * BeamLoad) << "element " << e + 1;
        EXPECT_LT(o.elements[e].bendingInPlane, within * BeamLoad) << "element " << e + 1 << " bends";
        EXPECT_LT(o.elements[e].outOfPlane, within * BeamLoad) << "element " << e + 1 << " bends across its plane";
    }
}

// The truss: the bars' forces of statics (the posts none), B4 sliding along the span and B2 going down as
// virtual work gives, nothing across the plane. `extraSag` is what the supports add to B2's sag.
void ExpectTruss(const Outcome& o, const Turned& t, double extraSag)
{
    const double sag = TrussSag() + extraSag, within = Kept + 4 * t.Typing(3, 16), largest = 46.0 / 3;
    ExpectReactions(o, {4.25, 5.75}, within * largest);
    EXPECT_NEAR(o.joints[B4].along, TrussSlide(), within * TrussSlide()) << "B4 along the span";
    EXPECT_NEAR(o.joints[B2].up, -sag, within * sag) << "B2 down";
    for (std::size_t k = 0; k < TrussJoints; ++k)
        EXPECT_NEAR(o.joints[k].across, 0, within * sag) << "joint " << k << " across the plane";
    ASSERT_GE(o.elements.size(), std::size(TrussBars));
    for (std::size_t e = 0; e < std::size(TrussBars); ++e) {
        EXPECT_NEAR(o.elements[e].axial, TrussBars[e].force, within * largest) << "bar " << e + 1;
        EXPECT_LT(o.elements[e].bendingInPlane + o.elements[e].outOfPlane, within * largest) << "bar " << e + 1 << " bends";
    }
}

// The hinged beam: its reactions, N = H, the roller's moment, the hinge's deflection, movements along the
// line by H·s/(EA) and none across.
void ExpectGerber(const Outcome& o, const Turned& t, double H)
{
    const double sag = GerberHingeDeflection(), stretch = H * BeamLength / BeamAxialStiffness(), loads = 10;
    const double within = Kept + 4 * t.Typing(Spacing(), BeamLength), rollerMoment = 1 * Spacing() + 3.5 * 2 * Spacing();
    ExpectReactions(o, {-0.5, 8, 2.5}, within * loads);
    EXPECT_NEAR(o.joints[GerberHinge].up, -sag, within * sag) << "hinge down";
    // The typing tilts each element by up to twice its joints' rounding over its length, by which the beam's
    // deflection in its plane shows along its line.
    double largestUp = 0;
    for (const Movement& m : o.joints)
        largestUp = std::max(largestUp, std::fabs(m.up));
    for (std::size_t k = 0; k < o.joints.size(); ++k) {
        EXPECT_NEAR(o.joints[k].along, stretch * double(k) / BeamElements, within * stretch + 2 * t.Typing(Spacing(), BeamLength) * largestUp)
            << "joint " << k << " along";
        EXPECT_NEAR(o.joints[k].across, 0, within * sag) << "joint " << k << " across";
    }
    for (std::size_t e = 0; e < o.elements.size() && e < BeamElements; ++e) {
        EXPECT_NEAR(o.elements[e].axial, H, within * loads) << "element " << e + 1;
        EXPECT_LT(o.elements[e].outOfPlane, within * loads) << "element " << e + 1 << " bends across its plane";
    }
    EXPECT_NEAR(o.elements[GerberRoller - 1].bendingInPlane, rollerMoment, within * rollerMoment) << "at the roller";
}

// The beam with the overhang: its pins' reactions, the moment over the second pin, its tip's deflection,
// nothing along or across the line.
void ExpectOverhang(const Outcome& o, const Turned& t)
{
    const double tip = OverhangTipDeflection(), loads = 11, pinMoment = 36 * Spacing();
    const double within = Kept + 4 * t.Typing(Spacing(), BeamLength);
    ExpectReactions(o, {-7.5, 18.5}, within * loads);
    EXPECT_NEAR(o.joints[BeamElements].up, -tip, within * tip) << "tip down";
    for (std::size_t k = 0; k < o.joints.size(); ++k) {
        EXPECT_NEAR(o.joints[k].along, 0, within * tip) << "joint " << k << " along";
        EXPECT_NEAR(o.joints[k].across, 0, within * tip) << "joint " << k << " across";
    }
    for (std::size_t e = 0; e < o.elements.size(); ++e) {
        EXPECT_LT(std::fabs(o.elements[e].axial), within * loads) << "element " << e + 1;
        EXPECT_LT(o.elements[e].outOfPlane, within * loads) << "element " << e + 1 << " bends across its plane";
    }
    EXPECT_NEAR(o.elements[OverhangPin - 1].bendingInPlane, pinMoment, within * pinMoment) << "over the second pin";
}

// --- Kiv1: the structures turned in its own plane (bearing: the slope) -----------------------------------------

namespace plane {

using kiv1::testing_support::PlaneFrameBuilder;

// The model's place of a point `along` and `up` in the structure's turned plane, typed to the step.
std::array<double, 2> PlaceOf(const Turned& t, double along, double up)
{
    const double a = t.site.angle * Degree, b = t.bearing * Degree;
    auto typed = [&t](double v) { return t.step > 0 ? std::nearbyint(v / t.step) * t.step : v; };
    return {typed(t.site.distance * std::cos(a) + along * std::cos(b) - up * std::sin(b)),
            typed(t.site.distance * std::sin(a) + along * std::sin(b) + up * std::cos(b))};
}

// A load of `along` t along the structure's line turned by `off` rad in its plane, and `down` t down
// (square to its line, in its plane); the program takes a load down as positive.
void LoadAt(PlaneFrameBuilder& b, int joint, const Turned& t, double along, double down)
{
    const double a = t.bearing * Degree + t.offLine, c = t.bearing * Degree;
    b.jointLoad(joint, 1, 0, along * std::cos(a) + down * std::sin(c), -(along * std::sin(a) - down * std::cos(c)));
}

// A support that turns with the structure: a pinned link of `area` cm², 1 m long, from a pin 1 m below
// `joint` (square to the structure's line), which holds the joint square to the line and lets it slide along
// it as a roller would. Its force, compression negative, is the support's reaction down.
int Link(PlaneFrameBuilder& b, int joint, const Turned& t, double along, double area)
{
    const std::array<double, 2> foot = PlaceOf(t, along, -1);
    return b.member(b.joint(foot[0], foot[1], 2), joint, 1, 1, area, 1e4);
}

constexpr double StiffLink = 1e4;  // cm²: 1 m of it shortens by 5e-8 m a tonne

Outcome Read(PlaneFrameBuilder& b, const Turned& t, const std::vector<int>& joints, const std::vector<int>& links, std::size_t pins)
{
    Outcome outcome;
    const kiv1::PlaneOutcome run = b.run();
    outcome.ran = run.ok;
    if (!run.ok) {
        outcome.message = run.message;
        return outcome;
    }
    const double c = std::cos(t.bearing * Degree), s = std::sin(t.bearing * Degree);
    for (const int j : joints) {
        const kiv1::JointDisplacement d = b.displacement(j);
        const double x = d.x, y = -d.y;  // the analysis frame's y runs down
        outcome.joints.push_back({x * c + y * s, 0, -x * s + y * c});
    }
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e)
        outcome.elements.push_back({double(b.element(e).NormalI[1]), std::max(std::fabs(b.element(e).MomentI[1]), std::fabs(b.element(e).MomentJ[1])), 0});
    outcome.upReactions.assign(pins, std::nan(""));
    for (const int m : links)
        outcome.upReactions.push_back(-double(b.element(m).NormalI[1]));
    return outcome;
}

// Two members of the beam's section in line, 5 m each, between pins, hinged at their middle joint: nothing
// holds that joint across the line in the frame's plane but its members' turns about the pins, a free
// motion of one joint alone. 20 t along the line there: the first member carries P/2 in tension, the second
// P/2 in compression, and the joint moves along the line by (P/2)·5/(EA).
Outcome Chain(const Turned& t)
{
    PlaneFrameBuilder b;
    b.s.ElasticModulus = E;
    std::vector<int> joints;
    for (int k = 0; k <= 2; ++k) {
        const std::array<double, 2> at = PlaceOf(t, 5.0 * k, 0);
        joints.push_back(b.joint(at[0], at[1], k == 1 ? 0 : 2));
    }
    b.member(joints[0], joints[1], 0, 1, BeamArea, BeamIx);
    b.member(joints[1], joints[2], 1, 0, BeamArea, BeamIx);
    LoadAt(b, joints[1], t, BeamLoad, 0);
    return Read(b, t, joints, {}, 0);
}

Outcome Truss(const Turned& t)
{
    PlaneFrameBuilder b;
    b.s.ElasticModulus = E;
    std::vector<int> joints;
    for (int k = 0; k < TrussJoints; ++k) {
        const std::array<double, 2> at = TrussPlace(TrussJoint(k)), place = PlaceOf(t, at[0], at[1]);
        joints.push_back(b.joint(place[0], place[1], k == B0 ? 2 : 0));
    }
    for (const Bar& bar : TrussBars)
        b.member(joints[bar.i], joints[bar.j], 1, 1, TrussArea, TrussInertia);
    const int link = Link(b, joints[B4], t, 16, TrussArea);
    LoadAt(b, joints[B2], t, 0, TrussDown);
    LoadAt(b, joints[T2], t, TrussAlong, 0);
    return Read(b, t, joints, {link}, 1);
}

// The 26 m hinged beam on a pin at joint 0 and links at joints 4 and 12.
Outcome Gerber(const Turned& t, double H)
{
    PlaneFrameBuilder b;
    b.s.ElasticModulus = E;
    std::vector<int> joints;
    for (int k = 0; k <= BeamElements; ++k) {
        const std::array<double, 2> at = PlaceOf(t, k * Spacing(), 0);
        joints.push_back(b.joint(at[0], at[1], k == 0 ? 2 : 0));
    }
    for (int k = 0; k < BeamElements; ++k)
        b.member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], 0, k + 1 == GerberHinge ? 1 : 0, BeamArea, BeamIx);
    const int roller = Link(b, joints[GerberRoller], t, GerberRoller * Spacing(), StiffLink);
    const int farRoller = Link(b, joints[BeamElements], t, BeamLength, StiffLink);
    for (int k = 1; k < BeamElements; ++k)
        if (k != GerberRoller)
            LoadAt(b, joints[static_cast<std::size_t>(k)], t, 0, 1);
    if (H != 0)
        LoadAt(b, joints[BeamElements], t, H, 0);
    return Read(b, t, joints, {roller, farRoller}, 1);
}

}  // namespace plane

// The chain: its members' forces, its middle joint along the line, no bending. Where its joints stand
// within twice the tolerance of level or plumb it is laid so, and its line is then known to 2t/L: its joint
// moves across the typed line by up to that share of its move along it.
void ExpectChain(const Outcome& o, const Turned& t)
{
    const double move = BeamLoad / 2 * 5 / BeamAxialStiffness(), within = Kept + 4 * t.Typing(5, 10);
    const double line = 2 * test_support::TypingTolerance(5, t.site.distance + 10) / 10;
    EXPECT_NEAR(o.joints[1].along, move, within * move) << "the middle joint along the line";
    EXPECT_NEAR(o.joints[1].up, 0, (within + line) * move) << "the middle joint across the line";
    ASSERT_EQ(o.elements.size(), 2u);
    EXPECT_NEAR(o.elements[0].axial, BeamLoad / 2, within * BeamLoad);
    EXPECT_NEAR(o.elements[1].axial, -BeamLoad / 2, within * BeamLoad);
    for (const ElementForces& e : o.elements)
        EXPECT_LT(e.bendingInPlane, within * BeamLoad) << "bends";
}

// --- The table ------------------------------------------------------------------------------------------------

struct Structure {
    const char* name;
    std::function<Outcome(const Turned&)> run;
    std::function<void(const Outcome&, const Turned&)> expect;
    // How far off the line (rad) its loads along the line drive a free motion; 0: none do.
    double beyondTheTyping = 1e-3;
};

// Runs the structure at every bearing, site and typing with its along-line loads on the line and off it:
// where the loads stand within the typing it runs with the hand results, beyond it it is refused, everywhere.
void ExpectOneVerdictAtEveryBearing(const Structure& structure, const Typing& typing)
{
    std::vector<double> offsets(std::begin(WithinTheTyping), std::end(WithinTheTyping));
    if (structure.beyondTheTyping > 0)
        offsets.push_back(structure.beyondTheTyping);
    for (const double off : offsets) {
        const bool runs = structure.beyondTheTyping == 0 || off < structure.beyondTheTyping;
        std::string otherVerdicts;
        for (const Site& site : Sites)
            for (const double bearing : Bearings) {
                const Turned t{bearing, site, typing.step, off};
                SCOPED_TRACE(std::string(structure.name) + ", " + Describe(t));
                const Outcome o = structure.run(t);
                if (o.ran != runs) {
                    otherVerdicts += "\n  " + Describe(t) + (o.ran ? ": runs" : ": refused: " + o.message);
                    continue;
                }
                if (o.ran)
                    structure.expect(o, t);
            }
        EXPECT_TRUE(otherVerdicts.empty()) << structure.name << " typed " << typing.name << " with loads " << off << " rad off the line "
                                           << (runs ? "runs" : "is refused") << " elsewhere, but:" << otherVerdicts;
    }
}

const Structure SpaceStructures[] = {
    {"beam on a pin and rollers pulled along its line", space::Beam, ExpectBeam},
    // Its loaded top joint folds across the plane alone, about its 4 m chords: 2t over 4 m is 5e-4 rad, and
    // 1.1e-3 rad 19 km out, so its along-line load is refused 3e-3 off the line, as the chain's is.
    {"pin-jointed truss loaded in its plane", space::Truss, [](const Outcome& o, const Turned& t) { ExpectTruss(o, t, 0); }, 3e-3},
    {"hinged beam loaded down and along its line", [](const Turned& t) { return space::LongBeam(t, true, 5); },
     [](const Outcome& o, const Turned& t) { ExpectGerber(o, t, 5); }},
    {"hinged beam loaded down only", [](const Turned& t) { return space::LongBeam(t, true, 0); },
     [](const Outcome& o, const Turned& t) { ExpectGerber(o, t, 0); }, 0},
    {"beam on two pins with an overhang loaded down", [](const Turned& t) { return space::LongBeam(t, false, 0); }, ExpectOverhang, 0},
};

class Kiv3DAtAnyBearing : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(Kiv3DAtAnyBearing, OneVerdictAndTheAnswersOfStatics)
{
    const auto [structure, typing] = GetParam();
    ExpectOneVerdictAtEveryBearing(SpaceStructures[structure], Typings[typing]);
}

std::string NameOfSpaceCase(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info)
{
    static const char* const structures[] = {"BeamOnAPinAndRollers", "PinJointedTruss", "HingedBeamDownAndAlong", "HingedBeamDownOnly",
                                             "BeamOnTwoPinsWithAnOverhang"};
    return std::string(structures[std::get<0>(info.param)]) + (std::get<1>(info.param) == 0 ? "_AsWorkedOut" : "_ToTheMillimetre");
}

INSTANTIATE_TEST_SUITE_P(Structures, Kiv3DAtAnyBearing,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(SpaceStructures)), ::testing::Range<std::size_t>(0, 2)),
                         NameOfSpaceCase);

// The beam as a user typed it: a pin at (0, 0, 0), rollers at (5, 0.00045, 0) and (10, 0.0009, 0), 20 t along
// its line at its end. Its joints spread 0.9 mm across X, within twice the typing tolerance, and it was laid
// along X, which turned its line by 9e-5 rad and left 20 t · 9e-5 = 1.8e-3 t across it, driving the turn
// in plan ("3 joint free Y"). On its own line it carries the load along it: N = 20 t in both elements, its
// end moves P·L/(EA) = 20 · 10 / (2.1e7 · 53.8e-4) = 1.770 mm along the line; 1e-5 rad off the line alike,
// 1e-3 rad off it drives the turn.
TEST(ABeamNearAnAxis, AsTypedCarriesALoadAlongItsLine)
{
    const double length = std::hypot(10.0, 0.0009), along[2] = {10 / length, 0.0009 / length};
    for (const auto& [off, runs] : {std::pair{0.0, true}, std::pair{1e-5, true}, std::pair{1e-3, false}}) {
        SCOPED_TRACE(::testing::Message() << "load " << off << " rad off the line");
        kiv3d::EnglishModel model(kiv3d::FreshFolder("beam_near_an_axis") + "/B");
        auto& [s, m] = model;
        const std::int32_t pin = m.Joint(0, 0, 0, 2), middle = m.Joint(5, 0.00045f, 0, 3), end = m.Joint(10, 0.0009f, 0, 3);
        m.Member(pin, middle, kiv3d::testing::Ipe300);
        m.Member(middle, end, kiv3d::testing::Ipe300);
        const double c = std::cos(off), sn = std::sin(off);
        m.JointLoad(end, 1, float(BeamLoad * (along[0] * c - along[1] * sn)), float(BeamLoad * (along[1] * c + along[0] * sn)), 0);
        kiv3d::AnalysisRun run(s);
        ASSERT_EQ(run.Run(), runs) << (run.report.lines.empty() ? "" : run.report.lines.front());
        if (!runs)
            continue;
        const double stretch = BeamLoad * length / BeamAxialStiffness();
        const kiv3d::JointDisplacementRecord d = run.Displacement(end, 1);
        EXPECT_NEAR(d[1] * along[0] + d[2] * along[1], stretch, 1e-5 * stretch) << "along the line";
        EXPECT_NEAR(-d[1] * along[1] + d[2] * along[0], 0, 1e-5 * stretch) << "across the line";
        for (std::int32_t e = 1; e <= 2; ++e) {
            const kiv3d::MemberForceRecord f = run.Forces(e, 1);
            EXPECT_NEAR(f[kiv3d::Ni], BeamLoad, 1e-5 * BeamLoad) << "element " << e;
            EXPECT_LT(std::max({std::fabs(f[kiv3d::Tyi]), std::fabs(f[kiv3d::Myi]), std::fabs(f[kiv3d::Myj])}), 1e-5 * BeamLoad) << "element " << e;
        }
    }
}

// Kiv1 turns the structures in its own plane; a roller there holds the vertical, so the supports that must
// turn with them are pinned links. Only the chain has a free motion in a plane frame, which its loads off
// the line drive; the truss and the hinged beam have none, and a load off the line is a load on them.
const Structure PlaneStructures[] = {
    {"two members in line hinged between pins, pulled along their line", plane::Chain, ExpectChain, 3e-3},
    {"pin-jointed truss loaded in its plane", plane::Truss,
     [](const Outcome& o, const Turned& t) { ExpectTruss(o, t, 23.0 / 8 / TrussAxialStiffness()); }, 0},
    {"hinged beam loaded down and along its line", [](const Turned& t) { return plane::Gerber(t, 5); },
     [](const Outcome& o, const Turned& t) { ExpectGerber(o, t, 5); }, 0},
};

class Kiv1AtAnySlope : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(Kiv1AtAnySlope, OneVerdictAndTheAnswersOfStatics)
{
    const auto [structure, typing] = GetParam();
    ExpectOneVerdictAtEveryBearing(PlaneStructures[structure], Typings[typing]);
}

std::string NameOfPlaneCase(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info)
{
    static const char* const structures[] = {"ChainHingedBetweenPins", "PinJointedTruss", "HingedBeamDownAndAlong"};
    return std::string(structures[std::get<0>(info.param)]) + (std::get<1>(info.param) == 0 ? "_AsWorkedOut" : "_ToTheMillimetre");
}

INSTANTIATE_TEST_SUITE_P(Structures, Kiv1AtAnySlope,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(PlaneStructures)), ::testing::Range<std::size_t>(0, 2)),
                         NameOfPlaneCase);

}  // namespace
