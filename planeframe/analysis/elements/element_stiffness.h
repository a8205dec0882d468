#pragma once
// Stiffness of one analysis element: the local matrix for its end releases, and the four 3 × 3
// blocks of that matrix in the analysis frame.

#include <array>

#include "planeframe/analysis/elements/bending_coefficients.h"
#include "planeframe/analysis/elements/local_element.h"

namespace kiv1 {

using Matrix3 = std::array<std::array<double, 3>, 3>;
using Vector3 = std::array<double, 3>;

// Plain coefficients, or the foundation beam's for λL when the section rests on a foundation.
BendingCoefficients ElementBendingCoefficients(const ElementSection& section);
// The same as the plain beam's and the bed's share beside them (bending_coefficients.h).
SplitBendingCoefficients ElementSplitCoefficients(const ElementSection& section);

// The 6 × 6 matrix on the local unknowns (local_element.h). Bending without EI (a bar) is 0;
// a foundation beam keeps the stiffness of its foundation at every connected unknown, also with
// both ends hinged. An axial release at one end removes the axial stiffness (nothing holds the
// bar along its axis).
LocalMatrix LocalElementStiffness(const ElementSection& section, const ElementReleases& releases);

// The same matrix as the plain beam's part (with the axial terms) and the bed's part beside it, each scaled
// as LocalElementStiffness scales the whole. A beam far stiffer than its bed keeps the bed only in the last
// digits of the whole; the parts keep it whole, for a residual that sees what the whole's rounding lost.
struct SplitLocalMatrix {
    LocalMatrix plain{}, bed{};
};
SplitLocalMatrix LocalElementStiffnessParts(const ElementSection& section, const ElementReleases& releases);

// T of one end: its local unknowns (θ, u, v) = T · (θ, δx, δy).
Matrix3 EndTransformation(bool endJ, double c, double s);

// Blocks of the element matrix in the analysis frame, rows at the first end, columns at the
// second: II, IJ, JI, JJ. Block AB = T_Aᵀ · k_AB · T_B.
struct AnalysisBlocks {
    Matrix3 II{}, IJ{}, JI{}, JJ{};
};
AnalysisBlocks ToAnalysisFrame(const LocalMatrix& k, double c, double s);

// Local end terms (per end θ, u, v) into the analysis frame: F_A = T_Aᵀ · f_A.
void LoadTermsToAnalysisFrame(const LocalVector& f, double c, double s, Vector3& endI, Vector3& endJ);

// Analysis-frame end displacements (θ, δx, δy) of both ends into the local unknowns.
LocalVector LocalDisplacements(const Vector3& endI, const Vector3& endJ, double c, double s);

}  // namespace kiv1
