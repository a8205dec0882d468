#include "spaceframe/analysis/elements/build_analysis_elements.h"

#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/elements/joint_grid.h"
#include "spaceframe/model/joint_on_member.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/section_from_name.h"
#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

// A joint this near a member's line lies on it (OnMemberTolerance): the joints searched for a member lie
// within twice it of the member's box.
constexpr double Tolerance = kOnMemberTolerance;

// 0 rigid; 1 hinged (cases 1 and 2); 2 free but for the axial force (case 3).
int reducedHinge(int hinge) { return hinge >= 2 ? hinge - 1 : hinge; }

bool validHinge(int hinge) { return hinge >= 0 && hinge <= 3; }

std::string withoutLeadingBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

double spaceDistance(const JointRecord& a, const JointRecord& b)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, dz = double(b.Z) - a.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

int ReleaseTypeOf(int hingeAtI, int hingeAtJ)
{
    const int i = reducedHinge(hingeAtI), j = reducedHinge(hingeAtJ);
    if (i == 0 && j == 0)
        return 0;
    if (i == 1 && j == 0)
        return 1;
    if (i == 0 && j == 1)
        return 2;
    if (i == 2 && j == 0)
        return 3;
    if (i == 0 && j == 2)
        return 4;
    return 5;
}

int ElementReleaseType(const MemberRecord& member, bool first, bool last)
{
    if (member.Ix == 0)
        return 5;
    if (!validHinge(member.HingeI) || !validHinge(member.HingeJ))
        return 0;
    return ReleaseTypeOf(first ? member.HingeI : 0, last ? member.HingeJ : 0);
}

void FillMissingSectionValues(ProgramState& s, MemberRecord& member)
{
    if (member.Area != 0 && member.Iy != 0 && member.Ib != 0)
        return;
    const SectionProperties section = SectionFromName(s, member.Section.trimmed());
    if (member.Area == 0)
        member.Area = static_cast<float>(section.SectionArea);
    if (member.Iy == 0)
        member.Iy = static_cast<float>(section.SectionIy);
    // No torsion constant given: the section's own, from its shape.
    if (member.Ib == 0)
        member.Ib = static_cast<float>(section.SectionIt);
}

namespace {

// The directions some support holds, of X, Y and Z.
struct HeldDirections {
    bool x = false, y = false, z = false;
};

// The sizes of the forces the loads put on each global direction, summed without their signs.
struct LoadTotals {
    double x = 0, y = 0, z = 0;
};

// The build in its steps: the checks of supports, materials and loads, then each member cut into its
// elements. Each fault counts in the analysis's error count and adds its line to the report.
class ElementBuilder {
public:
    ElementBuilder(ProgramState& s, AnalysisState& a, AnalysisReport& report)
        : s_(s), a_(a), report_(report),
          jointCount_(std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1)),
          memberCount_(std::clamp<std::int32_t>(s.MemberCount, 0, static_cast<std::int32_t>(s.MemberTable.size()) - 1))
    {
    }

    HeldDirections CheckSupports();
    void CheckMaterials();
    LoadTotals CheckJointLoads();
    void CheckMemberLoads(LoadTotals& totals);
    void ReportFreeDirections(const HeldDirections& held, const LoadTotals& totals);
    void BuildMembers();

private:
    void fault(const std::string& line);
    std::string text(const std::string& turkish, const std::string& english) const;
    void refused(const std::string& turkishWhere, const std::string& englishWhere, const ValueRefusal& why);
    bool endJointsValid(const MemberRecord& member) const;
    void addMemberLoadTotal(const MemberLoadRecord& load, const MemberRecord& member, LoadTotals& totals) const;
    double meanMemberLength() const;
    void buildMember(std::int32_t m, const JointGrid& grid);
    void checkMemberValues(const MemberRecord& member, const std::string& name);
    void completeSection(std::int32_t m, bool hingedBar, bool zeroLength, const std::string& name);
    void findInnerJoints(const MemberRecord& member, const JointGrid& grid);
    bool roomForElements();
    void addElements(std::int32_t m, const MemberRecord& member);
    void orderAlongMember(std::int32_t firstRow, const JointRecord& I);

