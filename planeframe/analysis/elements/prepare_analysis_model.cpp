/*
 * Turns a plane frame's members into analysis elements after checking the model for values the
 * analysis cannot take. CheckModel runs first and refuses bad counts, joints, sections, end codes
 * and load types with a two-language message. JointsOnMembers then finds the joints lying inside
 * each member, sorted along it, and LeftOutJoints picks the free code-3 ends no other member
 * touches. PrepareAnalysisModel splits each member at those joints and numbers the pieces from 1
 * in both the element table and w.elements.
 */
#include "planeframe/analysis/elements/prepare_analysis_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_model_validity.h"
#include "platform/mechanics/joint_on_member_line.h"

namespace kiv1 {
namespace {

// Blank or space-padded names fall back to the member's table index, so member 4 without a name
// reads as #4.
std::string MemberLabel(const PlaneProgramState& s, int m)
{
    const std::string name = TrimRight(s.PlaneMemberTable[m].Name);
    return name.empty() ? "#" + std::to_string(m) : name;
}

// Builds a two-language problem whose texts both start with the member label, Turkish first and
// English second.
AnalysisProblem MemberProblem(const PlaneProgramState& s, int m, const std::string& turkish, const std::string& english)
{
    const std::string label = MemberLabel(s, m);
    return {"Uye " + label + ": " + turkish, "Member " + label + ": " + english};
}

// End code reduced to its element meaning: 0 rigid, 1 hinge (codes 1 and 2), 2 axial only (code 3).
int Reduced(int code)
{
    // Callers pass only codes 0..3 once CheckModel has passed; any other value would also fall to
    // 1.
    return code == 3 ? 2 : (code == 0 ? 0 : 1);
}

MaybeProblem CheckModel(const PlaneProgramState& s)
{
    // Counts are checked before any loop below indexes the tables by them; at least one load case
    // is required.
    if (s.JointCount < 0 || s.JointCount > MaxJoints || s.MemberCount < 0 || s.MemberCount > MaxMembers ||
        s.PlaneLoadTypeCount < 0 || s.PlaneLoadTypeCount > MaxLoadTypes || s.LoadCaseCount < 1 || s.LoadCaseCount > LoadCases)
        return AnalysisProblem{"Model tablolari bozuk: sayilar tablo sinirlarinin disinda.",
                               "The model tables are damaged: a count lies outside its table."};
    // The values no model may hold, refused in the same words as the pages and the model reader do.
    if (const PlaneValueCheck fault = CheckPlaneModel(s)) return AnalysisProblem{fault->Turkish, fault->English};
    // The negated test also refuses a NaN modulus; isfinite refuses infinity.
    if (!(s.ElasticModulus > 0) || !std::isfinite(s.ElasticModulus))
        return AnalysisProblem{"Elastisite modulu E sifirdan buyuk olmali.", "The modulus of elasticity E must be greater than 0."};
    for (int j = 1; j <= s.JointCount; ++j) {
        const PlaneJointRecord& joint = s.PlaneJointTable[j];
        if (!std::isfinite(joint.X) || !std::isfinite(joint.Y))
            return AnalysisProblem{std::to_string(j) + " nolu dugumun koordinatlari gecersiz.",
                                   "The coordinates of joint " + std::to_string(j) + " are not valid."};
    }
    for (int m = 1; m <= s.MemberCount; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        if (member.JointI < 1 || member.JointI > s.JointCount || member.JointJ < 1 || member.JointJ > s.JointCount)
            return MemberProblem(s, m, "dugum numaralari tanimli bir dugum gostermiyor.", "its joint numbers name no joint.");
        const PlaneJointRecord& a = s.PlaneJointTable[member.JointI];
        const PlaneJointRecord& b = s.PlaneJointTable[member.JointJ];
        // Coordinates are widened to double before subtracting, and the negated comparison refuses
        // a NaN length as well as one at or below ZeroLength.
        if (!(std::hypot(double(b.X) - a.X, double(b.Y) - a.Y) > platform::mechanics::thresholds::ZeroLength))
            return MemberProblem(s, m, "iki ucu ayni noktada, boyu sifir.", "both ends lie at the same point; its length is 0.");
        if (member.HingeI < 0 || member.HingeI > 3 || member.HingeJ < 0 || member.HingeJ > 3)
            return MemberProblem(s, m, "uc kosulu kodu 0 ile 3 arasinda olmali.", "its end codes must lie between 0 and 3.");
        // Ix may be 0 (such a member later gets release case 5), but the area must be positive and
        // every value finite.
        if (!std::isfinite(member.Area) || !std::isfinite(member.Ix) || !std::isfinite(member.WinklerWidth) ||
            member.Ix < 0 || !(member.Area > 0))
            return MemberProblem(s, m, "kesit degerleri eksik veya gecersiz (alan sifirdan buyuk, atalet momenti negatif olmamali).",
                                 "its section values are missing or not valid (the area must be greater than 0 and Ix not negative).");
        // Ko is checked only when a member rests on a foundation, and the message names no member
        // since Ko is one model value.
        if (member.WinklerWidth > 0 && !(s.SubgradeModulus >= 0 && std::isfinite(s.SubgradeModulus)))
            return AnalysisProblem{"Yatak katsayisi Ko negatif olamaz.", "The modulus of subgrade reaction Ko must not be negative."};
        for (int k = 1; k <= s.LoadCaseCount; ++k) {
            // Load type 0 passes; any other type must be one of the PlaneLoadTypeCount types.
            const int lt = member.LoadType[k];
            if (lt < 0 || lt > s.PlaneLoadTypeCount)
                return MemberProblem(s, m, std::to_string(k) + ". yuklemedeki yuk tipi " + std::to_string(lt) + " tanimli degil.",
                                     "load type " + std::to_string(lt) + " of loading " + std::to_string(k) + " is not defined.");
        }
    }
    return std::nullopt;
}

struct JointOnMember {
    int joint;
    double along;  // distance from the member's JointI along its axis
};

// Joints lying on each member, in order along it, among the joints `among` names (every joint when it
// names none). A member whose ends name no joint or lie at one point holds none (the run refuses such a
// member before it looks).
std::vector<std::vector<JointOnMember>> JointsOnMembers(const PlaneProgramState& s, const std::vector<int>* among = nullptr)
{
    // Counts are clamped because JointsLeftOutOfAnalysis calls this without CheckModel, so a
    // damaged count cannot index past the tables.
    const int joints = std::clamp(s.JointCount, 0, MaxJoints), members = std::clamp(s.MemberCount, 0, MaxMembers);
    // The typed coordinates, read once: every member looks at every joint.
    std::vector<std::array<double, 2>> typed(static_cast<std::size_t>(joints) + 1);
    for (int j = 1; j <= joints; ++j) typed[static_cast<std::size_t>(j)] = {double(s.PlaneJointTable[j].X), double(s.PlaneJointTable[j].Y)};
    auto x = [&](int j) { return typed[static_cast<std::size_t>(j)][0]; };
    auto y = [&](int j) { return typed[static_cast<std::size_t>(j)][1]; };
    // Row m holds member m's inner joints; row 0 and rows of skipped members stay empty.
    std::vector<std::vector<JointOnMember>> onMember(static_cast<std::size_t>(members) + 1);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const int i = member.JointI, j = member.JointJ;
        // A member with an end naming no joint is skipped and keeps an empty row.
        if (i < 1 || i > joints || j < 1 || j > joints) continue;
        const platform::mechanics::MemberLineReach line(x(i), y(i), x(j), y(j));
        const int count = among ? static_cast<int>(among->size()) : joints;
        for (int n = 1; n <= count; ++n) {
            // With `among`, only its listed joints are tried: n runs 1..size, hence the n − 1.
            const int k = among ? (*among)[static_cast<std::size_t>(n - 1)] : n;
            if (k == i || k == j) continue;
            if (line.Holds(x(k), y(k)))
                onMember[m].push_back({k, AlongMember(s, member, k)});
        }
        // stable_sort keeps joints at equal distances in the order they were tried, so the chain
        // built from them is repeatable.
        std::stable_sort(onMember[m].begin(), onMember[m].end(),
                         [](const JointOnMember& a, const JointOnMember& b) { return a.along < b.along; });
    }
    return onMember;
}

// The ends that are free unless they lie on another member: a member end connected axially only
// (code 3) where no other member ends and the user typed no support.
std::vector<char> FreeEndCandidates(const PlaneProgramState& s)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints), members = std::clamp(s.MemberCount, 0, MaxMembers);
    auto named = [&](int joint) { return joint >= 1 && joint <= joints; };
    // Number of member ends at each joint: a joint where two members end counts 2 and can never be
    // a candidate.
    std::vector<int> endCount(static_cast<std::size_t>(joints) + 1, 0);
    for (int m = 1; m <= members; ++m)
        for (const int end : {int(s.PlaneMemberTable[m].JointI), int(s.PlaneMemberTable[m].JointJ)})
            if (named(end)) ++endCount[static_cast<std::size_t>(end)];
    std::vector<char> leftOut(static_cast<std::size_t>(joints) + 1, 0);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        for (const auto& [joint, code] : {std::pair<int, int>{member.JointI, member.HingeI}, {member.JointJ, member.HingeJ}}) {
            if (!named(joint)) continue;
            const PlaneJointRecord& held = s.PlaneJointTable[joint];
            // A support counts only when SupportChanged is set and Support lies in 1..3; any other
            // stored support leaves the end free.
            const bool typedSupport = held.SupportChanged != 0 && held.Support >= 1 && held.Support <= 3;
            const auto at = static_cast<std::size_t>(joint);
            // E.g. joint 7 is the J end of member 2 alone, HingeJ 3, no counted support: a
            // candidate; if member 5 also ends at 7, it is not.
            if (code == 3 && endCount[at] < 2 && !typedSupport) leftOut[at] = 1;
        }
    }
    return leftOut;
}

