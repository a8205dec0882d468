#pragma once
// The extreme bending moment inside an element's span, where its shear force changes sign.
//
// Moments follow the end-force convention of the element: with shear T(x) = ShearI − (loads
// passed), the moment is M(x) = −MomentI + ∫T, so M(0) = −MomentI and M(L) = MomentJ, and a load
// along −v of end I on an element running towards +X sags positive. Where the shear changes sign
// more than once, the extreme of largest magnitude is taken.

#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/local_element.h"

namespace kiv1 {

struct SpanMomentValue {
    double moment = 0;  // 0 when the shear keeps its sign (the extremes lie at the ends)
    double at = 0;      // distance from end I, m; 0 when there is none
};

// A span moment at the noise level of the element's forces is no span moment: it becomes 0 at 0 m.
// The level is 1e-6 of the largest moment the end forces and loads of the element can make
// (|MomentI| + |MomentJ| + |ShearI|·L + |q|·L² + Σ|P|·L).
SpanMomentValue WithoutNoise(const SpanMomentValue& span, double length, const LocalSpanLoads& loads, double momentI,
                             double momentJ, double shearI);

// A plain beam: the moment between loads is a parabola, found exactly.
SpanMomentValue PlainSpanMoment(double length, const LocalSpanLoads& loads, double momentI, double shearI);

// Moment and shear at x inside a beam on an elastic foundation, from the element's local end
// displacements (θI, vI, θJ, vJ in the local convention, released unknowns included) and its loads.
struct SectionForces {
    double moment = 0;
    double shear = 0;
};
SectionForces FoundationSectionForces(const ElementSection& section, const LocalSpanLoads& loads,
                                      const std::array<double, 4>& endDisplacements, double x);

// The same from the state at one end by the closed-form solution of EI·w'''' + k·w = q (Krylov's
// functions of λx): cheap, and exact while λ·x stays moderate. endForces are MomentI, ShearI,
// MomentJ, ShearJ; the nearer end is used.
SectionForces FoundationSectionForcesFromEnds(const ElementSection& section, const LocalSpanLoads& loads,
                                              const std::array<double, 4>& endDisplacements,
                                              const std::array<double, 4>& endForces, double x);

// The element's own bending end displacements (θI, vI, θJ, vJ) from its local end displacements d:
// those its joints give, and at released unknowns the values for which its end forces there vanish
// under its loads (a foundation beam whose ends are free floats on its foundation).
std::array<double, 4> BendingEndDisplacements(const ElementSection& section, const ElementReleases& releases, const LocalVector& d,
                                              const LocalSpanLoads& loads);

// A beam on an elastic foundation: the shear is found along the span and its sign changes are
// located by bisection.
SpanMomentValue FoundationSpanMoment(const ElementSection& section, const LocalSpanLoads& loads,
                                     const std::array<double, 4>& endDisplacements, const std::array<double, 4>& endForces);

}  // namespace kiv1
