#pragma once
// Fixed-end moments and shears of one piece of a member load in one bending plane: a point load, or a
// linearly varying load over part of the span, on an element whose ends are held, hinged or free.

#include <array>

namespace kiv3d {

// Per plane, moments and shears in the sense of the load: the two shears of a piece add up to its
// resultant, and the moments of a piece held at both ends are the usual positive magnitudes.
struct FixedEndTerms {
    double MomentI = 0, MomentJ = 0, ShearI = 0, ShearJ = 0;
};

// The piece starts `a` from end I on a span `span`; `extent` 0 makes a point load `qI`, otherwise the
// intensity runs linearly from `qI` at the start to `qJ` at the end of the piece. End codes: 0 both ends
// held, 1 end I hinged, 2 end J hinged, 3 end I free, 4 end J free, 5 both ends hinged.
FixedEndTerms PieceFixedEndForces(int endCode, double span, double a, double extent, double qI, double qJ);

// The work arrays of one member load on one element, entry 1 for the y-z plane and 2 for the x-z plane
// (entry 0 unused), kept in 32-bit floats.
struct FixedEndWork {
    std::array<float, 3> MomentI{}, MomentJ{}, ShearI{}, ShearJ{}, AxialI{}, AxialJ{};
};

// Adds the piece's terms into the plane's entries of the work arrays. A load given per metre of plan
// (`perPlanMetre`) is placed on the plan span `planLength`; its moments are then taken along the member,
// whose lever arms are longer than the plan distances by length / planLength. Does nothing when the span
// is 0.
void AddFixedEndForces(FixedEndWork& work, int plane, double length, double planLength, int endCode,
                       bool perPlanMetre, double a, double extent, double qI, double qJ);

}  // namespace kiv3d
