#include "planeframe/analysis/results/overall_balance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/elements/bed_reaction.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/results/result_guards.h"
#include "planeframe/analysis/results/span_moment.h"
#include "planeframe/analysis/results/support_reactions.h"
#include "planeframe/analysis/solution/solution_faults.h"
#include "planeframe/model/fixed_name.h"
#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/loads_along_motion.h"
#include "platform/mechanics/member_load_place.h"
#include "platform/mechanics/separate_structures.h"
#include "platform/mechanics/structure_statics.h"

namespace kiv1 {
namespace {

namespace mech = platform::mechanics;
using mech::Vector3;

// A joint's place in the analysis frame (x, y downward), as a point in space on the plane z = 0. A moment
// in the sense of a joint's rotation turns from +y towards +x there: about −z.
Vector3 PlaceOf(const PlaneProgramState& s, int joint)
{
    const JointPlace p = AnalysisJointPlace(s, joint);
    return {p.x, -p.y, 0};
}

Vector3 Rotation(double moment) { return {0, 0, -moment}; }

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

// The span loads of every member as typed, over the elements its member stands on: the uniform load across
// each element (kind 0: per metre of it, along −v of its end I; any other kind: downward, per metre of its
// horizontal projection) and each point load at its place along the member, on the element whose stretch
// holds it.
void AddSpanLoads(const PlaneProgramState& s, const PlaneAnalysisWork& w, int elements, int loadings,
                  const mech::SeparateStructures& structures, mech::StructureStatics& statics)
{
    std::vector<std::vector<int>> ofMember(static_cast<std::size_t>(std::max(s.MemberCount, 0)) + 1);
    for (int e = 1; e <= elements; ++e) {
        const int m = s.PlaneAnalysisElementTable[e].Member;
        if (m >= 1 && m <= s.MemberCount) ofMember[static_cast<std::size_t>(m)].push_back(e);
    }
    for (std::vector<int>& list : ofMember)
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            return w.elements[static_cast<std::size_t>(a)].startAlongMember < w.elements[static_cast<std::size_t>(b)].startAlongMember;
        });
    for (int m = 1; m <= s.MemberCount; ++m) {
        const std::vector<int>& list = ofMember[static_cast<std::size_t>(m)];
        if (list.empty()) continue;
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const int structure = structures.Of(member.JointI);
        if (structure == 0) continue;
        const Vector3 mi = PlaceOf(s, member.JointI), mj = PlaceOf(s, member.JointJ);
        const double memberDx = std::fabs(mj[0] - mi[0]), memberLength = mech::Norm(mech::Minus(mj, mi));
        const double tolerance = mech::LoadPlaceTolerance(std::max(mech::Norm(mi), mech::Norm(mj)));
        for (int k = 1; k <= loadings; ++k) {
            const int row = member.LoadType[static_cast<std::size_t>(k)];
            if (row == 0 || !s.PlaneLoadTypeTable.holds(row)) continue;
            const PlaneLoadTypeRecord& type = s.PlaneLoadTypeTable[row];
            const bool projected = type.LoadType != 0;
            if (projected && mech::WithoutPlanLength(memberDx, tolerance)) continue;  // no plan length to load
            auto ends = [&](int e) {
                const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
                return std::array<Vector3, 2>{PlaceOf(s, element.JointI), PlaceOf(s, element.JointJ)};
            };
            // Loads across act along −v of end I: (−s, c) in the analysis frame.
            auto across = [&](int e) {
                const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
                return Vector3{-work.s, work.c, 0};
            };
            if (type.Q != 0)
                for (const int e : list) {
                    const auto [I, J] = ends(e);
                    const Vector3 middle = mech::Scaled(mech::Plus(I, J), 0.5);
                    const Vector3 force = projected ? Vector3{0, type.Q * std::fabs(J[0] - I[0]), 0}
                                                    : mech::Scaled(across(e), type.Q * mech::Norm(mech::Minus(J, I)));
                    statics.AddLoad(structure, k, middle, force);
                }
            for (int p = 1; p < PointLoadSlots; ++p) {
                const double value = type.P[static_cast<std::size_t>(p)];
                if (value == 0) continue;
                double along = mech::PlaceOnMember(type.A[static_cast<std::size_t>(p)], projected ? memberDx : memberLength);
                if (projected) along *= memberLength / memberDx;
                int holding = list.back();
                for (const int e : list)
                    if (along <= w.elements[static_cast<std::size_t>(e)].endAlongMember) {
                        holding = e;
                        break;
                    }
                const ElementWork& work = w.elements[static_cast<std::size_t>(holding)];
                const auto [I, J] = ends(holding);
                const double span = work.endAlongMember - work.startAlongMember;
                const double f = span > 0 ? std::clamp((along - work.startAlongMember) / span, 0.0, 1.0) : 0.0;
                const Vector3 at = mech::Plus(I, mech::Scaled(mech::Minus(J, I), f));
                statics.AddLoad(structure, k, at, projected ? Vector3{0, value, 0} : mech::Scaled(across(holding), value));
            }
        }
    }
}

