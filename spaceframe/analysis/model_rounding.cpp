#include "spaceframe/analysis/model_rounding.h"

#include "spaceframe/analysis/element_stiffness.h"
#include "spaceframe/analysis/skyline_factor.h"
#include "spaceframe/analysis/write_element_matrices.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

constexpr double DoubleUnit = 2.220446049250313e-16;  // 2^-52
constexpr double SingleUnit = 5.960464477539063e-08;  // 2^-24, half a unit of the last place of a float
constexpr double HalfLengthStep = 0.5e-5;              // element lengths are rounded to 0.00001 m
// What rounding leaves is a few of these units; the margin keeps a sound structure's pivots above it.
constexpr double Margin = 16;
// A sound structure's smallest pivots (a sway held by slender columns beside a stiff beam) stand some
// 1e-7 of their diagonal; no rounding is taken above this.
constexpr double LargestPivotRatio = 1e-8;
constexpr double LargestModeNoise = 1e-3;

}  // namespace

ModelRounding ModelRoundingOf(const ProgramState& s)
{
    double pivotRatio = 0, lengthFraction = 0;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const JointRecord& I = s.JointTable[static_cast<std::size_t>(element.JointI)];
        const JointRecord& J = s.JointTable[static_cast<std::size_t>(element.JointJ)];
        const double dx = double(J.X) - I.X, dy = double(J.Y) - I.Y, dz = double(J.Z) - I.Z;
        const double length = RoundedElementLength(dx, dy, dz);
        if (!(length > 0))
            continue;
        // The lengths' rounding, and the coordinates' own over the element.
        double largestCoordinate = 0;
        for (const float c : {I.X, I.Y, I.Z, J.X, J.Y, J.Z})
            largestCoordinate = std::max(largestCoordinate, std::fabs(double(c)));
        const double fraction = (HalfLengthStep + 2 * SingleUnit * largestCoordinate) / length;
        lengthFraction = std::max(lengthFraction, fraction);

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
        pivotRatio = std::max(pivotRatio, DoubleUnit * spread + fraction * fraction);
    }
    ModelRounding rounding;
    rounding.PivotRatio = std::clamp(Margin * pivotRatio, UnrestrainedPivotRatio, LargestPivotRatio);
    rounding.ModeNoise = std::clamp(Margin * lengthFraction, 1e-6, LargestModeNoise);
    return rounding;
}

}  // namespace kiv3d
