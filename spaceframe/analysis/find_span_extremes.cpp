#include "spaceframe/analysis/find_span_extremes.h"

#include "spaceframe/analysis/element_stiffness.h"
#include "spaceframe/analysis/load_on_element.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv3d {

namespace {

constexpr int Segments = 200;

struct Geometry {
    double L = 0, Lh = 0, r = 0;
    double Lm = 0, LmH = 0;
    double s3 = 0, sH = 0;
    double h = 0;
    bool last = false;
    bool vertical = false;  // the element's axes are those of a vertical member (IsVerticalElement)
};

double distance(const JointRecord& a, const JointRecord& b, bool inPlan)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, dz = inPlan ? 0.0 : double(b.Z) - a.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The loads of one plane spread over the segments: P(i) is the load on segment i (1..200).
void spreadLoads(const ProgramState& s, const Geometry& g, std::int32_t member, int loading, int plane,
                 const MemberLoadIndex& loads, std::array<double, 251>& P)
{
    // The place of the end of segment i (0 at end I): i · h, worked out where it is needed.
    const auto X = [h = g.h](int i) { return i * h; };
    for (const std::int32_t row : loads.RowsOf(member)) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        if ((load.LoadCase == 0 ? 1 : load.LoadCase) != loading)
            continue;
        if ((load.Direction == 1 ? 1 : 2) != plane)
            continue;
        const bool perPlanMetre = load.LoadType == 0;
        if (perPlanMetre && g.vertical)
            continue;
        const MemberLoadPiece piece =
            perPlanMetre ? PlaceMemberLoad(load.A1, load.A2, load.Q1, load.Q2, g.LmH, g.sH, g.Lh, g.last)
                         : PlaceMemberLoad(load.A1, load.A2, load.Q1, load.Q2, g.Lm, g.s3, g.L, g.last);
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

        const double h = g.h;
        if (length == 0) {
            // Shared between two neighbouring segments as between their middles, so that its moment about
            // any place outside them is kept; the neighbour is the one on the load's side of the middle of
            // its segment, so that neither share is negative. Within half a segment of the element's ends
            // the inner neighbour takes a negative share instead, so that nothing falls outside the span.
            int z = static_cast<int>(std::floor(a / h)) + 1;
            double w = (h / 2 - (a - X(z - 1))) / h;
            if ((w < 0 && z < Segments) || (w > 0 && z == 1)) {
                ++z;
                w += 1;
            }
            P[z] += q1 * (1 - w);
            P[z - 1] += q1 * w;
            continue;
        }
        const int z1 = static_cast<int>(std::floor(a / h)) + 1;
        int z2 = std::min(static_cast<int>(std::floor((a + length - 0.0001) / h)) + 1, 205);
        z2 = std::max(z2, z1);
        const double grade = (q2 - q1) / length;
        if (z1 == z2) {
            P[z1] += (q1 + q2) * length / 2;
            continue;
        }
        const double d1 = X(z1) - a;
        P[z1] += (2 * q1 + grade * d1) * d1 / 2;
        for (int j = z1 + 1; j <= z2 - 1; ++j)
            P[j] += (q1 + grade * (X(j) - a) + q1 + grade * (X(j - 1) - a)) * h / 2;
        const double d2 = a + length - X(z2 - 1);
        P[z2] += (2 * q2 - grade * d2) * d2 / 2;
    }
}

struct Extreme {
    double value = 0;
    double place = 0;
};

