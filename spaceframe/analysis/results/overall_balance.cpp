#include "spaceframe/analysis/results/overall_balance.h"

#include "spaceframe/analysis/direction_names.h"
#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/elements/joint_places.h"
#include "spaceframe/analysis/results/result_guards.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/mechanics/loads_along_motion.h"
#include "platform/mechanics/member_load_place.h"
#include "platform/mechanics/separate_structures.h"
#include "platform/mechanics/structure_statics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kiv3d {

namespace {

namespace mech = platform::mechanics;
using mech::Vector3;

// Kiv3D rounds each element's length to 0.01 mm (RoundedElementLength): the span its fixed-end forces are
// worked out over, and the stretches its neighbours start from, may differ from the real ones by that much.
constexpr double LengthStep = 1 / mech::thresholds::ElementLengthsPerMetre;


std::string figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

// The elements of each member: all of a member's elements stand together in the table, from its joint I on.
struct MemberElements {
    std::vector<std::int32_t> first, count;
};

MemberElements elementsOfMembers(const ProgramState& s, std::int32_t elements)
{
    MemberElements m;
    m.first.assign(static_cast<std::size_t>(std::max(s.MemberCount, 0)) + 1, 0);
    m.count.assign(m.first.size(), 0);
    for (std::int32_t e = 1; e <= elements; ++e) {
        const std::int32_t member = s.AnalysisElementTable[static_cast<std::size_t>(e)].Member;
        if (member < 1 || member > s.MemberCount)
            continue;
        if (m.count[static_cast<std::size_t>(member)]++ == 0)
            m.first[static_cast<std::size_t>(member)] = e;
    }
    return m;
}

double distance(const Vector3& a, const Vector3& b, bool inPlan)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1], dz = inPlan ? 0.0 : b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// One element's stretch of its member and the direction its loads act in.
struct Stretch {
    Vector3 I{}, J{};
    double start = 0, next = 0;  // from the member's joint I, in the load's measure
    double length = 0;           // the element's own length in that measure
    Vector3 direction{};         // the force of a unit load value
    bool carries = false;        // a load of this kind acts on the element
};

// The force a load value of 1 exerts, from the member's direction and the load's kind: a load in direction X
// acts along the member's horizontal axis square to it (x at angle 0); any other along its axis square to it in
// its vertical plane, downward for a positive value (y at angle 0, upward), except a load along the member in
// direction Y on a member whose axes are those of a vertical one, which acts along that axis; a load per metre
// of plan in any direction but X is vertical, downward, and carried wherever the member has a plan length. The
// member's angle turns the section, never the load.
Vector3 unitLoad(const MemberLoadRecord& load, const Vector3& I, const Vector3& J, bool withoutPlanLength, bool& carries)
{
    const double dx = J[0] - I[0], dy = J[1] - I[1], dz = J[2] - I[2];
    const bool vertical = IsVerticalElement(dx, dy, dz);
    const bool perPlan = load.LoadType == 0;
    carries = !(perPlan && withoutPlanLength);
    const AxisRotation axes = ElementAxes(dx, dy, dz, 0);
    const Vector3& x0 = axes[0];
    const Vector3& y0 = axes[2];
    if (load.Direction == 1)
        return x0;
    if (perPlan)
        return {0, 0, -1};
    if (load.Direction == 2 && load.LoadType == 1 && vertical)
        return y0;
    return {-y0[0], -y0[1], -y0[2]};
}

}  // namespace

