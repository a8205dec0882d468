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
constexpr double TypedLength = 1e-4;                   // coordinates are typed to 0.1 mm
constexpr double SingleRelative = 1e-6;                // a few units of single precision
// What rounding leaves is a few units of what it is measured in: a margin.
constexpr double Margin = 16;
// No rounding is taken above this: the far end of a member of 1,000 elements stands above it.
constexpr double LargestPivotRatio = 1e-10;
constexpr double LargestModeNoise = 1e-3;

}  // namespace

double GeometricTolerance(const ProgramState& s)
{
    // The extent of the joints the elements use.
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool first = true;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        for (const std::int32_t j : {element.JointI, element.JointJ}) {
            const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
            const double place[3] = {joint.X, joint.Y, joint.Z};
            for (int k = 0; k < 3; ++k) {
                low[k] = first ? place[k] : std::min(low[k], place[k]);
                high[k] = first ? place[k] : std::max(high[k], place[k]);
            }
            first = false;
        }
    }
    const double extent = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
    return TypedLength + SingleRelative * (std::isfinite(extent) ? extent : 0.0);
}

ModelRounding ModelRoundingOf(const ProgramState& s)
{
    ModelRounding rounding;
    rounding.Length = GeometricTolerance(s);

    double pivotRatio = 0, lengthFraction = 0;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const JointRecord& I = s.JointTable[static_cast<std::size_t>(element.JointI)];
        const JointRecord& J = s.JointTable[static_cast<std::size_t>(element.JointJ)];
        const double length = RoundedElementLength(double(J.X) - I.X, double(J.Y) - I.Y, double(J.Z) - I.Z);
        if (!(length > 0))
            continue;
        lengthFraction = std::max(lengthFraction, rounding.Length / length);
        // The rounding of the element's length, and of its coordinates' own.
        double largestCoordinate = 0;
        for (const float c : {I.X, I.Y, I.Z, J.X, J.Y, J.Z})
            largestCoordinate = std::max(largestCoordinate, std::fabs(double(c)));
        const double fraction = (HalfLengthStep + 2 * SingleUnit * largestCoordinate) / length;

        // The spread of the element's stiffness terms in one unit (translations times the length squared).
        MemberRecord member = s.MemberTable[static_cast<std::size_t>(element.Member)];
        const ElementSection section = ElementSectionOf(s, member);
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
