#include "spaceframe/analysis/mode_load_work.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

// A load whose part along a direction is no more than this fraction of its size has none there: what a
// cosine of 90° and the single precision of loads leave.
constexpr double OwnRounding = 1e-6;

Vector3 scaled(const Vector3& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }

// The part of `a` across the unit vector `n`.
Vector3 across(const Vector3& a, const Vector3& n) { return Minus(a, scaled(n, Dot(a, n))); }

}  // namespace

LoadWorkVerdict JudgeLoadsAlongMotion(const std::vector<JointWork>& joints, FreeMotionKind kind, double moveLever,
                                      double turnAngle)
{
    double driving = 0, uncertainty = 0, rounding = 0;
    // A joint's load is what is left of the loads its elements and joint loads bring, which may cancel
    // there (the end moments of two equal spans): its rounding is that of the largest load of its kind on
    // the motion's joints, or its own if larger.
    double largestForce = 0, largestMoment = 0;
    for (const JointWork& j : joints) {
        largestForce = std::max(largestForce, Norm(j.Force));
        largestMoment = std::max(largestMoment, Norm(j.Moment));
    }
    // A force along each axis on its own: it drives the motion where the motion moves the joint along that
    // axis by more than the tolerance alone gives, and the force stands above the rounding of the forces.
    auto forces = [&](const Vector3& force, const Vector3& move) {
        for (std::size_t k = 0; k < 3; ++k) {
            const double work = force[k] * move[k];
            if (!(std::fabs(force[k]) > OwnRounding * largestForce) || !(std::fabs(move[k]) > moveLever)) {
                rounding += std::fabs(work);
                continue;
            }
            driving += work;
            uncertainty += std::fabs(force[k]) * moveLever + OwnRounding * std::fabs(work);
        }
    };
    // A moment through the turns `turn` of the motion: it drives the motion where its part along them
    // stands above the rounding of the moments and the tilt the tolerance gives the elements' axes.
    auto moments = [&](const Vector3& moment, const Vector3& turn) {
        const double work = Dot(moment, turn);
        const double reach = Norm(turn);
        if (!(std::fabs(work) > (OwnRounding + turnAngle) * std::max(Norm(moment), largestMoment) * reach)) {
            rounding += std::fabs(work);
            return;
        }
        driving += work;
        uncertainty += (OwnRounding + turnAngle) * std::fabs(work);
    };
    for (const JointWork& j : joints) {
        switch (kind) {
        case FreeMotionKind::Whole:
            forces(j.Force, j.Move);
            moments(j.Moment, j.Turn);
            break;
        case FreeMotionKind::Spin:
            rounding += Norm(j.Force) * Norm(j.Move);
            moments(j.Moment, j.Turn);
            break;
        case FreeMotionKind::AcrossPlane: {
            const Vector3& n = j.Normal;
            forces(j.Force, j.Move);
            moments(j.Moment, across(j.Turn, n));
            rounding += std::fabs(Dot(j.Moment, n) * Dot(j.Turn, n));
            break;
        }
        }
    }
    LoadWorkVerdict verdict;
    verdict.Driven = std::fabs(driving) > uncertainty;
    verdict.Rounding = uncertainty + rounding;
    return verdict;
}

}  // namespace kiv3d
