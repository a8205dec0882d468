#include "platform/mechanics/free_motion_kinds.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// The scaled size of coordinate k of a motion: moves over the part's length, turns as they are.
double weightOf(std::size_t k, double length) { return k % 6 < 3 ? 1 / length : 1.0; }

// The horizontal unit normal of the vertical plane that fits the points' plan places best, or none for a
// vertical line.
bool verticalNormal(const std::vector<Vector3>& points, const Vector3& centre, Vector3& normal)
{
    double sxx = 0, sxy = 0, syy = 0;
    for (const Vector3& p : points) {
        const double dx = p[0] - centre[0], dy = p[1] - centre[1];
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    if (!(sxx + syy > 0))
        return false;
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    normal = {-std::sin(angle), std::cos(angle), 0};
    return true;
}

}  // namespace

PrincipalFit PrincipalFitOf(const std::vector<Vector3>& points)
{
    PrincipalFit fit;
    for (const Vector3& p : points)
        fit.centre = Plus(fit.centre, p);
    fit.centre = Scaled(fit.centre, 1.0 / double(std::max<std::size_t>(points.size(), 1)));
    std::vector<double> spread(9, 0.0);
    for (const Vector3& p : points) {
        const Vector3 d = Minus(p, fit.centre);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                spread[static_cast<std::size_t>(i * 3 + j)] += d[static_cast<std::size_t>(i)] * d[static_cast<std::size_t>(j)];
    }
    std::vector<double> values, vectors;
    SymmetricEigen(spread, 3, values, vectors);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            fit.axes[2 - k][i] = vectors[static_cast<std::size_t>(i * 3 + k)];
    for (const Vector3& p : points) {
        const Vector3 d = Minus(p, fit.centre);
        const double along = Dot(d, fit.axes[0]);
        fit.offLine = std::max(fit.offLine, Norm(Minus(d, Scaled(fit.axes[0], along))));
        fit.offPlane = std::max(fit.offPlane, std::fabs(Dot(d, fit.axes[2])));
    }
    return fit;
}