    ProgramState& s_;
    AnalysisState& a_;
    AnalysisReport& report_;
    const std::int32_t jointCount_;
    const std::int32_t memberCount_;
    bool tableFull_ = false;
    // Work lists kept from member to member, so that each member reuses their room.
    std::vector<std::int32_t> candidates_, inner_, chain_;
};

// A fault: counted, so that the run stops after the checks, and listed.
void ElementBuilder::fault(const std::string& line)
{
    ++a_.AnalysisErrorCount;
    report_.AddLine(line);
}

// The text in the language the user chose.
std::string ElementBuilder::text(const std::string& turkish, const std::string& english) const
{
    return PickLanguageText(s_, turkish, english);
}

// A fault naming where a value was refused and why.
void ElementBuilder::refused(const std::string& turkishWhere, const std::string& englishWhere, const ValueRefusal& why)
{
    fault(text(" " + turkishWhere + ": " + why.Turkish, " " + englishWhere + ": " + why.English));
}

// Whether both end joints of a member are rows of the joint table.
bool ElementBuilder::endJointsValid(const MemberRecord& member) const
{
    return member.JointI >= 1 && member.JointI <= jointCount_ && member.JointJ >= 1 && member.JointJ <= jointCount_;
}

// Supports: which directions some support holds. A code the analysis gives no meaning to is refused rather
// than taken as some restraint; a model without any support is refused.
HeldDirections ElementBuilder::CheckSupports()
{
    HeldDirections held;
    bool anySupport = false;
    for (std::int32_t j = 1; j <= jointCount_; ++j) {
        const int support = s_.JointTable[j].Support;
        if (support > 0)
            anySupport = true;
        if (const auto why = CheckSupportCode(support)) {
            refused("Dugum " + std::to_string(j), "Joint " + std::to_string(j), *why);
            continue;
        }
        const auto restraints = SupportRestraints(support);
        held.x = held.x || restraints[1];
        held.y = held.y || restraints[2];
        held.z = held.z || restraints[3];
    }
    if (!anySupport)
        fault(text(" Mesnet bulunamadi", " Support not found"));
    return held;
}

// Materials the members use: a modulus above 0 and a Poisson ratio above -1.
void ElementBuilder::CheckMaterials()
{
    for (int row = 1; row <= ProgramState::MaterialBound && row < static_cast<int>(s_.MaterialTable.size()); ++row) {
        if (!MaterialInUse(s_, row))
            continue;
        const MaterialRecord& material = s_.MaterialTable[static_cast<std::size_t>(row)];
        if (const auto why = CheckMaterial(material, true)) {
            const std::string which = std::to_string(row) + " (" + material.Name.trimmed() + ")";
            refused("Malzeme " + which, "Material " + which, *why);
        }
    }
}

// The load case as the Turkish fault lines name it.
std::string caseText(int loadCase) { return ", " + std::to_string(loadCase); }

// Joint loads: those whose products would leave single precision are refused; their forces are summed per
// direction. Forces only: a moment is carried by a couple of supports in another direction (a beam on two
// rollers under a moment in its vertical plane), and one that turns the structure where nothing holds it
// drives a free turn, which the free-motion search names with its joint.
LoadTotals ElementBuilder::CheckJointLoads()
{
    LoadTotals totals;
    const int lastJointLoad = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s_.JointLoadTable.size()) - 1);
    for (int row = 1; row <= lastJointLoad; ++row) {
        const JointLoadRecord& load = s_.JointLoadTable[row];
        if (load.Joint == 0)
            break;
        if (const auto why = CheckJointLoad(load))
            refused("Dugum yuku " + std::to_string(load.Joint) + caseText(load.LoadCase) + ". yukleme",
                    "Joint load " + std::to_string(load.Joint) + ", load case " + std::to_string(load.LoadCase), *why);
        totals.x += std::fabs(load.Px);
        totals.y += std::fabs(load.Py);
        totals.z += std::fabs(load.Pz);
    }
    return totals;
}

