#pragma once
// The bending-moment line of one element in one bending plane, from its end moments and the loads across
// its span, and the extreme of that line between the element's ends. Both analyses use it: for the span
// moments of their loadings or of a load combination (factored end moments and factored span loads).

#include <span>

namespace platform::mechanics {

// A load across the span, in the sense in which it adds to the shear: a point load (Length 0) of value
// QStart at Start, or a load varying linearly from QStart at Start to QEnd at Start + Length (per metre).
// Places are measured along the element from its end I.
struct SpanLoad {
    double Start = 0;
    double Length = 0;
    double QStart = 0;
    double QEnd = 0;
};

struct SpanExtreme {
    double Value = 0;
    double Place = 0;  // from end I
};

// The moment line of an element of length L with m(0) = -M1 and m(L) = M2:
//   m(x) = -M1 + V0·x + ∫ p(s)·(x - s) ds over the loads before x,
// the shear V0 at end I being the one that brings the line from -M1 to M2 under the loads (so that the line
// holds both end moments exactly, whatever rounding the stored shears carry).
//
// Its extreme between the ends lies where the shear passes through zero: within a distributed load (the
// shear is a quadratic there, solved in closed form), or at a point load or the end of a distributed load
// where the shear jumps across or reaches zero. Of these places the one of the largest moment is returned,
// the first one along the element when several share it. A line whose shear keeps its sign along the span
// has no extreme between its ends: 0 at place 0.
SpanExtreme MomentLineExtreme(double L, double M1, double M2, std::span<const SpanLoad> loads);

}  // namespace platform::mechanics
