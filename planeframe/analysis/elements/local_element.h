#pragma once
// An analysis element in its own axes: section values, end releases, and the six local unknowns.
//
// Local unknowns, three per end in the order rotation, axial, transverse:
//   end I: θ, u = c·δx + s·δy,    v = s·δx − c·δy
//   end J: θ, u = −(c·δx + s·δy), v = −(s·δx − c·δy)
// (δx, δy in the analysis frame x = X, y = −Y; c, s the direction cosines from I to J). The
// translations of end J are counted opposite to those of end I, so every coupling term of a plain
// beam between its two ends is positive.

#include <array>

namespace kiv1 {

enum LocalUnknown { ThetaI = 0, AxialI = 1, TransverseI = 2, ThetaJ = 3, AxialJ = 4, TransverseJ = 5 };

using LocalMatrix = std::array<std::array<double, 6>, 6>;
using LocalVector = std::array<double, 6>;

struct ElementSection {
    double length = 0;      // m
    double EI = 0;          // t·m²
    double EA = 0;          // t
    double foundation = 0;  // Ko·b, t/m² (0 = no foundation)

    // λL of a foundation beam; 0 without foundation or bending stiffness.
    double xi() const;
};

// Which local unknowns the element does not share with its joints. A released unknown is
// condensed out of the element: its stiffness and its share of the span loads go to the others.
struct ElementReleases {
    bool rotationI = false, transverseI = false, axialI = false;
    bool rotationJ = false, transverseJ = false, axialJ = false;

    // The end-condition case 0..8 of an element: 1 hinge at I, 2 hinge at J, 3 end I connected
    // axially only, 4 end J connected axially only, 5 hinges at both ends; on an elastic
    // foundation also 6 both ends connected axially only, 7 hinge at I and end J axially only,
    // 8 end I axially only and hinge at J.
    static ElementReleases ForCase(int releaseCase);
};

}  // namespace kiv1