// Member loads: those whose products would leave single precision are refused; the loads of members with
// valid end joints are added to the totals.
void ElementBuilder::CheckMemberLoads(LoadTotals& totals)
{
    const std::int32_t memberLoadCount =
        std::clamp<std::int32_t>(s_.MemberLoadCount, 0, static_cast<std::int32_t>(s_.MemberLoadTable.size()) - 1);
    for (std::int32_t row = 1; row <= memberLoadCount; ++row) {
        const MemberLoadRecord& load = s_.MemberLoadTable[row];
        if (load.Member < 1 || load.Member > memberCount_)
            continue;
        const MemberRecord& member = s_.MemberTable[load.Member];
        if (const auto why = CheckMemberLoad(load)) {
            const std::string name = withoutLeadingBlanks(member.Name.padded());
            refused("Eleman yuku " + name + caseText(load.LoadCase) + ". yukleme",
                    "Member load " + name + ", load case " + std::to_string(load.LoadCase), *why);
        }
        if (endJointsValid(member))
            addMemberLoadTotal(load, member, totals);
    }
}

// A member load's share of the totals, by the directions its member runs in: a load across a horizontal
// member in plan loads X and Y (or the one the member does not run along), one across a sloping member Z
// as well; a vertical load on a member with a length in plan loads Z.
void ElementBuilder::addMemberLoadTotal(const MemberLoadRecord& load, const MemberRecord& member, LoadTotals& totals) const
{
    const JointRecord& I = s_.JointTable[member.JointI];
    const JointRecord& J = s_.JointTable[member.JointJ];
    const double adx = std::fabs(double(J.X) - I.X), ady = std::fabs(double(J.Y) - I.Y);
    const double adz = std::fabs(double(J.Z) - I.Z);
    const double plan = std::sqrt(adx * adx + ady * ady);
    const double q = std::fabs(load.Q1) + std::fabs(load.Q2);
    if ((load.LoadType == 0 || load.LoadType == 1) && load.Direction == 1) {
        if (adx == 0)
            totals.y += q;
        else if (ady == 0)
            totals.x += q;
        else {
            totals.x += q;
            totals.y += q;
        }
        if (load.LoadType == 1 && adz > 0)
            totals.z += q;
    } else if (load.LoadType == 0 || load.LoadType == 1) {
        if (plan > 0)
            totals.z += q;
    }
}

// A direction the loads push in that no support holds is a fault.
void ElementBuilder::ReportFreeDirections(const HeldDirections& held, const LoadTotals& totals)
{
    if (totals.x > 0 && !held.x)
        fault(text(" X yonu mesnetler labil", " X dir. supports free  "));
    if (totals.y > 0 && !held.y)
        fault(text(" Y yonu mesnetler labil", " Y dir. supports free  "));
    if (totals.z > 0 && !held.z)
        fault(text(" Z yonu mesnetler labil", " Z dir. supports free  "));
}

// The mean length of the members with valid end joints: the size of the joint grid's cells.
double ElementBuilder::meanMemberLength() const
{
    double lengthSum = 0;
    int lengthCount = 0;
    for (std::int32_t m = 1; m <= memberCount_; ++m) {
        const MemberRecord& member = s_.MemberTable[m];
        if (endJointsValid(member)) {
            const double L = spaceDistance(s_.JointTable[member.JointI], s_.JointTable[member.JointJ]);
            if (std::isfinite(L) && L > 0) {
                lengthSum += L;
                ++lengthCount;
            }
        }
    }
    return lengthCount > 0 ? lengthSum / lengthCount : 1.0;
}

// Members and their elements, member by member, the joints near a member found through a grid.
void ElementBuilder::BuildMembers()
{
    s_.AnalysisElementCount = 0;
    const double cell = std::max(0.5, meanMemberLength());
    const JointGrid grid(s_, cell);
    for (std::int32_t m = 1; m <= memberCount_; ++m)
        buildMember(m, grid);
}

