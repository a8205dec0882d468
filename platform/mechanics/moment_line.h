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

// The moment an element's forces can make over its length: its end moments, its shear at end I (V0) and its
// span loads, each over the whole length. Rounding of those forces leaves some 1e-16 of it anywhere along
// the element; a span moment is judged against it (SpanMomentNoise).
double MomentLevel(double L, double M1, double M2, double V0, std::span<const SpanLoad> loads);

// The rule by which every span extreme is chosen, whatever finds its places (the moment line above, or a
// beam on an elastic foundation walked along its span): of the places offered between the ends, the one of
// the largest moment, the first along the element where others come within SpanMomentNoise of the moment
// level of it; none where that moment is itself within it (the rounding of the forces, not a span moment).
// Places within SpanMomentNoise of the length from an end are the end moments, the element's own fields. Both
// searches ask it whether the shear passes zero at a point load, so they take the same places.
class SpanExtremeChoice {
public:
    SpanExtremeChoice(double L, double momentLevel);
    // Whether the shear, passing a point load from `before` to `beyond`, crosses or reaches zero there: a shear
    // within SpanMomentNoise of the moment level over the length counts as zero.
    bool ShearPassesZero(double before, double beyond) const;
    // Places must be offered in order along the element.
    void Offer(double place, double moment);
    SpanExtreme Chosen() const;

private:
    double L_ = 0, noise_ = 0, zeroShear_ = 0;
    SpanExtreme best_;
    bool found_ = false;
};

}  // namespace platform::mechanics
