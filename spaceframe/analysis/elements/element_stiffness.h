#pragma once
// Axes and stiffness of one analysis element. Local axes: x across the member (horizontal at angle 0),
// z along it from end I to end J, y across it in its vertical plane (upward at angle 0). The twelve element
// slots per end: translation along x, z, y, rotation about x, z, y (local), or along and about X, Y, Z
// (global). Matrices are indexed from 1; row and column 0 stay unused.

#include "spaceframe/analysis/elements/vector3.h"

#include <array>

namespace kiv3d {

// Rows: local x, local z, local y, each a unit vector in global X, Y, Z.
using AxisRotation = std::array<Vector3, 3>;
using Matrix12 = std::array<std::array<double, 13>, 13>;

// The member angle in radians as the element axes and member loads use it: 360 or more less 360, else 180
// or more less 180, else below -90 plus 180 (one step), then divided by 57.295.
double ElementAngleRadians(double angleDegrees);

// The element length: the distance rounded to the nearest multiple of 0.00001 m (halves to even;
// thresholds::ElementLengthsPerMetre).
double RoundedElementLength(double dx, double dy, double dz);

// True when the member's axes are those of a vertical member: its Z direction cosine rounds to +1 or -1 at five
// decimals (IsVerticalMember). Whether it has a plan length for a load per metre of plan is another rule
// (MemberWithoutPlanLength): a member up to 31 mm per 10 m off plumb takes the axes of a vertical one and
// carries such a load by its plan length.
bool IsVerticalElement(double dx, double dy, double dz);

// The unit vector square to an element running dx, dy, dz in its vertical plane, pointing upward: local y at
// angle 0 of a member that does not count as vertical. The element must have a length in plan.
Vector3 UpwardNormal(double dx, double dy, double dz);

// The local axes of an element running dx, dy, dz from end I to end J, turned by `theta` about its axis.
// A vertical element takes local x = (-sin t, cos t * cz, 0) and local y = (cos t, sin t * cz, 0), made
// exactly perpendicular to its real axis. The element must have a non-zero length.
AxisRotation ElementAxes(double dx, double dy, double dz, double theta);

// End coefficients of one bending plane from its end code: 0 held (4, 4, 2), 1 end I hinged (0, 3, 0),
// 2 end J hinged (3, 0, 0), 3 to 5 no bending stiffness.
struct EndCoefficients {
    double I = 0, J = 0, IJ = 0;
};
EndCoefficients EndCoefficientsOf(int endCode);

// Section and material in analysis units: m², m⁴, t/m².
struct ElementSection {
    double A = 0, Ix = 0, Iy = 0, J = 0;
    double E = 0, G = 0;
};

// The local stiffness S. Bending about local x (deflection along y) uses Ix and `codeYZ`; about local y
// (deflection along x) uses Iy and `codeXZ`. Without `torsionHeld` the element takes no torsion: one of its
// ends turns freely about the member axis.
void LocalStiffness(const ElementSection& section, double length, int codeYZ, int codeXZ, bool torsionHeld,
                    Matrix12& S);

// The 12 x 12 block-diagonal rotation from global to local slots.
void TransformationMatrix(const AxisRotation& axes, Matrix12& T);

// K = Tᵀ · S · T.
void GlobalStiffness(const Matrix12& S, const Matrix12& T, Matrix12& K);

}  // namespace kiv3d