// One member: its checks, its missing section values, then its elements from JointI over the joints lying
// on it to JointJ. A member without valid end joints or of zero length gets no elements.
void ElementBuilder::buildMember(std::int32_t m, const JointGrid& grid)
{
    s_.CurrentMember = s_.MemberTable[m];
    const MemberRecord copy = s_.CurrentMember;
    const std::string name = withoutLeadingBlanks(copy.Name.padded());

    if (!endJointsValid(copy) || !FiniteJoint(s_.JointTable[copy.JointI]) || !FiniteJoint(s_.JointTable[copy.JointJ])) {
        fault(name + text(" Uc noktasi hatali", " End joint invalid"));
        return;
    }
    checkMemberValues(copy, name);

    const JointRecord& I = s_.JointTable[copy.JointI];
    const JointRecord& J = s_.JointTable[copy.JointJ];
    const double dx = double(J.X) - I.X, dy = double(J.Y) - I.Y, dz = double(J.Z) - I.Z;
    // A length of at most ZeroLength counts as 0: half the 0.01 mm the element length is rounded to, so a
    // longer one never rounds to 0.
    const bool zeroLength = !(std::sqrt(dx * dx + dy * dy + dz * dz) > platform::mechanics::thresholds::ZeroLength);
    if (zeroLength)
        fault(name + text(" Eleman boyu=0", " Member length=0"));
    completeSection(m, copy.Ix == 0, zeroLength, name);
    if (zeroLength)
        return;

    findInnerJoints(copy, grid);
    if (!roomForElements())
        return;
    const std::int32_t firstRow = s_.AnalysisElementCount + 1;
    addElements(m, copy);
    if (!inner_.empty())
        orderAlongMember(firstRow, I);
}

// A member's material number, hinge cases and section values, each fault naming the member.
void ElementBuilder::checkMemberValues(const MemberRecord& member, const std::string& name)
{
    if (member.Material < 0 || member.Material + 1 > static_cast<int>(s_.MaterialTable.size()) - 1 ||
        member.Material + 1 > ProgramState::MaterialBound)
        fault(name + text(" Malzeme numarasi hatali", " Material number invalid"));
    if (!validHinge(member.HingeI) || !validHinge(member.HingeJ))
        fault(name + text(" Mafsal sarti hatali", " Hinge case invalid"));
    if (const auto why = CheckMemberSection(member))
        fault(name + text(" " + why->Turkish, " " + why->English));
}

// Section values a member lacks, from its section name, kept in MemberTable; a fault where they are still
// missing. A member whose Ix is 0 is a hinged bar: it takes no bending, and its Ix stays 0. The list names
// it, since nothing else on screen tells that its moments are 0.
void ElementBuilder::completeSection(std::int32_t m, bool hingedBar, bool zeroLength, const std::string& name)
{
    bool sectionMissing = false;
    MemberRecord& stored = s_.MemberTable[m];
    if (stored.Area == 0 || stored.Ix == 0 || stored.Iy == 0 || stored.Ib == 0) {
        FillMissingSectionValues(s_, stored);
        sectionMissing = stored.Area == 0 || (!hingedBar && (stored.Ix == 0 || stored.Iy == 0));
        if (sectionMissing)
            fault(name + " A=" + FormatNumber(stored.Area, "############0") + " Ix=" +
                  FormatNumber(stored.Ix, "############0") + " Iy=" + FormatNumber(stored.Iy, "############0"));
    }
    if (hingedBar && !zeroLength && !sectionMissing)
        report_.AddLine(name + text(" Ix=0: iki ucu mafsalli cubuk olarak hesaplandi",
                                    " Ix=0: analysed as a bar hinged at both ends"));
}

