/*
 * Computes the pixel geometry of the section view's load symbols without drawing them. LoadUnit
 * gives the pixels per unit of load, and callers pass it as k to the two builders.
 * MemberLoadGeometry places a trapezoid for a distributed load, or an arrow for a concentrated
 * one, beside the member's strip. JointForceArrow gives the shaft and barbs of a joint force.
 */
#include "spaceframe/views/load_symbol_geometry.h"

#include "spaceframe/model/vector_routines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiv3d {

// SectionOrientation[0] of 1 marks a section running along X.
int ViewLoadDirection(const ProgramState& s) { return s.SectionOrientation[0] == 1.0f ? 2 : 1; }

double LoadUnit(const ProgramState& s, double scale)
{
    const int direction = ViewLoadDirection(s);
    double largest = 0;
    for (int r = 1; r <= s.MemberLoadCount; ++r) {
        const MemberLoadRecord& load = s.MemberLoadTable[r];
        if (load.LoadCase != s.CurrentLoadCase || load.Direction != direction) continue;
        largest = std::max({largest, std::fabs(static_cast<double>(load.Q1)), std::fabs(static_cast<double>(load.Q2))});
    }
    const double k = s.LoadScale * scale;
    // With no matching load, k itself is returned. For example, LoadScale 40, scale 1 and a
    // largest load of 20 give 2 px per unit, so the largest load is 40 px tall.
    return largest > 0 ? k / largest : k;
}

MemberLoadSymbol MemberLoadGeometry(const MemberLoadRecord& load, int xI, int yI, int xJ, int yJ, double scale,
                                    double edgeOffset, double k, double zoomRatio)
{
    MemberLoadSymbol m;
    const double dh = xJ - xI, dz = yJ - yI, length = std::hypot(dh, dz);
    if (length == 0 || !(scale > 0)) return m;
    m.Drawn = true;
    // c and s are the cosine and sine of the member's direction in pixels.
    double c = dh / length, s = dz / length;
    double a1 = load.A1, a2 = load.A2;
    // For LoadType 0, A1 and A2 are divided by the cosine to turn them into distances along the
    // member; for example, 2 m at c 0.8 becomes 2.5 m.
    if (load.LoadType == 0 && c != 0) a1 = load.A1 / c, a2 = load.A2 / c;
    // Trims A2 so that the load ends at J rather than past it.
    if (a1 + a2 > length / scale) a2 = length / scale - a1;
    // Base points sit off pixels from the member line, measured from the strip's smallest offset.
    const double off = 5 - edgeOffset;
    const double e = load.LoadType != 0 ? s * off : 0;
    const SymbolPoint b1{xI + a1 * scale * c + s * off + e, yI + a1 * scale * s - 2 * c * off};
    const SymbolPoint b2{xI + (a1 + a2) * scale * c + s * off + e, yI + (a1 + a2) * scale * s - 2 * c * off};
    // LoadType 0 symbols then stand straight up on screen, whatever the member's slope.
    if (load.LoadType == 0) c = 1, s = 0;
    const double q1 = std::fabs(load.Q1) * k, q2 = std::fabs(load.Q2) * k;
    // A nonzero A2 means a distributed load; otherwise the load is concentrated at A1.
    if (load.A2 != 0) {
        m.Distributed = true;
        m.Trapezoid = {b1, b2, SymbolPoint{b2.X + q2 * s, b2.Y - q2 * c}, SymbolPoint{b1.X + q1 * s, b1.Y - q1 * c}};
        m.LabelPlace = {(b1.X + b2.X) / 2 + 30 * zoomRatio * dz / length, (yI + yJ) / 2.0 - 25 * zoomRatio * dh / length};
        return m;
    }
    m.LineWidth = std::max(2, static_cast<int>(std::nearbyint(zoomRatio)));
    const double angle = load.LoadType == 1 ? VectorAngle(xI, xJ, yI, yJ) - std::numbers::pi / 2 : -std::numbers::pi / 2;
    // The arrow's length is capped at two load units.
    const double len = std::min(q1, 2 * k);
    const SymbolPoint tip{b1.X + len * s, b1.Y - len * c};
    m.Arrow.push_back({b1, tip});
    const double head = 5 * zoomRatio;
    // A positive Q1 puts the head at the base; otherwise the head is at the tip, with the barbs
    // turned by π.
    const SymbolPoint from = load.Q1 > 0 ? b1 : tip;
    const double turn = load.Q1 > 0 ? 0 : std::numbers::pi;
    for (const double side : {0.4, -0.4})
        m.Arrow.push_back({from, {from.X + head * std::cos(angle + turn + side), from.Y + head * std::sin(angle + turn + side)}});
    return m;
}

std::vector<SymbolLine> JointForceArrow(double ph, double pv, int x, int y, double k, double zoomRatio)
{
    std::vector<SymbolLine> lines;
    // The magnitude is capped at 2 load units.
    const double p = std::min(std::hypot(ph, pv), 2.0);
    if (p == 0) return lines;
    double angle = VectorAngle(0, ph, 0, pv);
    // An angle below π is flipped by π, and the head then sits at the joint.
    const bool headAtJoint = angle < std::numbers::pi;
    if (headAtJoint) angle -= std::numbers::pi;
    const SymbolPoint joint{static_cast<double>(x), static_cast<double>(y)};
    const SymbolPoint end{x + p * k * std::cos(angle), y + p * k * std::sin(angle)};
    lines.push_back({joint, end});
    const double head = 5 * zoomRatio;
    const SymbolPoint at = headAtJoint ? joint : end;
    // 5.96 is about 2π − 0.322 and 2.81/3.46 lie about 0.32 rad either side of π, so the barbs
    // spread evenly about the shaft or its reverse.
    const double b1 = headAtJoint ? 0.322 : 2.81, b2 = headAtJoint ? 5.96 : 3.46;
    for (const double b : {b1, b2}) lines.push_back({at, {at.X + head * std::cos(angle + b), at.Y + head * std::sin(angle + b)}});
    return lines;
}

}  // namespace kiv3d
