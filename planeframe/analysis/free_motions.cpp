#include "planeframe/analysis/free_motions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv1 {
namespace {

// Parts of a mode, and misfits of a rigid motion, below this fraction of its largest part are rounding.
constexpr double MotionNoise = 1e-6;

// The values a rigid motion (ux, uy, w) gives an equation: its row in those three unknowns.
std::array<double, 3> RigidRow(const PlaneEquationPlace& p, double x0, double y0)
{
    switch (p.direction) {
    case 0: return {0, 0, 1};
    case 1: return {1, 0, p.y - y0};
    default: return {0, 1, -(p.x - x0)};
    }
}

// The first stiffened joint's place: the point the fit turns about, to keep its terms of one size.
void FitOrigin(const std::vector<PlaneEquationPlace>& places, double& x0, double& y0)
{
    x0 = y0 = 0;
    for (std::size_t e = 1; e < places.size(); ++e)
        if (places[e].stiffened && places[e].joint > 0) {
            x0 = places[e].x;
            y0 = places[e].y;
            return;
        }
}

// The translation (ux, uy) and rotation w about (x0, y0) that come closest to the values of every
// stiffened equation, in the least-squares sense.
std::array<double, 3> FitRigid(const std::vector<PlaneEquationPlace>& places, const std::vector<double>& value, double x0, double y0)
{
    const int n = static_cast<int>(places.size()) - 1;
    // Least squares over every stiffened equation: normal equations A·u = r.
    double a[3][4] = {};
    for (int e = 1; e <= n; ++e) {
        if (!places[e].stiffened || places[e].joint <= 0) continue;
        const std::array<double, 3> row = RigidRow(places[e], x0, y0);
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) a[i][k] += row[i] * row[k];
            a[i][3] += row[i] * value[e];
        }
    }
    // Elimination with the largest remaining diagonal as pivot; an unknown no equation sees stays 0.
    double largest = 0;
    for (int i = 0; i < 3; ++i) largest = std::max(largest, a[i][i]);
    bool used[3] = {};
    int order[3] = {0, 1, 2};
    for (int step = 0; step < 3; ++step) {
        int pivot = -1;
        for (int i = 0; i < 3; ++i)
            if (!used[i] && (pivot < 0 || std::fabs(a[i][i]) > std::fabs(a[pivot][pivot]))) pivot = i;
        used[pivot] = true;
        order[step] = pivot;
        if (!(std::fabs(a[pivot][pivot]) > 1e-12 * largest)) {
            for (double& c : a[pivot]) c = 0;
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            if (used[i]) continue;
            const double f = a[i][pivot] / a[pivot][pivot];
            for (int k = 0; k < 4; ++k) a[i][k] -= f * a[pivot][k];
        }
    }
    std::array<double, 3> u{};
    for (int step = 2; step >= 0; --step) {
        const int i = order[step];
        if (a[i][i] == 0) continue;
        double sum = a[i][3];
        for (int later = step + 1; later < 3; ++later) sum -= a[i][order[later]] * u[static_cast<std::size_t>(order[later])];
        u[static_cast<std::size_t>(i)] = sum / a[i][i];
    }
    return u;
}

bool IsRigidMotion(const std::vector<PlaneEquationPlace>& places, const std::vector<double>& value, double noise)
{
    const int n = static_cast<int>(places.size()) - 1;
    double x0 = 0, y0 = 0;
    FitOrigin(places, x0, y0);
    const std::array<double, 3> u = FitRigid(places, value, x0, y0);
    for (int e = 1; e <= n; ++e) {
        if (!places[e].stiffened || places[e].joint <= 0) continue;
        const std::array<double, 3> row = RigidRow(places[e], x0, y0);
        const double fitted = row[0] * u[0] + row[1] * u[1] + row[2] * u[2];
        if (!(std::fabs(fitted - value[e]) <= noise)) return false;
    }
    return true;
}

}  // namespace

std::vector<PlaneEquationPlace> PlacesOfEquations(const PlaneProgramState& s, const SkylineProfile& assembled)
{
    const int n = assembled.equationCount();
    std::vector<PlaneEquationPlace> places(static_cast<std::size_t>(n) + 1);
    for (int j = 1; j <= s.JointCount && j < static_cast<int>(s.JointRenumbering.size()); ++j) {
        const int r = s.JointRenumbering[j];
        if (r <= 0 || 3 * r > n) continue;
        for (int d = 0; d < 3; ++d) {
            PlaneEquationPlace& p = places[static_cast<std::size_t>(3 * r - 2 + d)];
            p.joint = j;
            p.direction = d;
            p.x = s.PlaneJointTable[j].X;
            p.y = -double(s.PlaneJointTable[j].Y);
        }
    }
    for (int e = 1; e <= n; ++e) places[e].stiffened = assembled.term(e, e) != 0;
    return places;
}

FreeMotion JudgeFreeMotion(const std::vector<PlaneEquationPlace>& places, std::span<const ModeEntry> mode)
{
    if (mode.empty()) return FreeMotion::Mechanism;
    double largest = 0;
    for (const ModeEntry& e : mode) largest = std::max(largest, std::fabs(e.value));
    const int firstJoint = places[mode.front().equation].joint;
    bool oneJoint = firstJoint > 0;
    for (const ModeEntry& e : mode) oneJoint = oneJoint && places[e.equation].joint == firstJoint;
    if (oneJoint) return FreeMotion::OneJoint;

    std::vector<double> value(places.size(), 0.0);
    for (const ModeEntry& e : mode) value[e.equation] = e.value;
    return IsRigidMotion(places, value, MotionNoise * largest) ? FreeMotion::WholeStructure : FreeMotion::Mechanism;
}

RigidMotion RigidMotionOf(const std::vector<PlaneEquationPlace>& places, std::span<const ModeEntry> mode)
{
    std::vector<double> value(places.size(), 0.0);
    for (const ModeEntry& e : mode) value[static_cast<std::size_t>(e.equation)] = e.value;
    double x0 = 0, y0 = 0;
    FitOrigin(places, x0, y0);
    const std::array<double, 3> u = FitRigid(places, value, x0, y0);
    return {u[0] - u[2] * y0, u[1] + u[2] * x0, u[2]};
}

}  // namespace kiv1
