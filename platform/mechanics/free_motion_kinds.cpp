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

namespace {

// The kinds of free motion among a part's modes, each kind as the combinations of the modes it explains
// (coefficients over the modes), found kind by kind; and the combination none explains.
class KindsAmong {
public:
    KindsAmong(const std::vector<std::vector<double>>& modes, const std::vector<Vector3>& places,
               const std::vector<std::uint8_t>& moves, double lref, double standing);
    void TurnsAlone();
    void RigidMotionsOfThePart();
    void AcrossThePartsPlane();
    void OneJointAlone();
    MechanismAt OfNoKind() const;

private:
    void collect(const std::vector<std::vector<double>>& constraintColumns, int extra);
    std::vector<double> rigidMotion(int r) const;

    std::vector<std::vector<double>> unit_;  // the modes of unit size in the scaled measure
    const std::vector<Vector3>& places_;
    const std::vector<std::uint8_t>& moves_;
    double lref_, standing_;
    std::size_t k_, n_;
    Vector3 centre_{};
    std::vector<std::vector<double>> kinds_;
};

KindsAmong::KindsAmong(const std::vector<std::vector<double>>& modes, const std::vector<Vector3>& places,
                       const std::vector<std::uint8_t>& moves, double lref, double standing)
    : unit_(modes), places_(places), moves_(moves), lref_(lref), standing_(standing), k_(modes.size()), n_(places.size())
{
    for (auto& v : unit_) {
        double size = 0;
        for (std::size_t c = 0; c < v.size(); ++c)
            size += v[c] * v[c] * weightOf(c, lref_) * weightOf(c, lref_);
        size = std::sqrt(size);
        if (size > 0)
            for (double& value : v)
                value /= size;
    }
    for (const Vector3& p : places_)
        centre_ = Plus(centre_, p);
    centre_ = Scaled(centre_, 1.0 / double(std::max<std::size_t>(n_, 1)));
}

// The combinations of the modes a kind's constraints leave (within KindEigenvalue): the null space of the
// constraints, one vector per unknown (the k modes, then `extra` others the kind adds), each over the
// constraints.
void KindsAmong::collect(const std::vector<std::vector<double>>& constraintColumns, int extra)
{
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
        kinds_.push_back(std::move(v));
    }
}

// Turns alone: every move 0.
void KindsAmong::TurnsAlone()
{
    std::vector<std::vector<double>> columns(k_);
    for (std::size_t a = 0; a < k_; ++a)
        for (std::size_t i = 0; i < n_; ++i)
            for (int d = 0; d < 3; ++d)
                columns[a].push_back(unit_[a][i * 6 + static_cast<std::size_t>(d)] / lref_);
    collect(columns, 0);
}

// Rigid motion r of the part (moves along the axes by its extent, then turns about them at its centre), on
// the directions that have equations: a direction no element engages is the joint's own (a support holds
// the others it holds: the modes are 0 there). Scaled as the modes are, of unit size.
std::vector<double> KindsAmong::rigidMotion(int r) const
{
    double extent = lref_;
    for (const Vector3& p : places_)
        extent = std::max(extent, Norm(Minus(p, centre_)));
    std::vector<double> rigid(n_ * 6, 0.0);
    for (std::size_t i = 0; i < n_; ++i) {
        const Vector3 arm = Minus(places_[i], centre_);
        Vector3 move{}, turn{};
        if (r < 3)
            move[static_cast<std::size_t>(r)] = extent;
        else {
            turn[static_cast<std::size_t>(r - 3)] = 1;
            move = Cross(turn, arm);
        }
        for (int d = 0; d < 3; ++d) {
            const std::size_t cm = i * 6 + static_cast<std::size_t>(d), ct = cm + 3;
            rigid[cm] = moves_[cm] ? -move[static_cast<std::size_t>(d)] / lref_ : 0.0;
            rigid[ct] = moves_[ct] ? -turn[static_cast<std::size_t>(d)] : 0.0;
        }
    }
    double size = 0;
    for (const double v : rigid)
        size += v * v;
    if (size > 0)
        for (double& v : rigid)
            v /= std::sqrt(size);
    return rigid;
}

// Rigid motions of the whole part: moves t + w × r and turns w, on the directions the modes have.
void KindsAmong::RigidMotionsOfThePart()
{
    std::vector<std::vector<double>> columns(k_ + 6);
    for (std::size_t a = 0; a < k_; ++a) {
        columns[a] = unit_[a];
        for (std::size_t c = 0; c < columns[a].size(); ++c)
            columns[a][c] *= weightOf(c, lref_);
    }
    for (int r = 0; r < 6; ++r)
        columns[k_ + static_cast<std::size_t>(r)] = rigidMotion(r);
    collect(columns, 6);
}

