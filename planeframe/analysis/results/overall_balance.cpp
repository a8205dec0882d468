#include "planeframe/analysis/results/overall_balance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/elements/bed_reaction.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/results/span_moment.h"
#include "planeframe/analysis/results/support_reactions.h"
#include "planeframe/analysis/solution/solution_faults.h"
#include "planeframe/model/fixed_name.h"
#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/joined_sets.h"

namespace kiv1 {
namespace {

struct Point {
    double x = 0, y = 0;  // analysis frame, y downward
};

Point PlaceOf(const PlaneProgramState& s, int joint)
{
    const JointPlace p = AnalysisJointPlace(s, joint);
    return {p.x, -p.y};
}

// The forces on one structure in one loading, and the magnitudes they were summed from. Moments are taken
// about the structure's middle in the sense of a joint's rotation: a force (Fx, Fy) at r gives ry·Fx − rx·Fy.
struct Sums {
    double fx = 0, fy = 0, moment = 0;
    double forceSize = 0, momentSize = 0;

    void force(Point r, double x, double y)
    {
        fx += x;
        fy += y;
        moment += r.y * x - r.x * y;
        forceSize += std::hypot(x, y);
        momentSize += std::fabs(r.y * x) + std::fabs(r.x * y);
    }
    void couple(double m)
    {
        moment += m;
        momentSize += std::fabs(m);
    }
};

struct Structure {
    Point low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Point high{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    std::array<Sums, LoadCaseSlots> loadings{};
    bool onABed = false;  // an element of it rests on a foundation bed

    Point middle() const { return {(low.x + high.x) / 2, (low.y + high.y) / 2}; }
    double size() const { return std::hypot(high.x - low.x, high.y - low.y); }
};

// An element's own bending end movements in loading k, as its joints and its releases leave them.
std::array<double, 4> BendingEnds(const PlaneProgramState& s, const PlaneAnalysisElementRecord& element, const ElementWork& work, int k)
{
    auto unknowns = [&](int solverJoint) {
        const JointDisplacement d = SolverJointDisplacement(s, solverJoint, k);
        return Vector3{d.rotation, d.x, d.y};
    };
    const LocalVector d = LocalDisplacements(unknowns(element.SolverJointI), unknowns(element.SolverJointJ), work.c, work.s);
    return BendingEndDisplacements(work.section, work.releases, d, work.loads[static_cast<std::size_t>(k)]);
}

bool OnABed(const ElementWork& work) { return work.section.foundation > 0 && work.section.EI > 0 && work.section.length > 0; }

// How far the bed's push worked out from the movements is from the push the element's end forces leave
// for it (its joints' forces on it and its span loads balance against the bed), as a share of the forces
// along the element's v.
double Disagreement(const PlaneEndForces& f, const ElementWork& work, const LocalSpanLoads& loads, const BedPush& push)
{
    double spanLoads = loads.transverse * work.section.length, size = std::fabs(spanLoads);
    for (const LocalPointLoad& p : loads.points) {
        spanLoads += p.transverse;
        size += std::fabs(p.transverse);
    }
    // Along v of end I the joints push the element by ShearI at I and −ShearJ at J; the loads act along −v.
    const double leftForTheBed = spanLoads - f.ShearI + f.ShearJ;
    size += std::fabs(f.ShearI) + std::fabs(f.ShearJ) + std::fabs(push.across);
    return size > 0 ? std::fabs(leftForTheBed - push.across) / size : 0;
}

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

std::string MemberName(const PlaneProgramState& s, int element)
{
    const int m = s.PlaneAnalysisElementTable[element].Member;
    std::string name = m >= 1 && m <= s.MemberCount ? TrimRight(s.PlaneMemberTable[m].Name) : "";
    return name.empty() ? "#" + std::to_string(m) : name;
}

}  // namespace

MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneRestraintReaction> restraints)
{
    return CheckOverallBalance(s, w, PlaneSupportReactions(s, w, restraints), restraints);
}

MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneSupportReaction> supports,
                                 std::span<const PlaneRestraintReaction> restraints)
{
    const int joints = std::max(s.JointCount, 0);
    const int loadings = std::clamp(s.LoadCaseCount, 0, LoadCases);
    const int elements = std::min({s.AnalysisElementCount, static_cast<int>(w.elements.size()) - 1,
                                   static_cast<int>(s.ElementEndForces.size()) - 1});
    if (elements < 1 || loadings < 1) return std::nullopt;
    bool anyBed = false;
    for (int e = 1; e <= elements && !anyBed; ++e) anyBed = OnABed(w.elements[static_cast<std::size_t>(e)]);
    if (!anyBed) return std::nullopt;  // nothing here the joint balance does not judge already

    // The structures: the joints the elements join, each set named by its smallest joint.
    platform::mechanics::JoinedSets sets(joints);
    std::vector<char> joined(static_cast<std::size_t>(joints) + 1, 0);
    auto valid = [&](int j) { return j >= 1 && j <= joints; };
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (!valid(element.JointI) || !valid(element.JointJ)) continue;
        sets.Join(element.JointI, element.JointJ);
        joined[static_cast<std::size_t>(element.JointI)] = joined[static_cast<std::size_t>(element.JointJ)] = 1;
    }
    std::vector<Structure> structures(static_cast<std::size_t>(joints) + 1);
    for (int j = 1; j <= joints; ++j) {
        if (!joined[static_cast<std::size_t>(j)]) continue;
        Structure& structure = structures[static_cast<std::size_t>(sets.Find(j))];
        const Point p = PlaceOf(s, j);
        structure.low = {std::min(structure.low.x, p.x), std::min(structure.low.y, p.y)};
        structure.high = {std::max(structure.high.x, p.x), std::max(structure.high.y, p.y)};
    }
    auto structureOf = [&](int j) -> Structure& { return structures[static_cast<std::size_t>(sets.Find(j))]; };
    auto relative = [&](int j, Point p) {
        const Point o = structureOf(j).middle();
        return Point{p.x - o.x, p.y - o.y};
    };

    // The joint loads.
    for (int j = 1; j <= joints && s.PlaneJointLoadTable.holds(j); ++j) {
        if (!joined[static_cast<std::size_t>(j)]) continue;
        const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[j];
        const Point r = relative(j, PlaceOf(s, j));
        for (int k = 1; k <= loadings; ++k) {
            Sums& sums = structureOf(j).loadings[static_cast<std::size_t>(k)];
            sums.force(r, loads.Px[static_cast<std::size_t>(k)], loads.Py[static_cast<std::size_t>(k)]);
            sums.couple(loads.M[static_cast<std::size_t>(k)]);
        }
    }
    // The span loads and the beds' push, element by element.
    std::vector<std::array<BedPush, LoadCaseSlots>> pushes(static_cast<std::size_t>(elements) + 1);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (!valid(element.JointI) || !valid(element.JointJ)) continue;
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        const Point atI = relative(element.JointI, PlaceOf(s, element.JointI));
        const Point along{work.c, work.s}, across{work.s, -work.c};  // the element's axis and its v at end I
        auto at = [&](double x) { return Point{atI.x + x * along.x, atI.y + x * along.y}; };
        const double L = work.section.length;
        const BedShape bed(work.section);
        for (int k = 1; k <= loadings; ++k) {
            Sums& sums = structureOf(element.JointI).loadings[static_cast<std::size_t>(k)];
            const LocalSpanLoads& loads = work.loads[static_cast<std::size_t>(k)];
            // Loads across act along −v of end I, loads along it from I towards J.
            if (loads.transverse != 0) sums.force(at(L / 2), -loads.transverse * L * across.x, -loads.transverse * L * across.y);
            if (loads.axial != 0) sums.force(at(L / 2), loads.axial * L * along.x, loads.axial * L * along.y);
            for (const LocalPointLoad& p : loads.points)
                sums.force(at(p.at), -p.transverse * across.x + p.axial * along.x, -p.transverse * across.y + p.axial * along.y);
            if (!OnABed(work)) continue;
            structureOf(element.JointI).onABed = true;
            const BedPush push = bed.Push(BendingEnds(s, element, work, k), loads);
            pushes[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] = push;
            // The push along v at I, and its moment about I: about the middle, (r_I · axis)·push + that moment.
            sums.force(atI, push.across * across.x, push.across * across.y);
            sums.couple(push.momentAboutI);
        }
    }
    // What holds the structures: the supports' reactions, and what the restraints carried (the opposite
    // of their push on the structure).
    for (const PlaneSupportReaction& reaction : supports) {
        if (!valid(reaction.Joint) || !joined[static_cast<std::size_t>(reaction.Joint)]) continue;
        const Point r = relative(reaction.Joint, PlaceOf(s, reaction.Joint));
        for (int k = 1; k <= loadings; ++k) {
            Sums& sums = structureOf(reaction.Joint).loadings[static_cast<std::size_t>(k)];
            const double value = reaction.Reaction[static_cast<std::size_t>(k)];
            if (reaction.Direction == 0) sums.couple(value);
            else sums.force(r, reaction.Direction == 1 ? value : 0, reaction.Direction == 2 ? value : 0);
        }
    }
    for (const PlaneRestraintReaction& restraint : restraints) {
        if (!valid(restraint.Joint) || !joined[static_cast<std::size_t>(restraint.Joint)]) continue;
        const Point r = relative(restraint.Joint, PlaceOf(s, restraint.Joint));
        for (int k = 1; k <= loadings; ++k) {
            Sums& sums = structureOf(restraint.Joint).loadings[static_cast<std::size_t>(k)];
            const double value = -restraint.Reaction[static_cast<std::size_t>(k)];
            if (restraint.Direction == 0) sums.couple(value);
            else sums.force(r, restraint.Direction == 1 ? value : 0, restraint.Direction == 2 ? value : 0);
        }
    }

    // The first loading and structure out of balance.
    using platform::mechanics::thresholds::BalanceRatio;
    for (int k = 1; k <= loadings; ++k)
        for (int j = 1; j <= joints; ++j) {
            if (!joined[static_cast<std::size_t>(j)] || sets.Find(j) != j) continue;
            const Structure& structure = structures[static_cast<std::size_t>(j)];
            if (!structure.onABed) continue;
            const Sums& sums = structure.loadings[static_cast<std::size_t>(k)];
            // Forces and moments are measured together, through the structure's size: a beam turned by a
            // couple on its bed holds it by pushes that add up to no force.
            const double lever = structure.size();
            const double forces = sums.forceSize + (lever > 0 ? sums.momentSize / lever : 0);
            const double moments = sums.momentSize + sums.forceSize * lever;
            const double off[3] = {sums.fx, sums.fy, sums.moment};
            const double size[3] = {forces, forces, moments};
            int worst = -1;
            for (int d = 0; d < 3; ++d)
                if (!(std::fabs(off[d]) <= BalanceRatio * size[d])) worst = worst < 0 ? d : worst;
            if (worst < 0) continue;

            // The foundation beam of this structure whose bed disagrees most with its end forces.
            int named = 0;
            double most = -1;
            for (int e = 1; e <= elements; ++e) {
                const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
                const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
                if (!valid(element.JointI) || sets.Find(element.JointI) != j || !OnABed(work)) continue;
                const double disagreement =
                    Disagreement(s.ElementEndForces[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)], work,
                                 work.loads[static_cast<std::size_t>(k)], pushes[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)]);
                if (disagreement > most) {
                    most = disagreement;
                    named = e;
                }
            }
            static const char* const turkishDirection[] = {"X yonunde", "Y yonunde", "momentte"};
            static const char* const englishDirection[] = {"along X", "along Y", "in moments"};
            const std::string loading = std::to_string(k);
            const std::string amount = Figure(std::fabs(off[worst])) + (worst == 2 ? " tm" : " t");
            AnalysisProblem problem{loading + ". yukleme, zeminin oturmalardan bulunan tepkisiyle " + turkishDirection[worst] +
                                        " dengede degil (" + amount + " fark): ",
                                    "Loading " + loading + " does not balance " + englishDirection[worst] +
                                        " with the reaction of the bed worked out from the settlements (by " + amount + "): "};
            if (named == 0) {
                problem.turkish += "sonuclar guvenilir degil.";
                problem.english += "the results cannot be trusted.";
                return problem;
            }
            const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[named];
            const platform::mechanics::StiffnessSpreads spreads = PlaneStiffnessSpreads(s, w);
            auto spread = spreads.Near(element.JointI);
            if (!spread) spread = spreads.Near(element.JointJ);
            if (spread && spread->SoftestIsBed) {
                const AnalysisProblem words = SpreadWords(s, *spread);
                problem.turkish += words.turkish;
                problem.english += words.english;
                return problem;
            }
            const std::string name = MemberName(s, named);
            problem.turkish += name + " uyesinin uc kuvvetleri oturdugu zeminin tepkisiyle uyusmuyor; sonuclar guvenilir degil.";
            problem.english += "the end forces of member " + name + " do not agree with the bed it rests on; the results cannot be trusted.";
            return problem;
        }
    return std::nullopt;
}

}  // namespace kiv1
