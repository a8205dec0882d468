#include "planeframe/analysis/settle_free_motions.h"

#include <algorithm>
#include <cmath>

#include "planeframe/analysis/joint_displacement.h"
#include "planeframe/analysis/skyline_profile.h"

namespace kiv1 {
namespace {

// Joints an element reaches, free ends included: the joints of the structure.
std::vector<int> JointsOfTheStructure(const PlaneProgramState& s)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    std::vector<char> reached(static_cast<std::size_t>(joints) + 1, 0);
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e)
        for (const int j : {int(s.PlaneAnalysisElementTable[e].JointI), int(s.PlaneAnalysisElementTable[e].JointJ)})
            if (j >= 1 && j <= joints) reached[static_cast<std::size_t>(j)] = 1;
    std::vector<int> out;
    for (int j = 1; j <= joints; ++j)
        if (reached[static_cast<std::size_t>(j)]) out.push_back(j);
    return out;
}

// Σ over the joints of the products of two rigid motions' movements.
double Product(const RigidMotion& p, const RigidMotion& q, const std::vector<int>& joints, const PlaneProgramState& s)
{
    double sum = 0;
    for (const int j : joints) {
        const double x = s.PlaneJointTable[j].X, y = -double(s.PlaneJointTable[j].Y);
        sum += p.alongX(y) * q.alongX(y) + p.alongY(x) * q.alongY(x);
    }
    return sum;
}

// p + f·q.
RigidMotion Plus(const RigidMotion& p, double f, const RigidMotion& q) { return {p.a + f * q.a, p.b + f * q.b, p.w + f * q.w}; }

}  // namespace

void SettleFreeMotions(PlaneProgramState& s, const std::vector<PlaneEquationPlace>& places,
                       std::span<const std::vector<ModeEntry>> motions)
{
    if (motions.empty()) return;
    const std::vector<int> joints = JointsOfTheStructure(s);
    // The free motions made orthogonal over the joints (Gram–Schmidt), a motion the others already
    // hold left out; and the equations they move.
    std::vector<RigidMotion> basis;
    std::vector<char> moved(places.size(), 0);
    for (const std::vector<ModeEntry>& mode : motions) {
        for (const ModeEntry& e : mode)
            if (e.equation >= 1 && e.equation < static_cast<int>(places.size())) moved[static_cast<std::size_t>(e.equation)] = 1;
        RigidMotion q = RigidMotionOf(places, mode);
        const double own = Product(q, q, joints, s);
        for (const RigidMotion& b : basis) q = Plus(q, -Product(q, b, joints, s), b);
        const double left = Product(q, q, joints, s);
        if (!(left > 1e-12 * own)) continue;
        const double scale = 1 / std::sqrt(left);
        basis.push_back({q.a * scale, q.b * scale, q.w * scale});
    }
    if (basis.empty()) return;

    for (int k = 1; k <= std::min(s.LoadCaseCount, LoadingSlots); ++k) {
        const std::vector<JointDisplacement> d = PlaneJointDisplacements(s, k);
        RigidMotion along;  // the part of the displacements along the free motions
        for (const RigidMotion& b : basis) {
            double product = 0;
            for (const int j : joints) {
                const double x = s.PlaneJointTable[j].X, y = -double(s.PlaneJointTable[j].Y);
                product += d[static_cast<std::size_t>(j)].x * b.alongX(y) + d[static_cast<std::size_t>(j)].y * b.alongY(x);
            }
            along = Plus(along, product, b);
        }
        for (std::size_t e = 1; e < places.size(); ++e) {
            if (!moved[e] || places[e].joint <= 0) continue;
            const PlaneEquationPlace& p = places[e];
            const double shift = p.direction == 0 ? along.w : p.direction == 1 ? along.alongX(p.y) : along.alongY(p.x);
            const std::size_t at = LoadVectorIndex(s, static_cast<int>(e), k);
            if (at < s.StiffnessProfile.size()) s.StiffnessProfile[at] -= shift;
        }
    }
}

}  // namespace kiv1
