#include "platform/mechanics/loads_along_motion.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

// The most work the typing's tilt lets a load do along a motion (`load`, `motion` at one joint) where no
// turn's axis tells its direction (a moment along a turn, a force along a slide), at most `reach` of the
// motion's size: the load's part square to Z times the motion's part square to Z, and its part along Z
// times the motion's along Z, each part measured whole. A bearing (Kiv3D, about the vertical) or a slope
// (Kiv1, in its plane, about Z) turns a structure and its loads about Z, which keeps each part's size, so
// the allowance is the same at any bearing.
double typingWorkAboutZ(const Vector3& load, const Vector3& motion, double reach)
{
    return std::hypot(load[0], load[1]) * std::min(std::hypot(motion[0], motion[1]), reach) + std::fabs(load[2]) * std::min(std::fabs(motion[2]), reach);
}

// The most work the typing lets a force do along a motion at one joint (`force`, `move`), at most the lever
// the typing gives the joint. The typing moves the joints by up to the tolerance whatever the axes, and
// the motion moves the joint then by the turn of what moves it times that offset, square to the turn's
// axis: the force's part square to the axis does work up to that part times the lever. So the allowance is
// the same at any bearing and slope: a force along a line does as much along a turn of the line in plan as
// along one in its vertical plane (the typing may tilt the line either way), and a force along the axis
// does nothing whatever the typing (a vertical load along a beam's turn in plan about its pin). Where no
// turn moves the joint (a slide), the force's part square to Z against the move's part square to Z, and
// its part along Z against the move's along Z.
double typingWorkOfForce(const Vector3& force, const Vector3& move, const JointTyping& typing)
{
    if (Norm(typing.axis) > 0)
        return Norm(Cross(force, typing.axis)) * std::min(Norm(move), typing.lever);
    return typingWorkAboutZ(force, move, typing.lever);
}

// The motion's largest move, a turn counted over the part's length.
double moveScaleOf(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    double moveScale = 0;
    for (const JointLoadAlongMotion& j : joints)
        moveScale = std::max({moveScale, Norm(j.move), Norm(j.turn) * scale.partLength});
    return moveScale;
}

// What double precision leaves of a motion, per unit of its size, worked out from places `reach` out over
// elements `shortest` long.
double motionRoundingOf(const MotionScale& scale)
{
    using namespace thresholds;
    return MotionRoundingUnits * DoubleUnit * std::max(1.0, scale.reach / scale.shortest);
}

}  // namespace

bool WithinLoadRounding(double part, double largest)
{
    return std::fabs(part) <= thresholds::LoadRounding * std::fabs(largest);
}

double TypedLoadOff(int components)
{
    return thresholds::TypedLoad / 2 * std::sqrt(static_cast<double>(std::max(components, 0)));
}

double TypedUnitOf(double value)
{
    using namespace thresholds;
    if (value == 0 || !std::isfinite(value))
        return 0;
    // The fewest decimals that give the value back to single precision, down to its single precision.
    for (double unit = 1; unit >= SingleUnit * std::fabs(value); unit /= 10)
        if (std::fabs(std::nearbyint(value / unit) * unit - value) <= 2 * SingleUnit * std::fabs(value))
            return std::min(unit, TypedLoad);
    return 0;
}

TypedJointLoad TypedAsComponents(const Vector3& force, const Vector3& moment, int forceParts, int momentParts)
{
    // A load is typed to one unit: the coarsest its components show (a component typed as none shows none).
    auto offOf = [](const Vector3& load, int parts) {
        double unit = 0;
        for (const double v : load)
            unit = std::max(unit, TypedUnitOf(v));
        return unit / 2 * std::sqrt(static_cast<double>(std::max(parts, 0)));
    };
    TypedJointLoad typed;
    typed.momentSizes = {std::fabs(moment[0]), std::fabs(moment[1]), std::fabs(moment[2])};
    typed.forceTyping = offOf(force, forceParts);
    typed.momentTyping = offOf(moment, momentParts);
    return typed;
}

TypedJointLoad Plus(const TypedJointLoad& a, const TypedJointLoad& b)
{
    return {Plus(a.momentSizes, b.momentSizes), a.forceTyping + b.forceTyping, a.momentTyping + b.momentTyping};
}

std::vector<JointAllowance> AllowancesAtJoints(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    using namespace thresholds;
    // The motion's turn, and its largest move, a turn counted over the part's length.
    const double turnScale = turnScaleOf(joints, scale);
    const double moveScale = moveScaleOf(joints, scale);
    const double perTurn = EndsPerElement * scale.tolerance;
    double largestMove = 0;
    for (const JointLoadAlongMotion& j : joints)
        largestMove = std::max(largestMove, Norm(j.move));
    const double motionRounding = motionRoundingOf(scale);
    const double turnNoise = motionRounding * moveScale / scale.partLength;
    const double tilt = EndsPerElement * scale.tolerance / scale.shortest * turnScale;
    std::vector<JointAllowance> allowances;
    allowances.reserve(joints.size());
    for (const JointLoadAlongMotion& j : joints) {
        JointAllowance at;
        const bool turns = Norm(j.turn) > 0;
        Vector3 turn = turns ? j.turn : j.pivot;
        bool ownTurn = turns;
        // The turn about the line the still joints set, where it turns the joint further: a joint's own turn
        // may carry a spin about a line through it, which moves nothing and leaves its move turning with the
        // line (the crown of an arch free about its pins' line, of whatever combination of its motions). Only
        // where the joint stands off that line beyond what the typing can move it by (its lever below its
        // move): nearer, it may be meant on the line, its move its own (the hinge of a chain between pins).
        if (Norm(j.axisTurn) > Norm(turn) && perTurn * Norm(j.axisTurn) < Norm(j.move)) {
            turn = j.axisTurn;
            ownTurn = true;
        }
        const double size = Norm(turn);
        at.typing.lever = perTurn * std::max(size, largestMove / scale.partLength);
        if (size > turnNoise) {
            at.typing.axis = Scaled(turn, 1 / size);
            at.typing.ownTurn = ownTurn;
        }
        const double move = Norm(j.move), turned = Norm(j.turn);
        const double sizes = Norm(j.force) * move + Norm(j.moment) * turned;
        // Only at a joint the motion moves (turns) by more than the tolerance gives: a joint that moves no
        // more stands on a lever the run took as meant (a kink beyond the tolerance).
        double typed = 0;
        if (move > at.typing.lever) {
            typed += typingWorkOfForce(j.force, j.move, at.typing);
            if (at.typing.ownTurn)
                typed += std::fabs(Dot(j.force, at.typing.axis)) * move * scale.axisTilt;
        }
        if (turned > tilt)
            typed += typingWorkAboutZ(j.typedMoment, j.turn, tilt);
        // The loads' own digits, whatever their direction and however little the joint moves.
        typed += j.forceTyping * move + j.momentTyping * turned;
        at.rounding = LoadRounding * sizes + typed + motionRounding * (Norm(j.force) * moveScale + Norm(j.moment) * turnScale);
        allowances.push_back(at);
    }
    return allowances;
}

MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale)
{
    MotionLoadVerdict verdict;
    for (const JointLoadAlongMotion& j : joints)
        verdict.work += Dot(j.force, j.move) + Dot(j.moment, j.turn);
    for (const JointAllowance& at : AllowancesAtJoints(joints, scale))
        verdict.rounding += at.rounding;
    verdict.driven = std::fabs(verdict.work) > verdict.rounding;
    return verdict;
}

}  // namespace platform::mechanics
