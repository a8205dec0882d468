/*
 * Decides which part of one member load lies on one analysis element. A point load goes to one
 * element, either on its span or onto one of its joints. A distributed load is clipped to the
 * element's stretch, and its intensity is interpolated linearly at the cut ends.
 */
#include "spaceframe/analysis/elements/load_on_element.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

MemberLoadPiece PlaceMemberLoad(double A1, double A2, double Q1, double Q2, double memberLength,
                                double elementStart, double elementLength, double nextElementStart,
                                bool lastElementOfMember, double endReach)
{
    MemberLoadPiece piece;
    const double d0 = elementStart;
    const double end = elementStart + elementLength;
    const double a1 = A1;

    if (A2 == 0) {
        // The stretch of the member this element answers for, its bounds shared with its neighbours.
        constexpr double T = platform::mechanics::thresholds::PointLoadOnJoint;
        const bool firstElementOfMember = d0 <= 0;
        // Element 2..5 of a 6 m member: a point at 4.99995 fails a1 < 5 - 0.0001, so the next
        // element takes it, on its start joint.
        const bool fromHere = a1 >= d0 - (firstElementOfMember ? std::max(T, endReach) : T);
        const bool beforeNext =
            lastElementOfMember ? a1 <= memberLength + std::max(T, endReach) : a1 < nextElementStart - T;
        if (!fromHere || !beforeNext)
            return piece;
        if (a1 <= d0 + T) {
            piece.Kind = PieceKind::AtStartJoint;
        } else if (lastElementOfMember && a1 >= memberLength - T) {
            piece.Kind = PieceKind::AtEndJoint;
        } else {
            piece.Kind = PieceKind::Span;
            piece.Start = a1 - d0;
        }
        piece.QI = Q1;
        return piece;
    }

    double a2 = A2;
    // A1 = 4, A2 = 3 on a 6 m member keeps 2.
    if (a1 + a2 > memberLength)
        a2 = memberLength - a1;
    if (!(a2 > 0))
        return piece;
    const double e = a1 + a2;
    auto q = [&](double s) { return Q1 + (Q2 - Q1) * (s - a1) / a2; };

    // Strict tests: a load ending at the element's start, or starting at its end, touches one
    // point only and is left off.
    if (!(e > d0) || !(a1 < end))
        return piece;
    piece.Kind = PieceKind::Span;
    // Load 1 over 4, Q1 2, Q2 6, on element 3..4: piece from 0 over 1, QI = q(3) = 4, QJ = q(4) =
    // 5.
    if (a1 <= d0) {
        piece.Start = 0;
        piece.QI = q(d0);
        if (end >= e) {
            piece.Extent = e - d0;
            piece.QJ = Q2;
        } else {
            piece.Extent = elementLength;
            piece.QJ = q(end);
        }
    } else {
        piece.Start = a1 - d0;
        piece.QI = Q1;
        if (end >= e) {
            piece.Extent = a2;
            piece.QJ = Q2;
        } else {
            piece.Extent = end - a1;
            piece.QJ = q(end);
        }
    }
    return piece;
}

MemberLoadPiece PlaceMemberLoad(double A1, double A2, double Q1, double Q2, double memberLength,
                                double elementStart, double elementLength, bool lastElementOfMember, double endReach)
{
    return PlaceMemberLoad(A1, A2, Q1, Q2, memberLength, elementStart, elementLength,
                           lastElementOfMember ? memberLength : elementStart + elementLength, lastElementOfMember,
                           endReach);
}

}  // namespace kiv3d