MechanismAt MechanismAmong(const std::vector<std::vector<double>>& modes, const std::vector<Vector3>& places,
                           const std::vector<std::uint8_t>& moves, double lref, bool inSpace)
{
    const std::size_t k = modes.size(), n = places.size();
    if (k == 0)
        return {};
    // Unit modes in the scaled measure.
    std::vector<std::vector<double>> unit = modes;
    for (auto& v : unit) {
        double size = 0;
        for (std::size_t c = 0; c < v.size(); ++c)
            size += v[c] * v[c] * weightOf(c, lref) * weightOf(c, lref);
        size = std::sqrt(size);
        if (size > 0)
            for (double& value : v)
                value /= size;
    }
    // The coefficients (over the modes) of the motions of each kind, found as the null space of the
    // constraints the kind puts on the modes' combination.
    std::vector<std::vector<double>> kinds;
    auto collect = [&](const std::vector<std::vector<double>>& constraintColumns, int extra) {
        // constraintColumns: one vector per unknown (k modes, then `extra` others), each over the constraints.
        const int m = static_cast<int>(constraintColumns.size());
        std::vector<double> gram(static_cast<std::size_t>(m * m), 0.0);
        for (int a = 0; a < m; ++a)
            for (int b = a; b < m; ++b) {
                double sum = 0;
                const auto& ca = constraintColumns[static_cast<std::size_t>(a)];
                const auto& cb = constraintColumns[static_cast<std::size_t>(b)];
                for (std::size_t r = 0; r < ca.size(); ++r)
                    sum += ca[r] * cb[r];
                gram[static_cast<std::size_t>(a * m + b)] = gram[static_cast<std::size_t>(b * m + a)] = sum;
            }
        for (auto v : NullVectors(gram, m, KindEigenvalue)) {
            v.resize(static_cast<std::size_t>(m - extra));
            kinds.push_back(std::move(v));
        }
    };
    Vector3 centre{};
    for (const Vector3& p : places)
        centre = Plus(centre, p);
    centre = Scaled(centre, 1.0 / double(std::max<std::size_t>(n, 1)));
    // Turns alone: every move 0.
    {
        std::vector<std::vector<double>> columns(k);
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t i = 0; i < n; ++i)
                for (int d = 0; d < 3; ++d)
                    columns[a].push_back(unit[a][i * 6 + static_cast<std::size_t>(d)] / lref);
        collect(columns, 0);
    }
    // Rigid motions of the whole part: moves t + w × r and turns w, on the directions the modes have.
    {
        std::vector<std::vector<double>> columns(k + 6);
        for (std::size_t a = 0; a < k; ++a)
            columns[a] = unit[a];
        double extent = lref;
        for (const Vector3& p : places)
            extent = std::max(extent, Norm(Minus(p, centre)));
        for (int r = 0; r < 6; ++r) {
            std::vector<double> rigid(n * 6, 0.0);
            for (std::size_t i = 0; i < n; ++i) {
                const Vector3 arm = Minus(places[i], centre);
                Vector3 move{}, turn{};
                if (r < 3)
                    move[static_cast<std::size_t>(r)] = extent;
                else {
                    turn[static_cast<std::size_t>(r - 3)] = 1;
                    move = Cross(turn, arm);
                }
                for (int d = 0; d < 3; ++d) {
                    // Only on the directions that have equations: a direction no element engages is the joint's
                    // own (a support holds the others it holds: the modes are 0 there).
                    const std::size_t cm = i * 6 + static_cast<std::size_t>(d), ct = cm + 3;
                    rigid[cm] = moves[cm] ? -move[static_cast<std::size_t>(d)] / lref : 0.0;
                    rigid[ct] = moves[ct] ? -turn[static_cast<std::size_t>(d)] : 0.0;
                }
            }
            columns[k + static_cast<std::size_t>(r)] = std::move(rigid);
        }
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t c = 0; c < columns[a].size(); ++c)
                columns[a][c] *= weightOf(c, lref);
        // The rigid columns of unit size, so that the null space is judged on one scale.
        for (std::size_t r = k; r < k + 6; ++r) {
            double size = 0;
            for (const double v : columns[r])
                size += v * v;
            if (size > 0)
                for (double& v : columns[r])
                    v /= std::sqrt(size);
        }
        collect(columns, 6);
    }
    // Across the part's plane, where its joints lie on one: moves along the normal, turns about axes in it.
    // A part on a line lies in the vertical plane through it (a Gerber beam folds in plan); in a plane frame
    // in the frame's plane, which nothing moves across (a body on bars in line moving across the line in
    // that plane is a mechanism).
    if (inSpace) {
        const PrincipalFit fit = PrincipalFitOf(places);
        double extent = 0;
        for (const Vector3& p : places)
            extent = std::max(extent, Norm(Minus(p, fit.centre)));
        std::vector<Vector3> normals;
        if (fit.offLine <= 1e-9 * extent + 1e-12) {
            if (Vector3 normal{}; verticalNormal(places, fit.centre, normal))
                normals.push_back(normal);
        } else if (fit.offPlane <= 1e-9 * extent + 1e-12) {
            normals.push_back(fit.axes[2]);
        }
        for (const Vector3& normal : normals) {
            Vector3 a = Cross(normal, Vector3{1, 0, 0});
            if (Norm(a) < 0.5)
                a = Cross(normal, Vector3{0, 1, 0});
            a = Scaled(a, 1 / Norm(a));
            const Vector3 b = Cross(normal, a);
            std::vector<std::vector<double>> columns(k);
            for (std::size_t m = 0; m < k; ++m)
                for (std::size_t i = 0; i < n; ++i) {
                    const Vector3 move{unit[m][i * 6], unit[m][i * 6 + 1], unit[m][i * 6 + 2]};
                    const Vector3 turn{unit[m][i * 6 + 3], unit[m][i * 6 + 4], unit[m][i * 6 + 5]};
                    columns[m].push_back(Dot(move, a) / lref);
                    columns[m].push_back(Dot(move, b) / lref);
                    columns[m].push_back(Dot(turn, normal));
                }
            collect(columns, 0);
        }
    }
    // One joint moving alone: it moves, no other joint does, and what turns swings about a joint that stays
    // (the direction across the bars at a joint only bars meet in one line, a free end's directions). The
    // elements that reach it turn about their other ends whether their hinges are typed as bars or as
    // released ends on joints whose turns nothing else holds: the crown of a flat arch of two members moves
    // so however its hinges are typed, as the joint of two bars in line does.
    {
        std::vector<double> total(k * k, 0.0);
        std::vector<std::vector<double>> ofJoint(n, std::vector<double>(k * k, 0.0));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t a = 0; a < k; ++a)
                for (std::size_t b = a; b < k; ++b) {
                    double sum = 0;
                    for (std::size_t c = i * 6; c < i * 6 + 3; ++c)
                        sum += unit[a][c] * unit[b][c] * weightOf(c, lref) * weightOf(c, lref);
                    ofJoint[i][a * k + b] = ofJoint[i][b * k + a] = sum;
                }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < k * k; ++c)
                total[c] += ofJoint[i][c];
        for (std::size_t i = 0; i < n; ++i) {
            double trace = 0;
            for (std::size_t a = 0; a < k; ++a)
                trace += ofJoint[i][a * k + a];
            if (!(trace > KindEigenvalue))
                continue;
            std::vector<double> elsewhere(k * k);
            for (std::size_t c = 0; c < k * k; ++c)
                elsewhere[c] = total[c] - ofJoint[i][c];
            for (auto v : NullVectors(elsewhere, static_cast<int>(k), KindEigenvalue))
                kinds.push_back(std::move(v));
        }
    }
    // The modes' combinations the kinds explain, and one that none does.
    std::vector<double> gram(k * k, 0.0);
    for (const auto& v : kinds)
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t b = 0; b < k; ++b)
                gram[a * k + b] += v[a] * v[b];
    std::vector<double> values, vectors;
    SymmetricEigen(gram, static_cast<int>(k), values, vectors);
    if (values.empty() || values.front() > MechanismShare)
        return {};
    // The combination (in unit modes) that is of no kind: where it moves most, in the scaled measure.
    std::vector<double> motion(n * 6, 0.0);
    for (std::size_t a = 0; a < k; ++a)
        for (std::size_t c = 0; c < motion.size(); ++c)
            motion[c] += vectors[a * k] * unit[a][c];
    std::size_t largest = 0;
    for (std::size_t c = 0; c < motion.size(); ++c)
        if (std::fabs(motion[c]) * weightOf(c, lref) > std::fabs(motion[largest]) * weightOf(largest, lref))
            largest = c;
    return {static_cast<int>(largest / 6), static_cast<int>(largest % 6), std::move(motion)};
}

}  // namespace platform::mechanics
