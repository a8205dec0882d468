#pragma once
// What the bed of a foundation element pushes back with, worked out from the element's end movements and
// its span loads alone: the integral of k·w over the exact deflected shape of EI·w'''' + k·w = p, never the
// element's stiffness terms. It checks a solution with numbers the solution did not make
// (results/overall_balance.h).
//
// The shape is the end movements taken on by the exact shape functions, plus the deflection the span
// loads give with the ends held. The bed under that held deflection carries what the loads do not
// deliver to the held ends, which by reciprocity are the loads weighed by the shape functions. Below
// λL = 1 the shape functions are sums of polynomials in x/L by powers of (λL)⁴ (the plain beam's cubics
// first), whose integrals lose nothing however stiff the beam is against its bed; beyond, they are
// decaying waves from each end.

#include <array>
#include <memory>

#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/local_element.h"

namespace kiv1 {

struct BedPush {
    double across = 0;        // the push's resultant on the beam, t, along v of end I
    double momentAboutI = 0;  // its moment about end I, tm: a push along v of end I at x from I gives x times it
};

class BedShapeFunctions;

// The shape functions of one foundation element, worked out once for all its loadings.
class BedShape {
public:
    // Nothing without a bed (section.foundation > 0, section.EI > 0).
    explicit BedShape(const ElementSection& section);

    // The bed's push for the element's own bending end movements `ends`, θI, vI, θJ, vJ in its local
    // unknowns (local_element.h: its deflection along v of end I is vI at I and −vJ at J, its slope θI and
    // θJ), under its span loads `loads`.
    BedPush Push(const std::array<double, 4>& ends, const LocalSpanLoads& loads) const;

private:
    double k_ = 0;
    std::shared_ptr<const BedShapeFunctions> shapes_;
};

// The same for one loading.
BedPush ElementBedPush(const ElementSection& section, const std::array<double, 4>& ends, const LocalSpanLoads& loads);

}  // namespace kiv1