// Joints left out: the free end of a single member, connected axially only (code 3), on no other
// member and without a support the user typed. An automatic support (one the joint-table upkeep
// set, or an older file holds) does not keep such a joint: the end is free. With a typed support
// the joint stays, and the support holds the member end along its axis while it slides across.
std::vector<char> LeftOutJoints(const PlaneProgramState& s, const std::vector<std::vector<JointOnMember>>& onMember)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    // Every candidate must have been tried in onMember; a candidate found inside any member is
    // kept in the analysis.
    std::vector<char> liesOnAMember(static_cast<std::size_t>(joints) + 1, 0);
    for (const std::vector<JointOnMember>& row : onMember)
        for (const JointOnMember& on : row) liesOnAMember[static_cast<std::size_t>(on.joint)] = 1;
    std::vector<char> leftOut = FreeEndCandidates(s);
    for (int j = 1; j <= joints; ++j)
        if (liesOnAMember[static_cast<std::size_t>(j)]) leftOut[static_cast<std::size_t>(j)] = 0;
    return leftOut;
}

}  // namespace

std::vector<char> JointsLeftOutOfAnalysis(const PlaneProgramState& s)
{
    // Only the free-end candidates are looked for on the members, so that a redraw of a large model
    // does not try every joint against every member.
    std::vector<char> leftOut = FreeEndCandidates(s);
    std::vector<int> candidates;
    for (std::size_t j = 1; j < leftOut.size(); ++j)
        if (leftOut[j]) candidates.push_back(static_cast<int>(j));
    // No candidates: the all-zero vector, sized JointCount + 1, is already the answer.
    if (candidates.empty()) return leftOut;
    // Only candidates can be cleared by LeftOutJoints, so trying just them gives the same result
    // as trying every joint.
    return LeftOutJoints(s, JointsOnMembers(s, &candidates));
}

