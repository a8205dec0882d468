/*
 * Removes from the stored displacements the movement along free motions that no load drives.
 * Stored finds one joint direction's value for a loading inside StiffnessProfile, or gives
 * nullptr. SettleFreeMotions first clears each one-joint motion by subtracting the weighted
 * projection on it. It then groups whole-part motions that share a joint list and makes them
 * orthonormal by Gram–Schmidt, using Product summed over the part's joints plus its free element
 * ends from WithFreeEnds. Finally it subtracts each loading's projection on that basis from the
 * part's joints. The rigid step reads displacements after the one-joint step has changed them.
 */
#include "planeframe/analysis/settle_free_motions.h"

#include <algorithm>
#include <cmath>

#include "planeframe/analysis/analysis_joint_places.h"
#include "planeframe/analysis/joint_displacement.h"
#include "planeframe/analysis/skyline_profile.h"

namespace kiv1 {
namespace {

// The stored displacement of a joint's equation under loading k; nothing for a joint without one.
double* Stored(PlaneProgramState& s, int joint, int direction, int k)
{
    // A joint outside the renumbering table has no stored value.
    if (joint < 1 || joint >= static_cast<int>(s.JointRenumbering.size())) return nullptr;
    const int r = s.JointRenumbering[static_cast<std::size_t>(joint)];
    // r <= 0 means the joint has no equations, and 3·r beyond EquationCount means its three
    // equations lie past the solved set.
    if (r <= 0 || 3 * r > s.EquationCount) return nullptr;
    // Direction 0, 1, 2 picks equation 3r−2, 3r−1 or 3r; for example, r = 4 gives 10, 11 and 12.
    const std::size_t at = LoadVectorIndex(s, 3 * r - 2 + direction, k);
    return at < s.StiffnessProfile.size() ? &s.StiffnessProfile[at] : nullptr;
}

// The joints of a part and the free ends of its elements.
std::vector<int> WithFreeEnds(const PlaneProgramState& s, const std::vector<int>& joints)
{
    std::vector<int> out = joints;
    // Flags are indexed by joint number, from 1 up to the clamped JointCount.
    std::vector<char> in(static_cast<std::size_t>(std::clamp(s.JointCount, 0, MaxJoints)) + 1, 0);
    for (const int j : joints) in[static_cast<std::size_t>(j)] = 1;
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const int i = element.JointI, j = element.JointJ;
        if (i < 1 || j < 1 || i >= static_cast<int>(in.size()) || j >= static_cast<int>(in.size())) continue;
        // An end with no solver joint joins the set when the element's other end is already in it.
        // This is a single pass in element order.
        if (element.SolverJointI == 0 && in[static_cast<std::size_t>(j)] && !in[static_cast<std::size_t>(i)]) {
            in[static_cast<std::size_t>(i)] = 1;
            out.push_back(i);
        }
        if (element.SolverJointJ == 0 && in[static_cast<std::size_t>(i)] && !in[static_cast<std::size_t>(j)]) {
            in[static_cast<std::size_t>(j)] = 1;
            out.push_back(j);
        }
    }
    return out;
}

// Σ over the joints of the products of two rigid motions' movements.
double Product(const RigidMotion& p, const RigidMotion& q, const std::vector<int>& joints, const PlaneProgramState& s)
{
    double sum = 0;
    for (const int j : joints) {
        const JointPlace at = AnalysisJointPlace(s, j);
        // The place's y is negated here, and the projection and subtraction below use the same
        // sign change.
        const double x = at.x, y = -at.y;
        sum += p.alongX(y) * q.alongX(y) + p.alongY(x) * q.alongY(x);
    }
    return sum;
}

RigidMotion Plus(const RigidMotion& p, double f, const RigidMotion& q) { return {p.a + f * q.a, p.b + f * q.b, p.w + f * q.w}; }

}  // namespace

