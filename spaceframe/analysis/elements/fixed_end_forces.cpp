/*
 * Works out the fixed-end moments and shears that one piece of a member load puts on an element in
 * one bending plane, and adds them into that plane's float work arrays. PieceFixedEndForces passes
 * held and singly hinged ends (codes 0 to 2) to heldOrHinged, which treats the piece as a point
 * load or as two triangles and adds each through addPart. Free ends and a doubly hinged element
 * are worked out directly, as a cantilever or a simple span. AddFixedEndForces picks the true or
 * plan span, scales moments for a plan load and accumulates.
 */
#include "spaceframe/analysis/elements/fixed_end_forces.h"

namespace kiv3d {

namespace {

// One part (a point load or a triangle) of a piece on a span held or hinged at its ends.
struct Part {
    // End moments for the chosen end condition; a hinged end's moment stays 0.
    double MomentI = 0, MomentJ = 0;
    double Resultant = 0;
    double FromI = 0;  // place of the resultant from end I
};

void addPart(FixedEndTerms& terms, const Part& part, double span)
{
    const double fromJ = span - part.FromI;
    const double correction = (part.MomentI - part.MomentJ) / span;
    terms.MomentI += part.MomentI;
    terms.MomentJ += part.MomentJ;
    terms.ShearI += part.Resultant * fromJ / span + correction;
    terms.ShearJ += part.Resultant * part.FromI / span - correction;
}

FixedEndTerms heldOrHinged(int endCode, double Ls, double a, double c, double qI, double qJ)
{
    FixedEndTerms terms;
    // The unloaded length beyond the piece, clamped at 0 when the piece runs past end J.
    double b = Ls - a - c;
    if (b < 0)
        b = 0;
    const double Ls2 = Ls * Ls;
    // Extent 0 means a point load qI at a; a zero load adds nothing.
    if (c == 0) {
        if (qI == 0)
            return terms;
        const double P = qI;
        Part point{0, 0, P, a};
        if (endCode == 0) {
            point.MomentI = P * a * b * b / Ls2;
            point.MomentJ = P * a * a * b / Ls2;
        } else if (endCode == 1) {
            point.MomentJ = P * a * b * (Ls + a) / (2 * Ls2);
        } else {
            point.MomentI = P * a * b * (Ls + b) / (2 * Ls2);
        }
        addPart(terms, point, Ls);
        return terms;
    }
    const double c2 = c * c, c3 = c2 * c;
    // A linear load is split into two triangles. One peaks at qI at the start of the piece, with
    // resultant qI·c/2 a third of the extent in. The other peaks at qJ at its end, with resultant
    // qJ·c/2 two thirds in. A triangle whose peak is 0 is skipped.
    if (qI != 0) {
        Part tri{0, 0, qI * c / 2, a + c / 3};
        if (endCode == 0) {
            tri.MomentI = qI * c *
                          (10 * (3 * a + c) * (3 * b + 2 * c) * (3 * b + 2 * c) - 15 * c2 * (3 * b - Ls) - 28 * c3) /
                          (540 * Ls2);
            tri.MomentJ = qI * c *
                          (10 * (3 * a + c) * (3 * a + c) * (3 * b + 2 * c) - 15 * c2 * (3 * a - Ls) - 17 * c3) /
                          (540 * Ls2);
        } else if (endCode == 1) {
            tri.MomentJ = qI * c * (3 * a + c) *
                          (9 * (Ls2 - a * a) - 6 * a * c - c2 * (1 + (45 * a + 17 * c) / (30 * a + 10 * c))) /
                          (108 * Ls2);
        } else {
            tri.MomentI = qI * c * (3 * b + 2 * c) *
                          (9 * (Ls2 - b * b) - 12 * b * c - c2 * (4 + (45 * b + 28 * c) / (30 * b + 20 * c))) /
                          (108 * Ls2);
        }
        addPart(terms, tri, Ls);
    }
    if (qJ != 0) {
        Part tri{0, 0, qJ * c / 2, a + 2 * c / 3};
        if (endCode == 0) {
            tri.MomentI = qJ * c *
                          (10 * (3 * b + c) * (3 * b + c) * (3 * a + 2 * c) - 15 * c2 * (3 * b - Ls) - 17 * c3) /
                          (540 * Ls2);
            tri.MomentJ = qJ * c *
                          (10 * (3 * b + c) * (3 * a + 2 * c) * (3 * a + 2 * c) - 15 * c2 * (3 * a - Ls) - 28 * c3) /
                          (540 * Ls2);
        } else if (endCode == 1) {
            tri.MomentJ = qJ * c * (3 * a + 2 * c) *
                          (9 * (Ls2 - a * a) - 12 * a * c - c2 * (4 + (45 * a + 28 * c) / (30 * a + 20 * c))) /
                          (108 * Ls2);
        } else {
            tri.MomentI = qJ * c * (3 * b + c) *
                          (9 * (Ls2 - b * b) - 6 * b * c - c2 * (1 + (45 * b + 17 * c) / (30 * b + 10 * c))) /
                          (108 * Ls2);
        }
        addPart(terms, tri, Ls);
    }
    return terms;
}

}  // namespace

FixedEndTerms PieceFixedEndForces(int endCode, double span, double a, double extent, double qI, double qJ)
{
    const double Ls = span;
    const double c = extent;
    if (endCode >= 0 && endCode <= 2)
        return heldOrHinged(endCode, Ls, a, c, qI, qJ);

    FixedEndTerms terms;
    if (qI == 0 && qJ == 0)
        return terms;
    const double b = Ls - a - c;
    // Lever arms are measured from the held end J: b + 2c/3 to the qI triangle's resultant and b +
    // c/3 to the qJ triangle's.
    if (endCode == 3) {  // end I free: the piece hangs from end J
        if (c == 0) {
            terms.MomentJ = qI * (Ls - a);
            terms.ShearJ = qI;
        } else {
            terms.ShearJ = (qI + qJ) * c / 2;
            terms.MomentJ = qI * c / 2 * (b + 2 * c / 3) + qJ * c / 2 * (b + c / 3);
        }
    } else if (endCode == 4) {  // end J free: the piece hangs from end I
        if (c == 0) {
            terms.MomentI = qI * a;
            terms.ShearI = qI;
        } else {
            terms.ShearI = (qI + qJ) * c / 2;
            terms.MomentI = qI * c / 2 * (a + c / 3) + qJ * c / 2 * (a + 2 * c / 3);
        }
    } else {  // both ends hinged: the shares of a simple span
        if (c == 0) {
            terms.ShearI = qI * (Ls - a) / Ls;
            terms.ShearJ = qI * a / Ls;
        } else {
            terms.ShearI = (qI * c / 2 * (b + 2 * c / 3) + qJ * c / 2 * (b + c / 3)) / Ls;
            terms.ShearJ = (qI * c / 2 * (a + c / 3) + qJ * c / 2 * (a + 2 * c / 3)) / Ls;
        }
    }
    return terms;
}

void AddFixedEndForces(FixedEndWork& work, int plane, double length, double planLength, int endCode,
                       bool perPlanMetre, double a, double extent, double qI, double qJ)
{
    // A zero-length element takes nothing. The !(span > 0) test also turns away a negative or
    // not-a-number span.
    if (length == 0)
        return;
    const double span = perPlanMetre ? planLength : length;
    if (!(span > 0))
        return;
    FixedEndTerms terms = PieceFixedEndForces(endCode, span, a, extent, qI, qJ);
    if (perPlanMetre) {
        // Example: a member 5 m long with 4 m in plan has its moments scaled by 1.25; the shears
        // stay as the plan span gives them.
        const double leverScale = length / planLength;
        terms.MomentI *= leverScale;
        terms.MomentJ *= leverScale;
    }
    const auto p = static_cast<std::size_t>(plane);
    // Each sum is rounded to a 32-bit float as it is stored, so repeated adds round at every step.
    work.MomentI[p] = static_cast<float>(work.MomentI[p] + terms.MomentI);
    work.MomentJ[p] = static_cast<float>(work.MomentJ[p] + terms.MomentJ);
    work.ShearI[p] = static_cast<float>(work.ShearI[p] + terms.ShearI);
    work.ShearJ[p] = static_cast<float>(work.ShearJ[p] + terms.ShearJ);
}

}  // namespace kiv3d