// The first loading that parts, for a structure on a bed: named by the foundation beam whose bed disagrees
// most with its end forces, and its bed.
AnalysisProblem BedProblem(const PlaneProgramState& s, const PlaneAnalysisWork& w, int elements,
                           const mech::SeparateStructures& structures, const mech::StructureStatics::Parting& parting,
                           const std::vector<std::array<BedPush, LoadCaseSlots>>& pushes)
{
    static const char* const turkishDirection[] = {"X yonunde", "Y yonunde", "momentte"};
    static const char* const englishDirection[] = {"along X", "along Y", "in moments"};
    const int d = parting.Direction <= 2 ? parting.Direction - 1 : 2;
    const int k = parting.Loading;
    const std::string loading = std::to_string(k);
    const std::string amount = Figure(std::fabs(parting.Loads + parting.Holding)) + (d == 2 ? " tm" : " t");
    AnalysisProblem problem{loading + ". yukleme, zeminin oturmalardan bulunan tepkisiyle " + turkishDirection[d] +
                                " dengede degil (" + amount + " fark): ",
                            "Loading " + loading + " does not balance " + englishDirection[d] +
                                " with the reaction of the bed worked out from the settlements (by " + amount + "): "};
    int named = 0;
    double most = -1;
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        if (structures.Of(element.JointI) != parting.Structure || !OnABed(work)) continue;
        const double disagreement = Disagreement(s.ElementEndForces[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)], work,
                                                 work.loads[static_cast<std::size_t>(k)], pushes[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)]);
        if (disagreement > most) {
            most = disagreement;
            named = e;
        }
    }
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

// The first loading that parts, for a structure on no bed (or whose shares taken out go beyond the typing).
AnalysisProblem StructureProblem(const mech::SeparateStructures& structures, const mech::StructureStatics::Parting& parting)
{
    static const char* const turkishDirection[] = {"X yonunde", "Y yonunde", "momentte"};
    static const char* const englishDirection[] = {"along X", "along Y", "in moments"};
    const int d = parting.Direction <= 2 ? parting.Direction - 1 : 2;
    const std::string loading = std::to_string(parting.Loading);
    const std::string unit = d == 2 ? " tm" : " t";
    const std::string first = std::to_string(structures.firstJoint[static_cast<std::size_t>(parting.Structure)]);
    const std::string count = std::to_string(structures.jointCount[static_cast<std::size_t>(parting.Structure)]);
    // Moments are about −z of the frame: in the sense of a joint's rotation they are the opposite.
    const double loads = d == 2 ? -parting.Loads : parting.Loads, holding = d == 2 ? -parting.Holding : parting.Holding;
    if (parting.Shares)
        return {loading + ". yuklemede " + first + " nolu dugumun yapisindan (" + count + " dugum) serbest hareketler boyunca " +
                    turkishDirection[d] + " yazim hassasiyetinin donduremeyecegi kadar yuk payi cikarildi: hesabin ic hatasi, "
                    "sonuclar guvenilir degil.",
                "In loading " + loading + " more of the loads of the structure of joint " + first + " (" + count +
                    " joints) was taken out along free motions " + englishDirection[d] +
                    " than the typing can turn them by: an internal error of the analysis; the results cannot be trusted."};
    return {loading + ". yuklemede " + first + " nolu dugumun yapisi (" + count + " dugum) butun olarak " + turkishDirection[d] +
                " dengede degil: yazilan yukler " + Figure(loads) + unit + ", mesnet tepkileri " + Figure(holding) + unit +
                ": hesabin ic hatasi, sonuclar guvenilir degil.",
            "Loading " + loading + ": the structure of joint " + first + " (" + count + " joints) does not balance as a whole " +
                englishDirection[d] + ": the loads as typed add up to " + Figure(loads) + unit + ", the reactions to " +
                Figure(holding) + unit + ": an internal error of the analysis; the results cannot be trusted."};
}

