#include "spaceframe/analysis/elements/build_analysis_elements.h"

#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/model/joint_on_member.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/section_from_name.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

constexpr double Tolerance = 0.1;

// 0 rigid; 1 hinged (cases 1 and 2); 2 free but for the axial force (case 3).
int reducedHinge(int hinge) { return hinge >= 2 ? hinge - 1 : hinge; }

bool validHinge(int hinge) { return hinge >= 0 && hinge <= 3; }

std::string withoutLeadingBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool finiteJoint(const JointRecord& j) { return std::isfinite(j.X) && std::isfinite(j.Y) && std::isfinite(j.Z); }

// Joints sorted into cubic cells, so that the joints near a member are found without a pass over all.
class JointGrid {
public:
    JointGrid(const ProgramState& s, double cell) : cell_(cell)
    {
        bool any = false;
        for (std::int32_t j = 1; j <= s.JointCount; ++j) {
            const JointRecord& joint = s.JointTable[j];
            if (!finiteJoint(joint))
                continue;
            const double c[3] = {joint.X, joint.Y, joint.Z};
            for (int k = 0; k < 3; ++k) {
                low_[k] = any ? std::min(low_[k], c[k]) : c[k];
            }
            any = true;
        }
        for (std::int32_t j = 1; j <= s.JointCount; ++j) {
            const JointRecord& joint = s.JointTable[j];
            if (finiteJoint(joint))
                cells_.push_back({key(index(joint.X, 0), index(joint.Y, 1), index(joint.Z, 2)), j});
        }
        std::sort(cells_.begin(), cells_.end());
    }

    // Joints in the cells that overlap the box, in ascending joint number; `all` when the box covers more
    // cells than there are joints.
    void Near(const double low[3], const double high[3], std::int32_t jointCount, std::vector<std::int32_t>& out) const
    {
        out.clear();
        std::int64_t from[3], to[3];
        double cells = 1;
        for (int k = 0; k < 3; ++k) {
            from[k] = index(low[k], k);
            to[k] = index(high[k], k);
            cells *= double(to[k] - from[k] + 1);
        }
        if (cells > double(cells_.size()) + 8) {
            for (std::int32_t j = 1; j <= jointCount; ++j)
                out.push_back(j);
            return;
        }
        for (std::int64_t x = from[0]; x <= to[0]; ++x)
            for (std::int64_t y = from[1]; y <= to[1]; ++y)
                for (std::int64_t z = from[2]; z <= to[2]; ++z) {
                    const std::uint64_t k = key(x, y, z);
                    auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair<std::uint64_t, std::int32_t>{k, 0});
                    for (; it != cells_.end() && it->first == k; ++it)
                        out.push_back(it->second);
                }
        std::sort(out.begin(), out.end());
    }

private:
    static constexpr std::int64_t Cells = (1 << 20) - 1;

    std::int64_t index(double value, int axis) const
    {
        const double i = std::floor((value - low_[axis]) / cell_);
        if (!(i > 0))
            return 0;
        return i > double(Cells) ? Cells : static_cast<std::int64_t>(i);
    }
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        return (std::uint64_t(x) << 42) | (std::uint64_t(y) << 21) | std::uint64_t(z);
    }

    double cell_;
    double low_[3] = {0, 0, 0};
    std::vector<std::pair<std::uint64_t, std::int32_t>> cells_;
};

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