// The joints lying on a member (other than its ends), in ascending joint number, into inner_: only those
// in the grid cells around the member are tried.
void ElementBuilder::findInnerJoints(const MemberRecord& member, const JointGrid& grid)
{
    const JointRecord& I = s_.JointTable[member.JointI];
    const JointRecord& J = s_.JointTable[member.JointJ];
    inner_.clear();
    const double low[3] = {std::min(I.X, J.X) - 2 * Tolerance, std::min(I.Y, J.Y) - 2 * Tolerance,
                           std::min(I.Z, J.Z) - 2 * Tolerance};
    const double high[3] = {std::max(I.X, J.X) + 2 * Tolerance, std::max(I.Y, J.Y) + 2 * Tolerance,
                            std::max(I.Z, J.Z) + 2 * Tolerance};
    grid.Near(low, high, jointCount_, candidates_);
    for (const std::int32_t p : candidates_)
        if (p != member.JointI && p != member.JointJ && JointLiesOnMember(I, J, s_.JointTable[p]))
            inner_.push_back(p);
}

// Whether the element table has room for the member's elements; the first time it has not, a fault naming
// the limit.
bool ElementBuilder::roomForElements()
{
    const std::int32_t elementRoom = static_cast<std::int32_t>(s_.AnalysisElementTable.size()) - 1;
    const int elementCount = static_cast<int>(inner_.size()) + 1;
    if (s_.AnalysisElementCount + elementCount <= elementRoom)
        return true;
    if (!tableFull_)
        fault(text(" Eleman sayisi sinirin uzerinde: ", " More analysis elements than the limit: ") +
              std::to_string(elementRoom));
    tableFull_ = true;
    return false;
}

// The member's elements from JointI over the inner joints to JointJ, at the end of the element table.
void ElementBuilder::addElements(std::int32_t m, const MemberRecord& member)
{
    std::int32_t start = member.JointI;
    for (std::size_t k = 0; k <= inner_.size(); ++k) {
        const bool last = k == inner_.size();
        AnalysisElementRecord element;
        element.Member = m;
        element.JointI = start;
        element.JointJ = last ? member.JointJ : inner_[k];
        element.ReleaseType = static_cast<std::uint8_t>(ElementReleaseType(member, k == 0, last));
        s_.AnalysisElementTable[++s_.AnalysisElementCount] = element;
        s_.CurrentElement = element;
        start = element.JointJ;
    }
}

// Orders the member's elements (from firstRow on) along it from its JointI, whatever the numbers of the
// inner joints: the joints by their distance from I, the elements between neighbours.
void ElementBuilder::orderAlongMember(std::int32_t firstRow, const JointRecord& I)
{
    chain_.clear();
    for (std::int32_t row = firstRow; row <= s_.AnalysisElementCount; ++row)
        for (const std::int32_t joint : {s_.AnalysisElementTable[row].JointI, s_.AnalysisElementTable[row].JointJ})
            if (std::find(chain_.begin(), chain_.end(), joint) == chain_.end())
                chain_.push_back(joint);
    std::vector<double> distanceOf(chain_.size());
    for (std::size_t k = 0; k < chain_.size(); ++k)
        distanceOf[k] = spaceDistance(I, s_.JointTable[chain_[k]]);
    for (std::size_t b = 0; b + 1 < chain_.size(); ++b)
        for (std::size_t c = b + 1; c < chain_.size(); ++c)
            if (distanceOf[b] > distanceOf[c]) {
                std::swap(distanceOf[b], distanceOf[c]);
                std::swap(chain_[b], chain_[c]);
            }
    for (std::int32_t row = firstRow, k = 0; row <= s_.AnalysisElementCount; ++row, ++k) {
        s_.AnalysisElementTable[row].JointI = chain_[static_cast<std::size_t>(k)];
        s_.AnalysisElementTable[row].JointJ = chain_[static_cast<std::size_t>(k) + 1];
    }
}

}  // namespace

void BuildAnalysisElements(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    ElementBuilder builder(s, a, report);
    const HeldDirections held = builder.CheckSupports();
    builder.CheckMaterials();
    LoadTotals totals = builder.CheckJointLoads();
    builder.CheckMemberLoads(totals);
    builder.ReportFreeDirections(held, totals);
    builder.BuildMembers();
}

}  // namespace kiv3d
