#pragma once
// Fixed-end reactions of the span loads on one element, in its local unknowns.
//
// The reactions are those of the element with every connected unknown held and every released
// unknown free: the plain-beam formulas for a plain beam, the exact solution of the beam on its
// foundation for a foundation beam. They are what the element adds to the right-hand sides
// (with the opposite sign, as loads on its joints) and the starting values of its end forces.

#include <vector>

#include "planeframe/analysis/elements/local_element.h"

namespace kiv1 {

// A point load at `at` metres from end I, split into its component across the element
// (positive in the −v direction of end I) and along it (positive from I towards J).
struct LocalPointLoad {
    double at = 0;
    double transverse = 0;
    double axial = 0;
};

// The span loads of one element in one loading, per metre of element length.
struct LocalSpanLoads {
    double transverse = 0;   // uniform, positive in the −v direction of end I
    double axial = 0;        // uniform, positive from I towards J
    std::vector<LocalPointLoad> points;

    bool empty() const { return transverse == 0 && axial == 0 && points.empty(); }
};

LocalVector LocalFixedEndReactions(const ElementSection& section, const ElementReleases& releases,
                                   const LocalSpanLoads& loads);

// Bending reactions (θI, vI, θJ, vJ) of a transverse point load P at distance a from I on the
// element with both ends held, in physical units.
std::array<double, 4> HeldEndReactionsOfPointLoad(const ElementSection& section, double a, double p);

}  // namespace kiv1