void BuildAnalysisElements(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    auto fault = [&](const std::string& line) {
        ++a.AnalysisErrorCount;
        report.AddLine(line);
    };
    auto text = [&s](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    const std::int32_t jointCount = std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1);
    const std::int32_t memberCount = std::clamp<std::int32_t>(s.MemberCount, 0, static_cast<std::int32_t>(s.MemberTable.size()) - 1);

    auto refused = [&](const std::string& turkishWhere, const std::string& englishWhere, const ValueRefusal& why) {
        fault(text(" " + turkishWhere + ": " + why.Turkish, " " + englishWhere + ": " + why.English));
    };

    // 1. Supports. A code the analysis gives no meaning to is refused rather than taken as some restraint.
    bool anySupport = false, RX = false, RY = false, RZ = false;
    for (std::int32_t j = 1; j <= jointCount; ++j) {
        const int support = s.JointTable[j].Support;
        if (support > 0)
            anySupport = true;
        if (const auto why = CheckSupportCode(support)) {
            refused("Dugum " + std::to_string(j), "Joint " + std::to_string(j), *why);
            continue;
        }
        const auto held = SupportRestraints(support);
        RX = RX || held[1];
        RY = RY || held[2];
        RZ = RZ || held[3];
    }
    if (!anySupport)
        fault(text(" Mesnet bulunamadi", " Support not found"));

    // Materials the members use: a modulus above 0 and a Poisson ratio above -1.
    for (int row = 1; row <= ProgramState::MaterialBound && row < static_cast<int>(s.MaterialTable.size()); ++row) {
        if (!MaterialInUse(s, row))
            continue;
        const MaterialRecord& material = s.MaterialTable[static_cast<std::size_t>(row)];
        if (const auto why = CheckMaterial(material, true)) {
            const std::string which = std::to_string(row) + " (" + material.Name.trimmed() + ")";
            refused("Malzeme " + which, "Material " + which, *why);
        }
    }

    // Loads whose products would leave single precision.
    auto caseText = [](int loadCase) { return ", " + std::to_string(loadCase); };

    // 2. Load totals per global direction.
    double TX = 0, TY = 0, TZ = 0;
    const int lastJointLoad = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    for (int row = 1; row <= lastJointLoad; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[row];
        if (load.Joint == 0)
            break;
        if (const auto why = CheckJointLoad(load))
            refused("Dugum yuku " + std::to_string(load.Joint) + caseText(load.LoadCase) + ". yukleme",
                    "Joint load " + std::to_string(load.Joint) + ", load case " + std::to_string(load.LoadCase), *why);
        // Forces only: a moment is carried by a couple of supports in another direction (a beam on two
        // rollers under a moment in its vertical plane), and one that turns the structure where nothing
        // holds it drives a free turn, which the free-motion search names with its joint.
        TX += std::fabs(load.Px);
        TY += std::fabs(load.Py);
        TZ += std::fabs(load.Pz);
    }
    const std::int32_t memberLoadCount =
        std::clamp<std::int32_t>(s.MemberLoadCount, 0, static_cast<std::int32_t>(s.MemberLoadTable.size()) - 1);
    for (std::int32_t row = 1; row <= memberLoadCount; ++row) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        if (load.Member < 1 || load.Member > memberCount)
            continue;
        const MemberRecord& member = s.MemberTable[load.Member];
        if (const auto why = CheckMemberLoad(load)) {
            const std::string name = withoutLeadingBlanks(member.Name.padded());
            refused("Eleman yuku " + name + caseText(load.LoadCase) + ". yukleme",
                    "Member load " + name + ", load case " + std::to_string(load.LoadCase), *why);
        }
        if (member.JointI < 1 || member.JointI > jointCount || member.JointJ < 1 || member.JointJ > jointCount)
            continue;
        const JointRecord& I = s.JointTable[member.JointI];
        const JointRecord& J = s.JointTable[member.JointJ];
        const double adx = std::fabs(double(J.X) - I.X), ady = std::fabs(double(J.Y) - I.Y);
        const double adz = std::fabs(double(J.Z) - I.Z);
        const double plan = std::sqrt(adx * adx + ady * ady);
        const double q = std::fabs(load.Q1) + std::fabs(load.Q2);
        if ((load.LoadType == 0 || load.LoadType == 1) && load.Direction == 1) {
            if (adx == 0)
                TY += q;
            else if (ady == 0)
                TX += q;
            else {
                TX += q;
                TY += q;
            }
            if (load.LoadType == 1 && adz > 0)
                TZ += q;
        } else if (load.LoadType == 0 || load.LoadType == 1) {
            if (plan > 0)
                TZ += q;
        }
    }
    if (TX > 0 && !RX)
        fault(text(" X yonu mesnetler labil", " X dir. supports free  "));
    if (TY > 0 && !RY)
        fault(text(" Y yonu mesnetler labil", " Y dir. supports free  "));
    if (TZ > 0 && !RZ)
        fault(text(" Z yonu mesnetler labil", " Z dir. supports free  "));

    // 3. Members and their elements.
    s.AnalysisElementCount = 0;
    const std::int32_t elementRoom = static_cast<std::int32_t>(s.AnalysisElementTable.size()) - 1;
    bool tableFull = false;

    double lengthSum = 0;
    int lengthCount = 0;
    for (std::int32_t m = 1; m <= memberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (member.JointI >= 1 && member.JointI <= jointCount && member.JointJ >= 1 && member.JointJ <= jointCount) {
            const double L = spaceDistance(s.JointTable[member.JointI], s.JointTable[member.JointJ]);
            if (std::isfinite(L) && L > 0) {
                lengthSum += L;
                ++lengthCount;
            }
        }
    }
    const double cell = std::max(0.5, lengthCount > 0 ? lengthSum / lengthCount : 1.0);
    const JointGrid grid(s, cell);
    std::vector<std::int32_t> candidates, inner, chain;

    for (std::int32_t m = 1; m <= memberCount; ++m) {
        s.CurrentMember = s.MemberTable[m];
        const MemberRecord copy = s.CurrentMember;
        const std::string name = withoutLeadingBlanks(copy.Name.padded());

        if (copy.JointI < 1 || copy.JointI > jointCount || copy.JointJ < 1 || copy.JointJ > jointCount ||
            !finiteJoint(s.JointTable[copy.JointI]) || !finiteJoint(s.JointTable[copy.JointJ])) {
            fault(name + text(" Uc noktasi hatali", " End joint invalid"));
            continue;
        }
        if (copy.Material < 0 || copy.Material + 1 > static_cast<int>(s.MaterialTable.size()) - 1 ||
            copy.Material + 1 > ProgramState::MaterialBound)
            fault(name + text(" Malzeme numarasi hatali", " Material number invalid"));
        if (!validHinge(copy.HingeI) || !validHinge(copy.HingeJ))
            fault(name + text(" Mafsal sarti hatali", " Hinge case invalid"));
        if (const auto why = CheckMemberSection(copy))
            fault(name + text(" " + why->Turkish, " " + why->English));

        const JointRecord& I = s.JointTable[copy.JointI];
        const JointRecord& J = s.JointTable[copy.JointJ];
        const double dx = double(J.X) - I.X, dy = double(J.Y) - I.Y, dz = double(J.Z) - I.Z;
        // A length that rounds to 0 at the element length's precision counts as 0.
        const bool zeroLength = !(RoundedElementLength(dx, dy, dz) > 0);
        if (zeroLength)
            fault(name + text(" Eleman boyu=0", " Member length=0"));

        // Section values. A member whose Ix is 0 is a hinged bar: it takes no bending, and its Ix stays 0.
        // The list names it, since nothing else on screen tells that its moments are 0.
        const bool hingedBar = copy.Ix == 0;
        bool sectionMissing = false;
        MemberRecord& stored = s.MemberTable[m];
        if (stored.Area == 0 || stored.Ix == 0 || stored.Iy == 0 || stored.Ib == 0) {
            FillMissingSectionValues(s, stored);
            sectionMissing = stored.Area == 0 || (!hingedBar && (stored.Ix == 0 || stored.Iy == 0));
            if (sectionMissing)
                fault(name + " A=" + FormatNumber(stored.Area, "############0") + " Ix=" +
                      FormatNumber(stored.Ix, "############0") + " Iy=" + FormatNumber(stored.Iy, "############0"));
        }
        if (hingedBar && !zeroLength && !sectionMissing)
            report.AddLine(name + text(" Ix=0: iki ucu mafsalli cubuk olarak hesaplandi",
                                       " Ix=0: analysed as a bar hinged at both ends"));
        if (zeroLength)
            continue;

        // Joints lying on the member, in ascending joint number.
        inner.clear();
        {
            const double low[3] = {std::min(I.X, J.X) - 2 * Tolerance, std::min(I.Y, J.Y) - 2 * Tolerance,
                                   std::min(I.Z, J.Z) - 2 * Tolerance};
            const double high[3] = {std::max(I.X, J.X) + 2 * Tolerance, std::max(I.Y, J.Y) + 2 * Tolerance,
                                    std::max(I.Z, J.Z) + 2 * Tolerance};
            grid.Near(low, high, jointCount, candidates);
            for (const std::int32_t p : candidates)
                if (p != copy.JointI && p != copy.JointJ && JointLiesOnMember(I, J, s.JointTable[p]))
                    inner.push_back(p);
        }

        // Elements from JointI over the inner joints to JointJ.
        const std::int32_t firstRow = s.AnalysisElementCount + 1;
        const int elementCount = static_cast<int>(inner.size()) + 1;
        if (s.AnalysisElementCount + elementCount > elementRoom) {
            if (!tableFull)
                fault(text(" Eleman sayisi sinirin uzerinde: ", " More analysis elements than the limit: ") +
                      std::to_string(elementRoom));
            tableFull = true;
            continue;
        }
        std::int32_t start = copy.JointI;
        for (std::size_t k = 0; k <= inner.size(); ++k) {
            const bool last = k == inner.size();
            AnalysisElementRecord element;
            element.Member = m;
            element.JointI = start;
            element.JointJ = last ? copy.JointJ : inner[k];
            element.ReleaseType = static_cast<std::uint8_t>(ElementReleaseType(copy, k == 0, last));
            s.AnalysisElementTable[++s.AnalysisElementCount] = element;
            s.CurrentElement = element;
            start = element.JointJ;
        }

        // Order the member's elements along it from its JointI, whatever the numbers of the inner joints.
        if (!inner.empty()) {
            chain.clear();
            for (std::int32_t row = firstRow; row <= s.AnalysisElementCount; ++row)
                for (const std::int32_t joint : {s.AnalysisElementTable[row].JointI, s.AnalysisElementTable[row].JointJ})
                    if (std::find(chain.begin(), chain.end(), joint) == chain.end())
                        chain.push_back(joint);
            std::vector<double> distanceOf(chain.size());
            for (std::size_t k = 0; k < chain.size(); ++k)
                distanceOf[k] = spaceDistance(I, s.JointTable[chain[k]]);
            for (std::size_t b = 0; b + 1 < chain.size(); ++b)
                for (std::size_t c = b + 1; c < chain.size(); ++c)
                    if (distanceOf[b] > distanceOf[c]) {
                        std::swap(distanceOf[b], distanceOf[c]);
                        std::swap(chain[b], chain[c]);
                    }
            for (std::int32_t row = firstRow, k = 0; row <= s.AnalysisElementCount; ++row, ++k) {
                s.AnalysisElementTable[row].JointI = chain[static_cast<std::size_t>(k)];
                s.AnalysisElementTable[row].JointJ = chain[static_cast<std::size_t>(k) + 1];
            }
        }
    }
}

}  // namespace kiv3d
