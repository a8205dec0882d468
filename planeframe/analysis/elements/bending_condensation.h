#pragma once
// Static condensation of the bending part of an element (unknowns θI, vI, θJ, vJ).
//
// The bending matrix is handled in dimensionless form, in the unknowns (θI, vI/L, θJ, vJ/L), where
// every term is a coefficient times EI/L, and as two parts: the plain beam's, whose terms are small
// whole numbers, and the share of its bed (bending_coefficients.h). Each released unknown is
// eliminated in turn. Against a plain pivot the plain part is reduced with the division last, so
// terms that vanish in theory (a cantilever adds no bending stiffness to its support) come out
// exactly 0, and the bed's share is carried through in the unknowns that pivot leaves (the released
// unknown moving with the others as the plain beam moves it), where it never meets the plain terms'
// rounding. An unknown the plain part no longer holds (a beam hinged at one end and free at the
// other turns about its hinge on the bed alone) is eliminated against the bed's share. So a beam
// however much stiffer than its bed keeps, at the ends it shares with its joints, all the bed holds
// it by.

#include <array>
#include <vector>

#include "planeframe/analysis/elements/bending_coefficients.h"

namespace kiv1 {

using Matrix4 = std::array<std::array<double, 4>, 4>;
using Vector4 = std::array<double, 4>;

// Index of θI, vI, θJ, vJ in the 4 × 4 bending matrix.
enum BendingUnknown { BendThetaI = 0, BendVI = 1, BendThetaJ = 2, BendVJ = 3 };

Matrix4 DimensionlessBendingMatrix(const BendingCoefficients& c);

// The dimensionless bending matrix as its plain part and its bed's share.
struct SplitBendingMatrix {
    Matrix4 plain{};
    Matrix4 bed{};

    Matrix4 whole() const;
};
SplitBendingMatrix DimensionlessBendingMatrix(const SplitBendingCoefficients& c);

// Whether the plain beam still holds unknown p (BendingUnknown) once the unknowns `eliminated` move freely: it
// does unless one of its rigid motions moves p and none of the other unknowns still held. So the end releases
// say which pivot the plain beam's whole numbers reduce to 0 (a beam hinged at one end and free at the other
// turns about its hinge, a beam free at both ends moves and turns, on its bed alone).
bool PlainBeamHolds(int p, const std::array<bool, 4>& eliminated);

// Condenses the released unknowns out of k and out of every load vector; the released rows and
// columns come back as 0. Load vectors hold generalised forces conjugate to the dimensionless
// unknowns (moments, and transverse forces times L).
void CondenseBending(SplitBendingMatrix& k, const std::array<bool, 4>& released, std::vector<Vector4*> loads = {});

// The values of the released unknowns for which the element carries nothing there: k·u + load = 0 in
// the released rows, the other unknowns given in u. Returns u with the released ones filled in.
Vector4 ReleasedUnknowns(const SplitBendingMatrix& k, const std::array<bool, 4>& released, Vector4 u, const Vector4& load);

}  // namespace kiv1