// Across the part's plane, where its joints lie on one (within OnFitShare of its extent, and OnFitFloor; or
// as near it as the search leaves joints standing on a line or plane, measured from the least-squares fit,
// whose farthest joint stands up to SearchedBeyond times as far): moves along the normal, turns about axes
// in it. A part on a line lies in the vertical plane through it (a Gerber beam folds in plan, 15 km out
// too, where single precision leaves its joints 4e-8 m off its line, each on its level). A kind in space
// only: in a plane frame nothing moves across the frame's plane (a body on bars in line moving across the
// line in that plane is a mechanism).
void KindsAmong::AcrossThePartsPlane()
{
    const PrincipalFit fit = PrincipalFitOf(places_);
    double extent = 0;
    for (const Vector3& p : places_)
        extent = std::max(extent, Norm(Minus(p, fit.centre)));
    const double onTheFit = std::max(OnFitShare * extent + OnFitFloor, SearchedBeyond * standing_);
    std::vector<Vector3> normals;
    if (fit.offLine <= onTheFit) {
        if (Vector3 normal{}; verticalNormal(places_, fit.centre, normal))
            normals.push_back(normal);
    } else if (fit.offPlane <= onTheFit) {
        normals.push_back(fit.axes[2]);
    }
    for (const Vector3& normal : normals) {
        Vector3 a = Cross(normal, Vector3{1, 0, 0});
        if (Norm(a) < 0.5)
            a = Cross(normal, Vector3{0, 1, 0});
        a = Scaled(a, 1 / Norm(a));
        const Vector3 b = Cross(normal, a);
        std::vector<std::vector<double>> columns(k_);
        for (std::size_t m = 0; m < k_; ++m)
            for (std::size_t i = 0; i < n_; ++i) {
                const Vector3 move{unit_[m][i * 6], unit_[m][i * 6 + 1], unit_[m][i * 6 + 2]};
                const Vector3 turn{unit_[m][i * 6 + 3], unit_[m][i * 6 + 4], unit_[m][i * 6 + 5]};
                columns[m].push_back(Dot(move, a) / lref_);
                columns[m].push_back(Dot(move, b) / lref_);
                columns[m].push_back(Dot(turn, normal));
            }
        collect(columns, 0);
    }
}

// One joint moving alone: it moves, no other joint does, and what turns swings about a joint that stays
// (the direction across the bars at a joint only bars meet in one line, a free end's directions). The
// elements that reach it turn about their other ends whether their hinges are typed as bars or as released
// ends on joints whose turns nothing else holds: the crown of a flat arch of two members moves so however
// its hinges are typed, as the joint of two bars in line does.
void KindsAmong::OneJointAlone()
{
    std::vector<double> total(k_ * k_, 0.0);
    std::vector<std::vector<double>> ofJoint(n_, std::vector<double>(k_ * k_, 0.0));
    for (std::size_t i = 0; i < n_; ++i)
        for (std::size_t a = 0; a < k_; ++a)
            for (std::size_t b = a; b < k_; ++b) {
                double sum = 0;
                for (std::size_t c = i * 6; c < i * 6 + 3; ++c)
                    sum += unit_[a][c] * unit_[b][c] * weightOf(c, lref_) * weightOf(c, lref_);
                ofJoint[i][a * k_ + b] = ofJoint[i][b * k_ + a] = sum;
            }
    for (std::size_t i = 0; i < n_; ++i)
        for (std::size_t c = 0; c < k_ * k_; ++c)
            total[c] += ofJoint[i][c];
    for (std::size_t i = 0; i < n_; ++i) {
        double trace = 0;
        for (std::size_t a = 0; a < k_; ++a)
            trace += ofJoint[i][a * k_ + a];
        if (!(trace > KindEigenvalue))
            continue;
        std::vector<double> elsewhere(k_ * k_);
        for (std::size_t c = 0; c < k_ * k_; ++c)
            elsewhere[c] = total[c] - ofJoint[i][c];
        for (auto v : NullVectors(elsewhere, static_cast<int>(k_), KindEigenvalue))
            kinds_.push_back(std::move(v));
    }
}

// The modes' combinations the kinds explain, and the one that none does (by more than MechanismShare):
// where it moves most, in the scaled measure.
MechanismAt KindsAmong::OfNoKind() const
{
    std::vector<double> gram(k_ * k_, 0.0);
    for (const auto& v : kinds_)
        for (std::size_t a = 0; a < k_; ++a)
            for (std::size_t b = 0; b < k_; ++b)
                gram[a * k_ + b] += v[a] * v[b];
    std::vector<double> values, vectors;
    SymmetricEigen(gram, static_cast<int>(k_), values, vectors);
    if (values.empty() || values.front() > MechanismShare)
        return {};
    std::vector<double> motion(n_ * 6, 0.0);
    for (std::size_t a = 0; a < k_; ++a)
        for (std::size_t c = 0; c < motion.size(); ++c)
            motion[c] += vectors[a * k_] * unit_[a][c];
    std::size_t largest = 0;
    for (std::size_t c = 0; c < motion.size(); ++c)
        if (std::fabs(motion[c]) * weightOf(c, lref_) > std::fabs(motion[largest]) * weightOf(largest, lref_))
            largest = c;
    return {static_cast<int>(largest / 6), static_cast<int>(largest % 6), std::move(motion)};
}

}  // namespace

MechanismAt MechanismAmong(const std::vector<std::vector<double>>& modes, const std::vector<Vector3>& places,
                           const std::vector<std::uint8_t>& moves, double lref, bool inSpace, double standing)
{
    if (modes.empty())
        return {};
    KindsAmong kinds(modes, places, moves, lref, standing);
    kinds.TurnsAlone();
    kinds.RigidMotionsOfThePart();
    if (inSpace)
        kinds.AcrossThePartsPlane();
    kinds.OneJointAlone();
    return kinds.OfNoKind();
}

}  // namespace platform::mechanics
