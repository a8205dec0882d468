#include "platform/mechanics/loads_along_motion.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

// The motion's turn: its largest turn of a joint, or of an element where it turns none (a truss's joints
// moving across its plane: its largest move over the part's length).
double turnScaleOf(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    double turnScale = 0;
    for (const JointLoadAlongMotion& j : joints)
        turnScale = std::max({turnScale, Norm(j.turn), Norm(j.move) / scale.partLength});
    return turnScale;
}

// The most work the typing's tilt lets a load do along a motion (`load`, `motion` at one joint), at most
// `reach` of the motion's size: the load's part square to Z times the motion's part square to Z, and its
// part along Z times the motion's along Z, each part measured whole. A bearing (Kiv3D, about the vertical)
// or a slope (Kiv1, in its plane, about Z) turns a structure and its loads about Z, which keeps each part's
// size, so the allowance is the same at any bearing; and a load along Z does nothing along a motion square
// to Z whatever the typing (the vertical loads on a beam turning in plan about its pin between rollers).
double typingWork(const Vector3& load, const Vector3& motion, double reach)
{
    return std::hypot(load[0], load[1]) * std::min(std::hypot(motion[0], motion[1]), reach) + std::fabs(load[2]) * std::min(std::fabs(motion[2]), reach);
}

}  // namespace

bool WithinLoadRounding(double part, double largest)
{
    return std::fabs(part) <= thresholds::LoadRounding * std::fabs(largest);
}

double TypingLever(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    return thresholds::EndsPerElement * scale.tolerance * turnScaleOf(joints, scale);
}

std::vector<double> RoundingAtJoints(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    using namespace thresholds;
    // The motion's turn, and its largest move, a turn counted over the part's length.
    const double turnScale = turnScaleOf(joints, scale);
    double moveScale = 0;
    for (const JointLoadAlongMotion& j : joints)
        moveScale = std::max({moveScale, Norm(j.move), Norm(j.turn) * scale.partLength});
    const double lever = TypingLever(joints, scale);
    const double tilt = EndsPerElement * scale.tolerance / scale.shortest * turnScale;
    const double motionRounding = MotionRoundingUnits * DoubleUnit * std::max(1.0, scale.reach / scale.shortest);
    std::vector<double> rounding;
    rounding.reserve(joints.size());
    for (const JointLoadAlongMotion& j : joints) {
        const double sizes = Norm(j.force) * Norm(j.move) + Norm(j.moment) * Norm(j.turn);
        // Only at a joint the motion moves (turns) by more than the tolerance gives: a joint that moves no
        // more stands on a lever the run took as meant (a kink beyond the tolerance).
        double typed = 0;
        if (Norm(j.move) > lever)
            typed += typingWork(j.force, j.move, lever);
        if (Norm(j.turn) > tilt)
            typed += typingWork(j.typedMoment, j.turn, tilt);
        rounding.push_back(LoadRounding * sizes + typed + motionRounding * (Norm(j.force) * moveScale + Norm(j.moment) * turnScale));
    }
    return rounding;
}

MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    MotionLoadVerdict verdict;
    for (const JointLoadAlongMotion& j : joints)
        verdict.work += Dot(j.force, j.move) + Dot(j.moment, j.turn);
    for (const double rounding : RoundingAtJoints(joints, scale))
        verdict.rounding += rounding;
    verdict.driven = std::fabs(verdict.work) > verdict.rounding;
    return verdict;
}

}  // namespace platform::mechanics
