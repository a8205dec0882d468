#include "spaceframe/analysis/results/find_span_extremes.h"

#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/elements/load_on_element.h"
#include "spaceframe/analysis/results/span_moment_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv3d {

namespace {

struct Geometry {
    double L = 0, Lh = 0, r = 0;
    double Lm = 0, LmH = 0;
    double s3 = 0, sH = 0;
    bool last = false;
    bool vertical = false;  // the element's axes are those of a vertical member (IsVerticalElement)
    bool withoutPlanLength = false;  // its member has none for a load per metre of plan (MemberWithoutPlanLength)
    double endReach = 0;    // a point load's place within this beyond the member's ends is the end
};

double distance(const JointRecord& a, const JointRecord& b, bool inPlan)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, dz = inPlan ? 0.0 : double(b.Z) - a.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Appends the loads of one plane in `loading` on the element, times `factor`, in the sense in which they
// add to the shear of the plane's moment line (SpanLoad).
void appendSpanLoads(const ProgramState& s, const Geometry& g, std::int32_t member, int loading, int plane,
                     double factor, const MemberLoadIndex& loads, std::vector<SpanLoad>& out)
{
    for (const std::int32_t row : loads.RowsOf(member)) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        if ((load.LoadCase == 0 ? 1 : load.LoadCase) != loading)
            continue;
        if ((load.Direction == 1 ? 1 : 2) != plane)
            continue;
        const bool perPlanMetre = load.LoadType == 0;
        if (perPlanMetre && (g.withoutPlanLength || !(g.Lh > 0)))
            continue;
        const MemberLoadPiece piece =
            perPlanMetre ? PlaceMemberLoad(load.A1, load.A2, load.Q1, load.Q2, g.LmH, g.sH, g.Lh, g.last, g.endReach)
                         : PlaceMemberLoad(load.A1, load.A2, load.Q1, load.Q2, g.Lm, g.s3, g.L, g.last, g.endReach);
        if (piece.Kind != PieceKind::Span)
            continue;  // point loads on joints act on the joints, not on the span
        double a = piece.Start, length = piece.Extent;
        double q1 = piece.QI, q2 = piece.QJ;
        // Per metre of plan: a vertical load lies across a sloping member by r of its value, a horizontal
        // one (direction X) whole; either spreads over L = Lh / r of member.
        if (perPlanMetre && load.Direction != 1) {
            q1 *= g.r;
            q2 *= g.r;
        }
        if (!(load.Direction == 2 && load.LoadType == 1 && g.vertical)) {
            q1 = -q1;
            q2 = -q2;
        }
        if (perPlanMetre) {
            // An intensity per metre of plan spreads over L = Lh / r of member; a point load is a force and
            // keeps its value.
            if (piece.Extent > 0) {
                q1 *= g.r;
                q2 *= g.r;
            }
            // Plan distances to distances along the member.
            a /= g.r;
            length /= g.r;
        }
        if (!std::isfinite(a) || !std::isfinite(length) || !std::isfinite(q1) || !std::isfinite(q2))
            continue;
        if (length < 0)
            continue;
        if (a < 0)
            a = 0;
        if (a >= g.L)
            continue;
        if (a + length > g.L)
            length = g.L - a;
        out.push_back(SpanLoad{a, length, factor * q1, factor * q2});
    }
}

// Sets the span extremes of f, whose end moments are already in it, under the loads of every loading c
// times factor(c) (loadings of factor 0 take no part).
template <typename FactorOf>
void findExtremes(const ProgramState& s, MemberForceRecord& f, std::int32_t e, int loadings, FactorOf factor,
                  const MemberLoadIndex& loads)
{
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    f[xMac] = f[yMac] = f[xMacx] = f[yMacx] = 0;
    // A plane without loads of these loadings has no span extreme to search for (most elements of a frame,
    // in most loadings): its values stay 0.
    bool planeLoaded[3] = {false, false, false};
    for (const std::int32_t row : loads.RowsOf(element.Member)) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading >= 1 && loading <= loadings && factor(loading) != 0)
            planeLoaded[load.Direction == 1 ? 1 : 2] = true;
    }
    if (!planeLoaded[1] && !planeLoaded[2])
        return;

    const MemberRecord& member = s.MemberTable[element.Member];
    const JointRecord& I = s.JointTable[element.JointI];
    const JointRecord& J = s.JointTable[element.JointJ];
    const JointRecord& MI = s.JointTable[member.JointI];
    const JointRecord& MJ = s.JointTable[member.JointJ];

    Geometry g;
    g.L = distance(I, J, false);
    g.Lh = distance(I, J, true);
    g.r = g.L > 0 ? g.Lh / g.L : 0;
    g.vertical = IsVerticalElement(double(J.X) - I.X, double(J.Y) - I.Y, double(J.Z) - I.Z);
    g.Lm = distance(MI, MJ, false);
    g.LmH = distance(MI, MJ, true);
    g.s3 = distance(MI, I, false);
    g.sH = distance(MI, I, true);
    g.last = element.JointJ == member.JointJ;
    g.withoutPlanLength = MemberWithoutPlanLength(s, member);
    g.endReach = MemberLoadTolerance(s, member);

    if (!(g.L > 0) || !std::isfinite(g.L))
        return;

    std::vector<SpanLoad> spanLoads;
    for (int plane = 1; plane <= 2; ++plane) {
        if (!planeLoaded[plane])
            continue;
        spanLoads.clear();
        for (int loading = 1; loading <= loadings; ++loading)
            if (const double k = factor(loading); k != 0)
                appendSpanLoads(s, g, element.Member, loading, plane, k, loads, spanLoads);
        // Each plane's moment line runs from -M at end I to M at end J (the end moments act on the element),
        // with the loads in the sense appendSpanLoads gives them in either plane. The end shears are
        // not read: the line's shear at end I follows from its two end moments and its loads.
        const SpanExtreme extreme = plane == 1 ? MomentLineExtreme(g.L, f[Myi], f[Myj], spanLoads)
                                               : MomentLineExtreme(g.L, f[Mxi], f[Mxj], spanLoads);
        if (plane == 1) {
            f[yMac] = static_cast<float>(extreme.Value);
            f[yMacx] = static_cast<float>(extreme.Place);
        } else {
            f[xMac] = static_cast<float>(extreme.Value);
            f[xMacx] = static_cast<float>(extreme.Place);
        }
    }
}

}  // namespace

void FindSpanExtremes(const ProgramState& s, AnalysisState& a, std::int32_t e, int loading,
                      const MemberLoadIndex& loads)
{
    FindSpanExtremes(s, a.CurrentMemberForce, e, loading, loads);
}

void FindSpanExtremes(const ProgramState& s, MemberForceRecord& f, std::int32_t e, int loading,
                      const MemberLoadIndex& loads)
{
    findExtremes(s, f, e, loading, [loading](int c) { return c == loading ? 1.0 : 0.0; }, loads);
}

void FindCombinationSpanExtremes(const ProgramState& s, MemberForceRecord& f, std::int32_t e, int combination,
                                 const MemberLoadIndex& loads)
{
    if (combination < 1 || combination > ProgramState::CombinationBound) {
        f[xMac] = f[yMac] = f[xMacx] = f[yMacx] = 0;
        return;
    }
    const auto& factors = s.CombinationFactors[combination];
    const int loadCases = std::min(s.LoadCaseCount, ProgramState::LoadCaseBound);
    findExtremes(s, f, e, loadCases, [&factors](int c) { return static_cast<double>(factors[c]); }, loads);
}

}  // namespace kiv3d
