#pragma once
// Static condensation of the bending part of an element (unknowns θI, vI, θJ, vJ).
//
// The bending matrix is handled in dimensionless form, in the unknowns (θI, vI/L, θJ, vJ/L), where
// every term is a coefficient times EI/L. For a plain beam the coefficients are small whole
// numbers, so the condensed terms that vanish in theory (a cantilever adds no bending stiffness
// to its support) come out exactly 0.

#include <array>
#include <vector>

#include "planeframe/analysis/elements/bending_coefficients.h"

namespace kiv1 {

using Matrix4 = std::array<std::array<double, 4>, 4>;
using Vector4 = std::array<double, 4>;

// Index of θI, vI, θJ, vJ in the 4 × 4 bending matrix.
enum BendingUnknown { BendThetaI = 0, BendVI = 1, BendThetaJ = 2, BendVJ = 3 };

Matrix4 DimensionlessBendingMatrix(const BendingCoefficients& c);

// Condenses the released unknowns out of k and out of every load vector; the
// released rows and columns come back as 0. Load vectors hold generalised forces conjugate to the
// dimensionless unknowns (moments, and transverse forces times L).
void CondenseBending(Matrix4& k, const std::array<bool, 4>& released, std::vector<Vector4*> loads = {});

}  // namespace kiv1