void SettleFreeMotions(PlaneProgramState& s, const std::vector<FreeMotion>& motions)
{
    if (motions.empty()) return;
    const int loadings = std::min(s.LoadCaseCount, LoadingSlots);
    // Motions of one joint alone: that joint's movement along the motion (turns weighed by the
    // part's length) taken out.
    for (const FreeMotion& motion : motions) {
        if (motion.kind != FreeMotion::Kind::OneJoint) continue;
        // A turn (direction 0) is weighed by turnLength², so turns and movements are summed in the
        // same length units; a turnLength of 5 gives a weight of 25.
        const auto weight = [&](int d) { return d == 0 ? motion.turnLength * motion.turnLength : 1.0; };
        double own = 0;
        for (const MotionEntry& e : motion.entries) own += weight(e.direction) * e.value * e.value;
        // A zero or NaN norm leaves nothing to project onto.
        if (!(own > 0)) continue;
        for (int k = 1; k <= loadings; ++k) {
            // The whole product is summed before any value changes. Subtracting product/own times
            // each entry then leaves zero movement along the motion; for example, a single x entry
            // of 1 with a stored 0.3 gives 0.3 − 0.3 = 0.
            double product = 0;
            for (const MotionEntry& e : motion.entries)
                if (const double* d = Stored(s, e.joint, e.direction, k)) product += weight(e.direction) * *d * e.value;
            for (const MotionEntry& e : motion.entries)
                if (double* d = Stored(s, e.joint, e.direction, k)) *d -= product / own * e.value;
        }
    }
    // Rigid motions, part by part (a part's motions share its joint list).
    std::vector<char> done(motions.size(), 0);
    for (std::size_t first = 0; first < motions.size(); ++first) {
        if (done[first] || motions[first].kind != FreeMotion::Kind::WholePart) continue;
        // Free ends count in the inner product, but only the part's own joints are corrected
        // below.
        const std::vector<int> joints = WithFreeEnds(s, motions[first].joints);
        std::vector<RigidMotion> basis;
        for (std::size_t m = first; m < motions.size(); ++m) {
            if (motions[m].kind != FreeMotion::Kind::WholePart || motions[m].joints != motions[first].joints) continue;
            done[m] = 1;
            RigidMotion q = motions[m].rigid;
            // The norm is taken before Gram–Schmidt so the left-over norm can be judged relative
            // to it.
            const double own = Product(q, q, joints, s);
            for (const RigidMotion& b : basis) q = Plus(q, -Product(q, b, joints, s), b);
            const double left = Product(q, q, joints, s);
            // Little or nothing left means this motion depends on ones already in the basis, so it
            // is dropped.
            if (!(left > 1e-12 * own)) continue;
            const double scale = 1 / std::sqrt(left);
            basis.push_back({q.a * scale, q.b * scale, q.w * scale});
        }
        if (basis.empty()) continue;
        for (int k = 1; k <= loadings; ++k) {
            // The displacements are re-read for each loading and reflect every earlier correction.
            const std::vector<JointDisplacement> d = PlaneJointDisplacements(s, k);
            RigidMotion along;  // the part of the displacements along the free motions
            for (const RigidMotion& b : basis) {
                double product = 0;
                for (const int j : joints) {
                    const JointPlace at = AnalysisJointPlace(s, j);
                    // This is the displacements' component along basis motion b, under the same
                    // inner product as Product.
                    product += d[static_cast<std::size_t>(j)].x * b.alongX(-at.y) + d[static_cast<std::size_t>(j)].y * b.alongY(at.x);
                }
                along = Plus(along, product, b);
            }
            for (const int j : motions[first].joints) {
                const JointPlace at = AnalysisJointPlace(s, j);
                // Rotation, X and Y each lose what the summed rigid motion gives this joint.
                if (double* v = Stored(s, j, 0, k)) *v -= along.w;
                if (double* v = Stored(s, j, 1, k)) *v -= along.alongX(-at.y);
                if (double* v = Stored(s, j, 2, k)) *v -= along.alongY(at.x);
            }
        }
    }
}

}  // namespace kiv1
