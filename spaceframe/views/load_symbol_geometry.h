#pragma once
// Geometry of the load symbols of the section view: the load unit, the trapezoid of a distributed member
// load or the arrow of a concentrated one beside its member, and the arrow of a joint force.

#include "spaceframe/model/program_state.h"

#include <array>
#include <vector>

namespace kiv3d {

struct SymbolPoint {
    double X = 0, Y = 0;
};
struct SymbolLine {
    SymbolPoint A, B;
};

// The local load direction shown by the view: 2 for a section along X, 1 along Y.
int ViewLoadDirection(const ProgramState& s);
// Pixels per unit of load: LoadScale × scale, divided by the largest |Q1| or |Q2| of the member loads of the
// current case in the view's direction when there is one.
double LoadUnit(const ProgramState& s, double scale);

// A member load beside its member drawn from left end (xI, yI) to right end (xJ, yJ) (pixels, rounded
// down). edgeOffset is the member strip's smallest offset (pixels); k the load unit; zoomRatio the view's
// zoom ratio.
struct MemberLoadSymbol {
    bool Drawn = false;
    bool Distributed = false;
    std::array<SymbolPoint, 4> Trapezoid{};  // base start, base end, top at the end, top at the start
    SymbolPoint LabelPlace;
    std::vector<SymbolLine> Arrow;  // shaft and two barbs of a concentrated load
    int LineWidth = 1;
};
MemberLoadSymbol MemberLoadGeometry(const MemberLoadRecord& load, int xI, int yI, int xJ, int yJ, double scale,
                                    double edgeOffset, double k, double zoomRatio);

// The arrow of a joint force (Ph horizontal in the section, Pv vertical) at pixel (x, y): shaft and two
// barbs; none when the force is 0. The force is held at 2 load units long.
std::vector<SymbolLine> JointForceArrow(double ph, double pv, int x, int y, double k, double zoomRatio);

}  // namespace kiv3d