std::vector<std::string> OverallBalanceFaultLines(const ProgramState& s, AnalysisState& a,
                                                  const platform::mechanics::JointBalance& balance)
{
    std::vector<std::string> lines;
    const std::int32_t joints = std::max(s.JointCount, 0);
    const std::int32_t elements =
        std::clamp<std::int32_t>(s.AnalysisElementCount, 0, static_cast<std::int32_t>(s.AnalysisElementTable.size()) - 1);
    const int loadings = std::min({s.LoadCaseCount, MaxAnalysisLoadings, balance.Loadings()});
    if (joints < 1 || elements < 1 || loadings < 1)
        return lines;

    std::vector<Vector3> places(static_cast<std::size_t>(joints) + 1);
    for (std::int32_t j = 1; j <= joints; ++j)
        places[static_cast<std::size_t>(j)] = PlaceOf(s, a.Places, j);
    std::optional<mech::SeparateStructures> scratch;
    if (!a.Structures)
        scratch = SeparateStructuresOfRun(s, a);
    const mech::SeparateStructures& structures = a.Structures ? *a.Structures : *scratch;
    mech::StructureStatics statics(structures, loadings);
    auto placeOf = [&](std::int32_t j) { return places[static_cast<std::size_t>(j)]; };

    // The joint loads as typed: Pz downward, moments about the axes.
    for (std::int32_t row = 1; row <= a.JointLoadRowCount && row < static_cast<std::int32_t>(s.JointLoadTable.size()); ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        const int structure = structures.Of(load.Joint);
        if (structure == 0 || load.Joint > joints)
            continue;
        statics.AddLoad(structure, loading, placeOf(load.Joint), {load.Px, load.Py, -double(load.Pz)},
                        {load.Mx, load.My, load.Mz});
        const mech::TypedJointLoad typed = mech::TypedAsComponents({load.Px, load.Py, load.Pz}, {load.Mx, load.My, load.Mz}, 3, 3);
        statics.AllowTypedLoad(structure, loading, placeOf(load.Joint), typed.forceTyping, typed.momentTyping);
    }

    // The member loads as typed, over the stretches of their members.
    const MemberElements ofMember = elementsOfMembers(s, elements);
    const std::int32_t memberLoads =
        std::clamp<std::int32_t>(s.MemberLoadCount, 0, static_cast<std::int32_t>(s.MemberLoadTable.size()) - 1);
    std::vector<Stretch> stretches;
    for (std::int32_t row = 1; row <= memberLoads; ++row) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(row)];
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading > loadings || load.Member < 1 || load.Member > s.MemberCount || (load.Q1 == 0 && load.Q2 == 0))
            continue;
        const std::int32_t count = ofMember.count[static_cast<std::size_t>(load.Member)];
        if (count == 0)
            continue;
        const std::int32_t first = ofMember.first[static_cast<std::size_t>(load.Member)];
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(load.Member)];
        const int structure = structures.Of(member.JointI);
        if (structure == 0)
            continue;
        const bool inPlan = load.LoadType == 0;
        const Vector3 memberI = placeOf(member.JointI), memberJ = placeOf(member.JointJ);
        const double memberLength = distance(memberI, memberJ, inPlan);
        // The plan length as this check measures it, from the run's places: none within the reach of a place
        // typed along the member (member_load_place.h), never the analysis' own verdict on the member.
        const double reach = std::max(mech::Norm(memberI), mech::Norm(memberJ));
        const bool withoutPlanLength =
            mech::WithoutPlanLength(distance(memberI, memberJ, true), mech::LoadPlaceTolerance(reach));
        stretches.clear();
        for (std::int32_t e = first; e < first + count; ++e) {
            const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
            Stretch stretch;
            stretch.I = placeOf(element.JointI);
            stretch.J = placeOf(element.JointJ);
            stretch.start = distance(memberI, stretch.I, inPlan);
            stretch.next = element.JointJ == member.JointJ ? memberLength : distance(memberI, stretch.J, inPlan);
            stretch.length = distance(stretch.I, stretch.J, inPlan);
            stretch.direction = unitLoad(load, stretch.I, stretch.J, withoutPlanLength, stretch.carries);
            stretches.push_back(stretch);
        }
        // A place along the member on the element whose stretch holds it.
        auto place = [](const Stretch& stretch, double at) {
            const double f = stretch.length > 0 ? (at - stretch.start) / stretch.length : 0.0;
            return mech::Plus(stretch.I, mech::Scaled(mech::Minus(stretch.J, stretch.I), f));
        };
        auto addForce = [&](const Stretch& stretch, double at, double value) {
            if (!stretch.carries || value == 0)
                return;
            statics.AddLoad(structure, loading, place(stretch, at), mech::Scaled(stretch.direction, value));
            // The element's rounded length moves the load's lever by up to its step.
            statics.AllowRounding(structure, loading, 0, std::fabs(value) * LengthStep);
        };

        if (load.A2 == 0) {
            // The analysis stands a point load within PointLoadOnJoint of a joint of its member on that joint,
            // taken by the element starting there (each element's stretch moved back by as much): its lever
            // moves by its distance from the joint, and it acts in that element's direction, as an element of a
            // member kinked at the joint takes it.
            constexpr double onJoint = mech::thresholds::PointLoadOnJoint;
            const double at = mech::PlaceOnMember(load.A1, memberLength);
            for (const Stretch& stretch : stretches)
                if (at < stretch.next - onJoint || &stretch == &stretches.back()) {
                    addForce(stretch, at, load.Q1);
                    const double off = std::min(std::fabs(at - stretch.start), std::fabs(stretch.next - at));
                    if (stretch.carries && off <= onJoint + LengthStep)
                        statics.AllowRounding(structure, loading, 0, std::fabs(double(load.Q1)) * off);
                    break;
                }
            continue;
        }
        // Q1 at A1 to Q2 where the load ends, cut at the member's end; each element's part of it as two
        // triangles (Q1's falling to 0, Q2's rising from 0), each resultant at its third.
        const double from = load.A1, to = std::min(double(load.A1) + load.A2, memberLength);
        if (!(to > from))
            continue;
        auto q = [&](double x) { return load.Q1 + (double(load.Q2) - load.Q1) * (x - from) / (to - from); };
        for (const Stretch& stretch : stretches) {
            const double p0 = std::max(from, stretch.start), p1 = std::min(to, stretch.next);
            if (!(p1 > p0) || !stretch.carries)
                continue;
            const double q0 = q(p0), q1 = q(p1), extent = p1 - p0;
            addForce(stretch, p0 + extent / 3, q0 * extent / 2);
            addForce(stretch, p0 + 2 * extent / 3, q1 * extent / 2);
            // Its neighbours' stretches and its own span may differ by the length step at each end: the
            // intensity over that, and a load per metre of plan turned by the rounded length.
            const double rounding = (std::fabs(q0) + std::fabs(q1)) * LengthStep +
                                    (std::fabs(q0) + std::fabs(q1)) * extent / 2 * LengthStep / std::max(stretch.length, LengthStep);
            statics.AllowRounding(structure, loading, rounding, rounding * structures.Size(structure));
        }
    }

    // An element's stiffness is worked out over its length rounded to the length step: the lever of the force
    // it carries across itself is off by as much as its length is, and so are the moments its supports take.
    if (RandomAccessFile* forces = a.Files.Find(MemberForceFileNumber)) {
        MemberForceRecord record;
        for (std::int32_t e = 1; e <= elements; ++e) {
            const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
            const Vector3 d = mech::Minus(placeOf(element.JointJ), placeOf(element.JointI));
            const double off = std::fabs(RoundedElementLength(d[0], d[1], d[2]) - mech::Norm(d));
            const int structure = structures.Of(element.JointI);
            if (!(off > 0) || structure == 0)
                continue;
            for (int c = 1; c <= loadings; ++c) {
                if (!forces->Get(MemberForceRecordNumber(e, c, s.LoadCaseCount), record))
                    continue;
                const double across = std::max(std::hypot(double(record[Txi]), double(record[Tyi])),
                                               std::hypot(double(record[Txj]), double(record[Tyj])));
                if (std::isfinite(across))
                    statics.AllowRounding(structure, c, 0, off * across);
            }
        }
    }

    // What holds each structure: the reactions of its supports, what the joints' balance leaves on the
    // directions they hold.
    for (std::int32_t j = 1; j <= joints && j <= balance.Joints(); ++j) {
        const int structure = structures.Of(j);
        if (structure == 0)
            continue;
        for (int c = 1; c <= loadings; ++c) {
            Vector3 force{}, couple{};
            bool any = false;
            for (int d = 1; d <= 6; ++d) {
                if (!balance.Held(j, d))
                    continue;
                any = true;
                (d <= 3 ? force : couple)[static_cast<std::size_t>((d - 1) % 3)] = balance.Sum(j, d, c);
            }
            if (any)
                statics.AddHolding(structure, c, placeOf(j), force, couple);
        }
    }

    // The shares of the loads taken out along the free motions no load drives (in the signs of the load
    // vectors, the opposite of the loads'), and how far the typing can turn each structure's loads.
    for (const LoadShareTakenOut& share : a.LoadSharesTakenOut) {
        const int structure = structures.Of(share.Joint);
        if (structure == 0 || share.Direction < 1 || share.Direction > 6)
            continue;
        Vector3 force{}, couple{};
        (share.Direction <= 3 ? force : couple)[static_cast<std::size_t>((share.Direction - 1) % 3)] = -share.Value;
        statics.AddShareTakenOut(structure, share.Loading, placeOf(share.Joint), force, couple);
    }
    for (const FreeMotion& motion : a.FreeMotions.Motions)
        if (!motion.Terms.empty() && motion.Shortest > 0)
            statics.AllowShares(structures.Of(motion.Terms.front().Joint),
                                std::max(platform::mechanics::thresholds::EndsPerElement * motion.Tolerance / motion.Shortest, motion.LoadTurn));

    for (const mech::StructureStatics::Parting& parting : statics.Partings()) {
        const int first = structures.firstJoint[static_cast<std::size_t>(parting.Structure)];
        const int count = structures.jointCount[static_cast<std::size_t>(parting.Structure)];
        const std::string loading = std::to_string(parting.Loading);
        const bool force = parting.Direction <= 3;
        const std::string unit = force ? " t" : " tm";
        const char* axis = DirectionName((parting.Direction - 1) % 3 + 1);
        const std::string turkishWhere = std::string(force ? "" : "R") + axis + (force ? " yonunde" : " momentinde");
        const std::string englishWhere = force ? std::string("along ") + axis : std::string("in moments about ") + axis;
        const std::string turkishStructure = " " + loading + ". yuklemede " + std::to_string(first) + " noktasinin yapisi (" +
                                             std::to_string(count) + " nokta)";
        const std::string englishStructure = " Load case " + loading + ": the structure of joint " + std::to_string(first) + " (" +
                                             std::to_string(count) + " joints)";
        if (parting.Shares)
            lines.push_back(PickLanguageText(
                s,
                turkishStructure + " serbest hareketler boyunca yuklerinden yazim hassasiyetinin donduremeyecegi kadar pay " +
                    turkishWhere + " cikarildi; hesabin ic hatasi",
                englishStructure + " had more of its loads taken out along free motions " + englishWhere +
                    " than the typing can turn them by: internal error of the analysis"));
        else
            lines.push_back(PickLanguageText(
                s,
                turkishStructure + " butun olarak " + turkishWhere + " dengede degil: yazilan yukler " + figure(parting.Loads) +
                    unit + ", mesnet tepkileri " + figure(parting.Holding) + unit + "; hesabin ic hatasi",
                englishStructure + " does not balance as a whole " + englishWhere + ": the loads as typed add up to " +
                    figure(parting.Loads) + unit + ", the reactions to " + figure(parting.Holding) + unit +
                    ": internal error of the analysis"));
    }
    return lines;
}

}  // namespace kiv3d
