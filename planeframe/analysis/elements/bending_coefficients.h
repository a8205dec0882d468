#pragma once
// Dimensionless bending coefficients of a beam element, plain or resting on an elastic (Winkler)
// foundation, and the exact fixed-end reactions of a uniform load on the foundation beam.
//
// Each coefficient scales one term of the element matrix (EI/L for rotations, EI/L² for
// rotation-translation, EI/L³ for translations); a plain beam has 4, 2, 6, 6, 12, 12. For a beam
// on a foundation of stiffness k = Ko·b per metre, ξ = λL with λ = (k / 4EI)^¼ and the terms are
// the exact solutions of EI·w'''' + k·w = 0, which tend to the plain values as ξ tends to 0.
//
// A foundation beam's coefficients are kept as the plain whole numbers and the bed's share beside
// them. Where the beam is far stiffer than its bed the share is a tiny part of each coefficient
// (about ξ⁴: the first terms are the bed's consistent terms, 52/35 ξ⁴ on tn for k·L·13/35), yet it
// is all that holds the beam where its ends are free: condensing a free end out of the sum would
// leave only the rounding of the whole numbers. Below ξ = 1 the share is summed from its series in
// ξ⁴, which loses nothing however small it is; beyond, the closed form gives the whole.

namespace kiv1 {

struct BendingCoefficients {
    double rn = 4;   // rotation - rotation, same end
    double rf = 2;   // rotation - rotation, far end
    double cn = 6;   // rotation - transverse, same end
    double cf = 6;   // rotation - transverse, far end
    double tn = 12;  // transverse - transverse, same end
    double tf = 12;  // transverse - transverse, far end
};

// A beam's coefficients as the plain beam's and the share its bed adds to each (all 0 without one). From
// ξ = 1 on, where the bed's share is no small part and the far terms fall to e^−ξ, the whole
// coefficients stand in `bed` and `plain` is 0, so that no sum costs the far terms their digits.
struct SplitBendingCoefficients {
    BendingCoefficients plain;
    BendingCoefficients bed{0, 0, 0, 0, 0, 0};

    BendingCoefficients whole() const;
};

// Fixed-end reactions of a uniform load q over the whole element with both ends held:
// transverse reaction = shear·q·L at each end, end moment = moment·q·L².
struct UniformLoadFactors {
    double shear = 0.5;
    double moment = 1.0 / 12.0;
};

BendingCoefficients PlainBeamCoefficients();
// ξ ≥ 0; any size (no overflow for long beams). ξ = 0 is the plain beam.
SplitBendingCoefficients FoundationBeamSplitCoefficients(double xi);
BendingCoefficients FoundationBeamCoefficients(double xi);
UniformLoadFactors FoundationUniformLoadFactors(double xi);

}  // namespace kiv1