Extreme searchExtreme(const std::array<double, 251>& P, double h, double L, double M1, double M2, double V1,
                      double V2)
{
    Extreme result;
    double total = 0;
    for (int i = 1; i <= Segments; ++i)
        total += P[i];
    if (std::fabs(V1 + V2) == 0 || total == 0)
        return result;
    const int signClass = (V1 < 0 && V2 < 0) ? 2 : (V1 > 0 && V2 > 0) ? 1 : 0;

    double Vs = V1;
    int passes = 0;
    for (;;) {
        double V = Vs, A = 0;
        int change = 0;
        for (int i = 1; i <= Segments; ++i) {
            if ((Vs > 0 && V + P[i] < 0) || (Vs <= 0 && V + P[i] > 0)) {
                change = i;
                break;
            }
            A += h * (V + P[i] / 2);  // the segment's load spread evenly over it
            V += P[i];
        }
        if (change == 0) {
            const double value = A + (V + P[Segments]) * h - M1;
            result.place = (Segments - 1) * h;
            if (std::fabs(value) <= M2) {
                result.value = value;
            } else {
                result.value = M2;
                if (V1 < 0 && V2 > 0) {
                    result.value = -M1;
                    result.place = 0;
                } else if (V1 > 0 && V2 < 0) {
                    result.value = M2;
                    result.place = L;
                }
            }
            return result;
        }
        // The shear passes through 0 at t into the segment; the moment there, reached from end I (Mf) and
        // from end J (Mb), is given at the segment's start x.
        const double t = P[change] != 0 ? std::clamp(-V / P[change], 0.0, 1.0) * h : 0.0;
        const double x = (change - 1) * h;
        const double Mf = A + V * t / 2 - M1;
        double Vb = V + P[change];
        double B = -Vb * (h - t) / 2;
        for (int j = change + 1; j <= Segments; ++j) {
            B -= h * (Vb + P[j] / 2);
            Vb += P[j];
        }
        const double Mb = M2 + B;
        result.value = (Mf + Mb) / 2;
        result.place = x;

        ++passes;
        if (passes == 100 || (passes == 50 && signClass == 0) || (Mf == 0 && Mb == 0))
            break;
        const double larger = std::max(std::fabs(Mf), std::fabs(Mb));
        const double ratio = std::fabs(Mf) == std::fabs(Mb) ? 1.0 : std::min(std::fabs(Mf), std::fabs(Mb)) / larger;
        const double step = x > 0 ? std::fabs(Mf - Mb) / 2 / x : std::fabs(Vs) / 20;
        double direction = Vs >= 0 ? 1 : -1;
        if (std::fabs(Mb) < std::fabs(Mf))
            direction = -direction;
        Vs += direction * step;
        if (!(ratio < 0.98))
            break;
    }
    if (signClass == 1 && passes == 100)
        return Extreme{};

    // Loads of both senses on one span can turn the shear more than once: the largest of the moments where
    // it passes through zero is the span's extreme, wherever it lies.
    double V = V1, A = 0;
    for (int i = 1; i <= Segments; ++i) {
        const double next = V + P[i];
        if ((V > 0 && next < 0) || (V < 0 && next > 0)) {
            const double t = -V / P[i] * h;
            const double x = (i - 1) * h;
            const double moment = A + V * t / 2 - M1;
            if (std::fabs(x - result.place) > h / 2 && std::fabs(moment) > std::fabs(result.value))
                result = Extreme{moment, x};
        }
        A += h * (V + P[i] / 2);
        V = next;
    }
    return result;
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
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    f[xMac] = f[yMac] = f[xMacx] = f[yMacx] = 0;
    // A plane without loads of this loading has no span extreme to search for (most elements of a frame,
    // in most loadings): its values stay 0.
    bool planeLoaded[3] = {false, false, false};
    for (const std::int32_t row : loads.RowsOf(element.Member)) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        if ((load.LoadCase == 0 ? 1 : load.LoadCase) == loading)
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
    g.h = g.L / Segments;
    g.last = element.JointJ == member.JointJ;

    if (!(g.L > 0) || !std::isfinite(g.L))
        return;

    for (int plane = 1; plane <= 2; ++plane) {
        if (!planeLoaded[plane])
            continue;
        std::array<double, 251> P{};
        spreadLoads(s, g, element.Member, loading, plane, loads, P);
        // The search integrates the shear into the moment as in the plane of Mx, where a shear along +y and
        // a moment about +x turn the same way. About y the frame is turned the other way round (a positive
        // rotation about y moves the member toward -x): the shears along x enter with their signs changed.
        const Extreme extreme =
            plane == 1 ? searchExtreme(P, g.h, g.L, f[Myi], f[Myj], -f[Tyi], -f[Tyj])
                       : searchExtreme(P, g.h, g.L, f[Mxi], f[Mxj], f[Txi], f[Txj]);
        if (plane == 1) {
            f[yMac] = static_cast<float>(extreme.value);
            f[yMacx] = static_cast<float>(extreme.place);
        } else {
            f[xMac] = static_cast<float>(extreme.value);
            f[xMacx] = static_cast<float>(extreme.place);
        }
    }
}

}  // namespace kiv3d
