#pragma once
// Dimensionless bending coefficients of a beam element, plain or resting on an elastic (Winkler)
// foundation, and the exact fixed-end reactions of a uniform load on the foundation beam.
//
// Each coefficient scales one term of the element matrix (EI/L for rotations, EI/L² for
// rotation-translation, EI/L³ for translations); a plain beam has 4, 2, 6, 6, 12, 12. For a beam
// on a foundation of stiffness k = Ko·b per metre, ξ = λL with λ = (k / 4EI)^¼ and the terms are
// the exact solutions of EI·w'''' + k·w = 0, which tend to the plain values as ξ tends to 0.

namespace kiv1 {

struct BendingCoefficients {
    double rn = 4;   // rotation - rotation, same end
    double rf = 2;   // rotation - rotation, far end
    double cn = 6;   // rotation - transverse, same end
    double cf = 6;   // rotation - transverse, far end
    double tn = 12;  // transverse - transverse, same end
    double tf = 12;  // transverse - transverse, far end
};

// Fixed-end reactions of a uniform load q over the whole element with both ends held:
// transverse reaction = shear·q·L at each end, end moment = moment·q·L².
struct UniformLoadFactors {
    double shear = 0.5;
    double moment = 1.0 / 12.0;
};

// Below this ξ the foundation changes no coefficient by more than about 1e-13 of its value,
// and the plain-beam values are used.
inline constexpr double FoundationNegligibleXi = 1e-3;

BendingCoefficients PlainBeamCoefficients();
// ξ ≥ 0; any size (no overflow for long beams).
BendingCoefficients FoundationBeamCoefficients(double xi);
UniformLoadFactors FoundationUniformLoadFactors(double xi);

}  // namespace kiv1