// E.g. (1, 2) gives −1 off a foundation and 7 on one; (2, 2) off a foundation gives −1.
int ReleaseCaseOfPair(int reducedI, int reducedJ, bool onFoundation)
{
    if (reducedI == 0 && reducedJ == 0) return 0;
    if (reducedI == 1 && reducedJ == 0) return 1;
    if (reducedI == 0 && reducedJ == 1) return 2;
    if (reducedI == 2 && reducedJ == 0) return 3;
    if (reducedI == 0 && reducedJ == 2) return 4;
    if (reducedI == 1 && reducedJ == 1) return 5;
    if (onFoundation && reducedI == 2 && reducedJ == 2) return 6;
    if (onFoundation && reducedI == 1 && reducedJ == 2) return 7;
    if (onFoundation && reducedI == 2 && reducedJ == 1) return 8;
    return -1;
}

MaybeProblem PrepareAnalysisModel(PlaneProgramState& s, PlaneAnalysisWork& w)
{
    // Cleared first so a refused model counts no elements; w.elements keeps an empty entry 0 so
    // entry e matches table row e.
    s.AnalysisElementCount = 0;
    w.elements.assign(1, ElementWork{});
    if (MaybeProblem problem = CheckModel(s)) return problem;

    // Element lengths and the coincidence test below use AnalysisJointPlace, while CheckModel and
    // JointsOnMembers read the typed coordinates.
    auto x = [&](int j) { return AnalysisJointPlace(s, j).x; };
    auto y = [&](int j) { return AnalysisJointPlace(s, j).y; };

    const std::vector<std::vector<JointOnMember>> onMember = JointsOnMembers(s);
    w.jointLeftOut = LeftOutJoints(s, onMember);

    // Elements, member by member, along each member from its JointI to its JointJ.
    int count = 0;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const int reducedI = Reduced(member.HingeI), reducedJ = Reduced(member.HingeJ);
        // A beam on a foundation (with the stiffness to bend on it) carries its loads across itself.
        const bool onFoundation = member.WinklerWidth > 0 && s.SubgradeModulus > 0 && member.Ix > 0;
        // Only an unsplit member with bending stiffness can be refused here: with Ix 0 it takes
        // case 5 below, and each piece of a split member has a rigid inner end, whose pairs (r, 0)
        // and (0, r) always have a case. E.g. codes I 3, J 1 give (2, 1), which is −1 off a
        // foundation; with one joint on it the pieces get cases 3 and 2.
        if (member.Ix > 0 && onMember[m].empty() && ReleaseCaseOfPair(reducedI, reducedJ, onFoundation) < 0) {
            // In this branch Ix > 0 and CheckModel has refused a negative Ko, so a width above 0
            // without onFoundation means Ko is 0.
            if (member.WinklerWidth > 0)
                return MemberProblem(s, m,
                                     "elastik zemine oturuyor, ama yatak katsayisi Ko sifir: uclari mafsalli veya yalniz "
                                     "eksenel bagli (kod 3) oldugundan uyeyi enine tasiyacak bir sey yok. Ko girin veya "
                                     "uc kosullarini duzeltin.",
                                     "it rests on an elastic foundation whose modulus of subgrade reaction Ko is 0: its "
                                     "ends are hinged or connected axially only (code 3), so nothing carries it across. "
                                     "Give Ko above 0 or correct its end codes.");
            return MemberProblem(s, m,
                                 "bir ucu yalniz eksenel bagli (kod 3), oteki ucu mafsalli veya yine yalniz eksenel bagli; "
                                 "uye enine yuk tasiyamaz. Uc kosullarini duzeltin.",
                                 "one end is connected axially only (code 3) and the other is hinged or axial only as "
                                 "well, so the member cannot carry any load across it. Correct its end codes.");
        }
        // The chain runs JointI at 0, the sorted inner joints, then JointJ at the full length; two
        // inner joints give three pieces.
        std::vector<JointOnMember> chain;
        chain.push_back({member.JointI, 0});
        chain.insert(chain.end(), onMember[m].begin(), onMember[m].end());
        const double length = std::hypot(x(member.JointJ) - x(member.JointI), y(member.JointJ) - y(member.JointI));
        chain.push_back({member.JointJ, length});
        const int pieces = static_cast<int>(chain.size()) - 1;
        // Checked before any piece of this member is written, so the table never takes more than
        // MaxAnalysisElements rows.
        if (count + pieces > MaxAnalysisElements)
            return AnalysisProblem{"Analiz eleman sayisi " + std::to_string(MaxAnalysisElements) +
                                       " sinirini asiyor (uyeler uzerindeki dugumler uyeleri parcalara boler).",
                                   "The model needs more than " + std::to_string(MaxAnalysisElements) +
                                       " analysis elements (joints lying on members split them)."};
        for (int p = 0; p < pieces; ++p) {
            const JointOnMember& a = chain[p];
            const JointOnMember& b = chain[p + 1];
            // Catches two neighbours in the chain at one place, such as an inner joint coinciding
            // with another inner joint or with an end.
            if (!(std::hypot(x(b.joint) - x(a.joint), y(b.joint) - y(a.joint)) > platform::mechanics::thresholds::ZeroLength))
                return MemberProblem(s, m, std::to_string(a.joint) + " ve " + std::to_string(b.joint) + " nolu dugumler ayni noktada.",
                                     "joints " + std::to_string(a.joint) + " and " + std::to_string(b.joint) + " on it lie at the same point.");
            // Only the first and last pieces carry the member's end codes; inner ends are rigid,
            // keeping the member continuous through its inner joints.
            const int pairI = p == 0 ? reducedI : 0;
            const int pairJ = p == pieces - 1 ? reducedJ : 0;
            PlaneAnalysisElementRecord e;
            e.Member = static_cast<std::int16_t>(m);
            e.JointI = static_cast<std::int16_t>(a.joint);
            e.JointJ = static_cast<std::int16_t>(b.joint);
            // A member without Ix gets case 5, hinges at both ends, whatever its codes; with Ix >
            // 0 the check above keeps −1 out.
            e.ReleaseCase = static_cast<std::int16_t>(member.Ix > 0 ? ReleaseCaseOfPair(pairI, pairJ, onFoundation) : 5);
            // A left-out end gets solver joint 0 while JointI and JointJ keep the model joint.
            e.SolverJointI = static_cast<std::int16_t>(w.jointLeftOut[a.joint] ? 0 : a.joint);
            e.SolverJointJ = static_cast<std::int16_t>(w.jointLeftOut[b.joint] ? 0 : b.joint);
            // A left-out end has code 3, which reduces to 2 and never gives case 5 when Ix > 0, so
            // this refuses a member without Ix having a free end.
            if ((w.jointLeftOut[a.joint] || w.jointLeftOut[b.joint]) && e.ReleaseCase == 5)
                return MemberProblem(s, m,
                                     "bir ucu serbest (kod 3, mesnetsiz, baska uyeye bagli degil), oteki ucu mafsalli veya "
                                     "atalet momenti sifir; uye hicbir yuk tasiyamaz.",
                                     "one end is free (code 3, no support, no other member there) and the other is hinged "
                                     "or its moment of inertia is 0, so the member cannot carry anything.");
            // Rows already written stay in the table if a later member is refused, but
            // AnalysisElementCount remains 0.
            ++count;
            s.PlaneAnalysisElementTable[count] = e;
            ElementWork work;
            work.startAlongMember = a.along;
            work.endAlongMember = b.along;
            work.freeEndI = w.jointLeftOut[a.joint] != 0;
            work.freeEndJ = w.jointLeftOut[b.joint] != 0;
            w.elements.push_back(work);
            s.CurrentPlaneElement = e;
        }
        s.CurrentPlaneMember = member;
    }
    s.AnalysisElementCount = count;
    return std::nullopt;
}

}  // namespace kiv1
