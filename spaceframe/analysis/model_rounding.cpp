#include "spaceframe/analysis/model_rounding.h"

#include "spaceframe/analysis/element_stiffness.h"
#include "spaceframe/analysis/skyline_factor.h"
#include "spaceframe/analysis/write_element_matrices.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

constexpr double DoubleUnit = 2.220446049250313e-16;  // 2^-52
constexpr double SingleUnit = 5.960464477539063e-08;  // 2^-24: half a unit of the last place of a float
constexpr double HalfLengthStep = 0.5e-5;              // element lengths are rounded to 0.00001 m
constexpr double TypedLength = 1e-3;                   // coordinates are typed to 1 mm
constexpr double TypedShare = 1.0 / 500;               // of the shortest element, where that is less
// What rounding leaves is a few units of what it is measured in: a margin.
constexpr double Margin = 16;
// No rounding is taken above this: the far end of a member of 1,000 elements still stands above it.
constexpr double LargestPivotRatio = 1e-10;
constexpr double LargestModeNoise = 1e-3;

// The largest coordinate of the joints, by size.
double reachOf(const Vector3& p) { return std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}); }

}  // namespace

double TypedTolerance(double shortestElement, double reach)
{
    const double typed = shortestElement > 0 ? std::min(TypedLength, TypedShare * shortestElement) : TypedLength;
    return typed + 4 * SingleUnit * (std::isfinite(reach) ? reach : 0.0);
}

double PartTolerance(const ProgramState& s, const JointPlaces& places, const ElementPart& part)
{
    double shortest = 0, reach = 0;
    for (const std::int32_t e : part.Elements) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const double length = Norm(Minus(PlaceOf(s, places, element.JointJ), PlaceOf(s, places, element.JointI)));
        if (length > 0 && (shortest == 0 || length < shortest))
            shortest = length;
    }
    for (const std::int32_t j : part.Joints)
        reach = std::max(reach, reachOf(PlaceOf(s, places, j)));
    return TypedTolerance(shortest, reach);
}

double GeometricTolerance(const ProgramState& s, const JointPlaces& places)
{
    double shortest = 0, reach = 0;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const Vector3 I = PlaceOf(s, places, element.JointI), J = PlaceOf(s, places, element.JointJ);
        const double length = Norm(Minus(J, I));
        if (length > 0 && (shortest == 0 || length < shortest))
            shortest = length;
        reach = std::max({reach, reachOf(I), reachOf(J)});
    }
    return TypedTolerance(shortest, reach);
}

ModelRounding ModelRoundingOf(const ProgramState& s, const JointPlaces& places)
{
    ModelRounding rounding;
    rounding.Length = GeometricTolerance(s, places);

    double pivotRatio = 0, lengthFraction = 0;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const Vector3 d = Minus(PlaceOf(s, places, element.JointJ), PlaceOf(s, places, element.JointI));
        const double length = RoundedElementLength(d[0], d[1], d[2]);
        if (!(length > 0))
            continue;
        lengthFraction = std::max(lengthFraction, rounding.Length / length);
        // The rounding of the element's length: its axes come from the places in double, so a rigid motion
        // strains it by that alone, wherever it stands.
        const double fraction = HalfLengthStep / length;

        // The spread of the element's stiffness terms in one unit (translations times the length squared).
        MemberRecord member = s.MemberTable[static_cast<std::size_t>(element.Member)];
        const ElementSection section = ElementSectionOf(s, member);
        const JointRecord& I = s.JointTable[static_cast<std::size_t>(element.JointI)];
        const JointRecord& J = s.JointTable[static_cast<std::size_t>(element.JointJ)];
        Matrix12 S{};
        LocalStiffness(section, length, element.EndCodeYZ, element.EndCodeXZ, ElementTakesTorsion(I, J), S);
        double largest = 0, smallest = 0;
        for (int i = 1; i <= 6; ++i) {
            const double term = std::fabs(S[i][i]) * (i <= 3 ? length * length : 1.0);
            if (!(term > 0))
                continue;
            largest = std::max(largest, term);
            smallest = smallest > 0 ? std::min(smallest, term) : term;
        }
        const double spread = smallest > 0 ? largest / smallest : 1.0;
        pivotRatio = std::max(pivotRatio, Margin * (DoubleUnit * spread + fraction * fraction));
    }
    rounding.PivotRatio = std::clamp(pivotRatio, UnrestrainedPivotRatio, LargestPivotRatio);
    rounding.ModeNoise = std::clamp(Margin * lengthFraction, 1e-6, LargestModeNoise);
    return rounding;
}

}  // namespace kiv3d
