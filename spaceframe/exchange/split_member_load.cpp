#include "spaceframe/exchange/split_member_load.h"

#include <algorithm>
#include <cmath>

#include "spaceframe/model/vector_routines.h"

namespace kiv3d {

namespace {

bool IsJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

struct Vector3 {
    double x, y, z;
};

Vector3 Between(const JointRecord& a, const JointRecord& b) {
    return {static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y, static_cast<double>(b.Z) - a.Z};
}

double SpaceLength(const Vector3& v) {
    const double sum = v.x * v.x + v.y * v.y + v.z * v.z;
    return sum > 0 ? std::sqrt(sum) : 0.0;
}

}  // namespace

std::vector<MemberLoadRecord> SplitMemberLoad(const ProgramState& s, int loadRow, int member) {
    std::vector<int> elements;
    for (int e = 1; e <= s.AnalysisElementCount; ++e)
        if (s.AnalysisElementTable[e].Member == member) elements.push_back(e);
    return SplitMemberLoad(s, loadRow, member, elements);
}

std::vector<MemberLoadRecord> SplitMemberLoad(const ProgramState& s, int loadRow, int member,
                                              const std::vector<int>& elements,
                                              std::vector<MemberLoadPieceExtent>* extents) {
    std::vector<MemberLoadRecord> pieces;
    if (extents) extents->clear();
    // Rows out of range, ends that are not joints, a zero length, or a projected load on a member
    // with no plan length give no pieces.
    if (loadRow < 1 || loadRow > s.MemberLoadCount || member < 1 || member > s.MemberCount) return pieces;
    const MemberLoadRecord& load = s.MemberLoadTable[loadRow];
    const MemberRecord& m = s.MemberTable[member];
    if (!IsJoint(s, m.JointI) || !IsJoint(s, m.JointJ)) return pieces;
    const JointRecord& ji = s.JointTable[m.JointI];
    const Vector3 axis = Between(ji, s.JointTable[m.JointJ]);
    const double length = SpaceLength(axis);
    // The negated test also turns away a NaN length.
    if (!(length > 0)) return pieces;
    const double horizontal = VectorLength(axis.x, axis.y);
    const bool projected = load.LoadType == 0;  // measured and given per horizontal length
    if (projected && !(horizontal > 0)) return pieces;
    const double full = projected ? horizontal : length;
    // Direction 1 keeps the load's sign; every other direction turns it.
    const double sign = load.Direction != 1 ? -1.0 : 1.0;
    // A projected load is given per plan length; times horizontal/length it is per length along
    // the member's axis, and only distributed pieces take this factor.
    const double perMember = projected ? horizontal / length : 1.0;

    const double q1 = load.Q1, q2 = load.Q2, a1 = load.A1;
    double a2 = load.A2;
    // A stretch that runs past the member's end is cut there: a1=2 and a2=5 on a 6 m member keep
    // a2=4.
    if (a1 + a2 > full) a2 = full - a1;
    // The load's own A2 of 0 marks a point load, tested before the clamp above is taken into
    // account.
    const bool point = load.A2 == 0;
    // Linear from q1 at a1 to q2 at a1+a2; it is called only on the distributed path.
    const auto intensityAt = [&](double x) { return q1 + (q2 - q1) * (x - a1) / a2; };

    for (const int e : elements) {
        if (e < 1 || e > s.AnalysisElementCount) continue;
        const AnalysisElementRecord& element = s.AnalysisElementTable[e];
        if (!IsJoint(s, element.JointI) || !IsJoint(s, element.JointJ)) continue;
        const JointRecord& ei = s.JointTable[element.JointI];
        const Vector3 toStart = Between(ji, ei);
        const Vector3 span = Between(ei, s.JointTable[element.JointJ]);
        const double d = projected ? VectorLength(toStart.x, toStart.y) : SpaceLength(toStart);
        const double le = projected ? VectorLength(span.x, span.y) : SpaceLength(span);
        if (!(le > 0)) continue;

        MemberLoadRecord piece;
        piece.Member = e;
        piece.LoadCase = load.LoadCase;
        piece.Direction = load.Direction;
        piece.LoadType = load.LoadType;
        if (point) {
            // A point load belongs to the first element whose stretch holds it.
            if (a1 < d || a1 > d + le) continue;
            // Example: a1=2.5 on an element with d=2 and le=1 gives A1=0.5.
            piece.A1 = static_cast<float>((a1 - d) / le);
            piece.Q1 = static_cast<float>(sign * q1);
            pieces.push_back(piece);
            if (extents) extents->push_back({a1 - d, a1 - d, le, q1, 0});
            break;
        }
        if (a1 + a2 < d) continue;  // the load ends before this element
        double start, stretch, qs, qe;
        // Example: a load from 1 to 4 on 2 m elements from 0. The first element takes 1 to 2
        // (start 1, stretch 1, the second case), and the second takes 2 to 4 (start 0, stretch 2,
        // this case). A third element starting at 4 is also taken here, with stretch 0.
        if (a1 <= d && d <= a1 + a2) {
            // The load covers the element's start.
            start = 0;
            qs = intensityAt(d);
            if (a1 + a2 > d + le) {
                stretch = le;
                qe = intensityAt(d + le);
            } else {
                stretch = a1 + a2 - d;
                qe = q2;
            }
        } else if (d <= a1 && a1 < d + le) {
            // The load starts inside the element.
            start = a1 - d;
            qs = q1;
            if (a1 + a2 > d + le) {
                stretch = d + le - a1;
                qe = intensityAt(d + le);
            } else {
                stretch = a2;
                qe = q2;
            }
        } else {
            // The load starts after this element's end.
            continue;
        }
        piece.A1 = static_cast<float>(start / le);
        // The end is capped at 1, so rounding cannot place it past the element.
        piece.A2 = static_cast<float>(std::min(1.0, (start + stretch) / le));
        piece.Q1 = static_cast<float>(sign * perMember * qs);
        piece.Q2 = static_cast<float>(sign * perMember * qe);
        pieces.push_back(piece);
        if (extents) extents->push_back({start, start + stretch, le, qs, qe});
    }
    return pieces;
}

}  // namespace kiv3d
