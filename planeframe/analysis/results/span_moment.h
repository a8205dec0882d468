#pragma once
// The extreme bending moment inside an element's span, where its shear force changes sign.
//
// Moments follow the end-force convention of the element: with shear T(x) = ShearI − (loads
// passed), the moment is M(x) = −MomentI + ∫T, so M(0) = −MomentI and M(L) = MomentJ, and a load
// along −v of end I on an element running towards +X sags positive. Where the shear changes sign
// more than once, the extreme of largest magnitude is taken. Loadings and combinations, plain
// elements and foundation beams, are all judged by the one rule of platform/mechanics.

#include <array>
#include <vector>

#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/local_element.h"
#include "platform/mechanics/moment_line.h"

namespace kiv1 {

struct SpanMomentValue {
    double moment = 0;  // 0 when the shear keeps its sign (the extremes lie at the ends)
    double at = 0;      // distance from end I, m; 0 when there is none
};

// The span loads across an element as the shared moment line takes them: a load along −v of end I takes
// from the shear.
std::vector<platform::mechanics::SpanLoad> SpanLoadsAcross(const LocalSpanLoads& loads, double length);

// A plain element: the extreme of its moment line from its end moments and its span loads, by the rule both
// analyses share (platform/mechanics/moment_line.h): a span moment within SpanMomentNoise of the element's
// moment level is none, at 0 m.
SpanMomentValue PlainElementSpanMoment(double length, const LocalSpanLoads& loads, double momentI, double momentJ);

// Moment and shear at x inside a beam on an elastic foundation, from the element's local end
// displacements (θI, vI, θJ, vJ in the local convention, released unknowns included) and its loads.
struct SectionForces {
    double moment = 0;
    double shear = 0;
};
SectionForces FoundationSectionForces(const ElementSection& section, const LocalSpanLoads& loads,
                                      const std::array<double, 4>& endDisplacements, double x);

// The same from the state at one end by the closed-form solution of EI·w'''' + k·w = q (Krylov's
// functions of λx): cheap, and exact while λ·x stays moderate; beyond, by splitting the beam as above.
// endForces are MomentI, ShearI, MomentJ, ShearJ; the nearer end is used. Just before any point load at x.
SectionForces FoundationSectionForcesFromEnds(const ElementSection& section, const LocalSpanLoads& loads,
                                              const std::array<double, 4>& endDisplacements,
                                              const std::array<double, 4>& endForces, double x);

// The element's own bending end displacements (θI, vI, θJ, vJ) from its local end displacements d:
// those its joints give, and at released unknowns the values for which its end forces there vanish
// under its loads (a foundation beam whose ends are free floats on its foundation).
std::array<double, 4> BendingEndDisplacements(const ElementSection& section, const ElementReleases& releases, const LocalVector& d,
                                              const LocalSpanLoads& loads);

// Whether an element bends on an elastic foundation, so that its moment line is curved by the bed even
// without span loads: a bed under it, bending stiffness, and λL above 0.
bool BendsOnItsBed(const ElementSection& section);

// A beam on an elastic foundation: its moment line known by its section forces, its extreme found where the
// shear changes sign, however near an end and whatever its λL, and chosen by the shared rule
// (platform/mechanics/sampled_moment_line.h), against the moment level of the end forces (MomentI, ShearI,
// MomentJ, ShearJ) and the loads.
SpanMomentValue FoundationSpanMoment(const ElementSection& section, const LocalSpanLoads& loads,
                                     const std::array<double, 4>& endDisplacements, const std::array<double, 4>& endForces);

}  // namespace kiv1