MaybeProblem Check(const PlaneProgramState& s, const PlaneAnalysisWork& w, std::span<const PlaneSupportReaction> supports,
                   std::span<const PlaneRestraintReaction> restraints, std::span<const PlaneRestraintReaction> shares,
                   std::span<const mech::FreeMotion> motions)
{
    const int joints = std::max(s.JointCount, 0);
    const int loadings = std::clamp(s.LoadCaseCount, 0, LoadCases);
    const int elements = std::min({s.AnalysisElementCount, static_cast<int>(w.elements.size()) - 1,
                                   static_cast<int>(s.ElementEndForces.size()) - 1});
    if (elements < 1 || loadings < 1) return std::nullopt;
    auto valid = [&](int j) { return j >= 1 && j <= joints; };

    std::vector<Vector3> places(static_cast<std::size_t>(joints) + 1);
    for (int j = 1; j <= joints; ++j) places[static_cast<std::size_t>(j)] = PlaceOf(s, j);
    // The run's structures, in this frame (PlaneSeparateStructures).
    std::optional<mech::SeparateStructures> scratch;
    if (!w.structures) scratch = PlaneSeparateStructures(s);
    const mech::SeparateStructures& structures = w.structures ? *w.structures : *scratch;
    mech::StructureStatics statics(structures, loadings);

    // The joint loads as typed.
    for (int j = 1; j <= joints && s.PlaneJointLoadTable.holds(j); ++j) {
        const int structure = structures.Of(j);
        if (structure == 0) continue;
        const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[j];
        for (int k = 1; k <= loadings; ++k) {
            const Vector3 force{loads.Px[static_cast<std::size_t>(k)], loads.Py[static_cast<std::size_t>(k)], 0};
            statics.AddLoad(structure, k, places[static_cast<std::size_t>(j)], force, Rotation(loads.M[static_cast<std::size_t>(k)]));
            const mech::TypedJointLoad typed = mech::TypedAsComponents(force, Rotation(loads.M[static_cast<std::size_t>(k)]), 2, 1);
            statics.AllowTypedLoad(structure, k, places[static_cast<std::size_t>(j)], typed.forceTyping, typed.momentTyping);
        }
    }
    AddSpanLoads(s, w, elements, loadings, structures, statics);

    // The beds' push, element by element, worked out from the settlements.
    std::vector<char> onABed(static_cast<std::size_t>(structures.Count()) + 1, 0);
    std::vector<std::array<BedPush, LoadCaseSlots>> pushes(static_cast<std::size_t>(elements) + 1);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        const int structure = structures.Of(element.JointI);
        if (!valid(element.JointI) || structure == 0 || !OnABed(work)) continue;
        onABed[static_cast<std::size_t>(structure)] = 1;
        const Vector3 atI = places[static_cast<std::size_t>(element.JointI)];
        const Vector3 v{work.s, -work.c, 0};  // v of end I
        const BedShape bed(work.section);
        for (int k = 1; k <= loadings; ++k) {
            const BedPush push = bed.Push(BendingEnds(s, element, work, k), work.loads[static_cast<std::size_t>(k)]);
            pushes[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] = push;
            statics.AddHolding(structure, k, atI, mech::Scaled(v, push.across), Rotation(push.momentAboutI));
        }
    }
    // A joint direction's force or moment per loading (direction 0 rotation, 1 x, 2 y), times `sign`, handed to
    // `add` (AddHolding or AddShareTakenOut) as a force or a couple at the joint.
    using Add = void (mech::StructureStatics::*)(int, int, const Vector3&, const Vector3&, const Vector3&);
    auto addAtJoints = [&](const auto& list, double sign, Add add) {
        for (const auto& item : list) {
            const int structure = structures.Of(item.Joint);
            if (structure == 0) continue;
            const Vector3 at = places[static_cast<std::size_t>(item.Joint)];
            for (int k = 1; k <= loadings; ++k) {
                const double value = sign * item.Reaction[static_cast<std::size_t>(k)];
                if (item.Direction == 0) (statics.*add)(structure, k, at, {}, Rotation(value));
                else (statics.*add)(structure, k, at, {item.Direction == 1 ? value : 0, item.Direction == 2 ? value : 0, 0}, {});
            }
        }
    };
    // What holds the structures: the supports' reactions, and any restraints counted as holding (the opposite
    // of what they carried).
    addAtJoints(supports, 1, &mech::StructureStatics::AddHolding);
    addAtJoints(restraints, -1, &mech::StructureStatics::AddHolding);
    // The shares of the loads taken out along the free motions no load drives, and how far the typing can
    // turn each structure's loads.
    addAtJoints(shares, 1, &mech::StructureStatics::AddShareTakenOut);
    for (const mech::FreeMotion& motion : motions)
        if (!motion.terms.empty() && motion.shortest > 0)
            statics.AllowShares(structures.Of(motion.terms.front().joint),
                                std::max(mech::thresholds::EndsPerElement * motion.tolerance / motion.shortest, motion.loadTurn));

    const std::vector<mech::StructureStatics::Parting> partings = statics.Partings();
    if (partings.empty()) return std::nullopt;
    const mech::StructureStatics::Parting& parting = partings.front();
    if (!parting.Shares && onABed[static_cast<std::size_t>(parting.Structure)])
        return BedProblem(s, w, elements, structures, parting, pushes);
    return StructureProblem(structures, parting);
}

}  // namespace

MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneRestraintReaction> restraints)
{
    return Check(s, w, PlaneSupportReactions(s, w, restraints), restraints, {}, {});
}

MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneSupportReaction> supports,
                                 std::span<const PlaneRestraintReaction> sharesTakenOut,
                                 std::span<const platform::mechanics::FreeMotion> motions)
{
    return Check(s, w, supports, {}, sharesTakenOut, motions);
}

}  // namespace kiv1
