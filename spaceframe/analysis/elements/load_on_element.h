#pragma once
// Which part of a member load lies on one analysis element. A member load runs from A1 over A2 along its
// member (A2 = 0: a point load Q1 at A1; a length reaching past the member's end is cut there); the
// element covers [start, start + length) of the member in the same measure (along the member, or in plan
// for loads given per metre of plan).

#include "spaceframe/model/member_load_reach.h"
#include "platform/mechanics/analysis_thresholds.h"

namespace kiv3d {

enum class PieceKind {
    None,          // the load does not reach the element
    Span,          // a piece on the element's span
    AtStartJoint,  // a point load standing on the element's end I joint
    AtEndJoint,    // a point load standing on the member's end J joint (last element of the member only)
};

struct MemberLoadPiece {
    PieceKind Kind = PieceKind::None;
    double Start = 0;   // from the element's end I
    double Extent = 0;  // 0 for a point load
    double QI = 0;      // intensity at the piece's start (the value of a point load)
    double QJ = 0;      // intensity at the piece's end
};

// A point load within thresholds::PointLoadOnJoint (0.1 mm) of a joint of its member stands on that joint: the
// model's coordinates and load places are single-precision numbers, and an element's length is rounded to
// 0.01 mm, so a load typed at a joint's place lands a few millionths of a metre off it. Which of the two
// elements meeting there takes it changes nothing the results show; the statics check allows for the move
// (overall_balance.h). Whether a load beyond the member's ends acts is the rule of MemberLoadReachesMember.

// The part of the load (A1, A2, Q1, Q2) on a member of length `memberLength` that lies on the element from
// `elementStart` over `elementLength` (its length as the analysis rounds it). `nextElementStart` is where
// the next element of the member starts: the distance of this element's joint J from the member's joint I,
// computed as the next element computes its own start, so that the two decide alike.
// A point load belongs to the element whose stretch [elementStart, nextElementStart) holds it, each bound
// moved back by PointLoadOnJoint (the last element's stretch runs to the member's end and `endReach`
// beyond it, the first element's from `endReach` before the member's start): so each point load acts on
// exactly one element, once. Within PointLoadOnJoint of the element's start, or of the member's end,
// or beyond the member's ends within `endReach` (MemberLoadTolerance), it stands on that joint. A
// distributed load that only touches the element at one point, or whose extent is not positive, does not
// reach it.
MemberLoadPiece PlaceMemberLoad(double A1, double A2, double Q1, double Q2, double memberLength,
                                double elementStart, double elementLength, double nextElementStart,
                                bool lastElementOfMember, double endReach);

// The same where the next element starts where this one ends by its length.
MemberLoadPiece PlaceMemberLoad(double A1, double A2, double Q1, double Q2, double memberLength,
                                double elementStart, double elementLength, bool lastElementOfMember, double endReach);

}  // namespace kiv3d
