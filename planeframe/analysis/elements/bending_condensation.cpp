#include "planeframe/analysis/elements/bending_condensation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv1 {

Matrix4 DimensionlessBendingMatrix(const BendingCoefficients& c)
{
    return {{{c.rn, c.cn, c.rf, c.cf},
             {c.cn, c.tn, c.cf, c.tf},
             {c.rf, c.cf, c.rn, c.cn},
             {c.cf, c.tf, c.cn, c.tn}}};
}

SplitBendingMatrix DimensionlessBendingMatrix(const SplitBendingCoefficients& c)
{
    return {DimensionlessBendingMatrix(c.plain), DimensionlessBendingMatrix(c.bed)};
}

Matrix4 SplitBendingMatrix::whole() const
{
    Matrix4 sum{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) sum[i][j] = plain[i][j] + bed[i][j];
    return sum;
}

bool PlainBeamHolds(int p, const std::array<bool, 4>& eliminated)
{
    // The plain beam's rigid motions in (θI, vI/L, θJ, vJ/L), a move across and a turn (both ends' transverse
    // unknowns counted as local_element.h counts them), as (across, turn) pairs per unknown.
    constexpr int across[4] = {0, 1, 0, -1}, turn[4] = {1, 0, 1, -1};
    // The unknowns still held, other than p: a rigid motion a·across + b·turn must leave each of them still.
    int rows[4][2] = {};
    int count = 0;
    for (int i = 0; i < 4; ++i)
        if (i != p && !eliminated[static_cast<std::size_t>(i)]) {
            rows[count][0] = across[i];
            rows[count][1] = turn[i];
            ++count;
        }
    // Two independent conditions leave no rigid motion at all: the beam holds p.
    int first = -1;
    for (int r = 0; r < count; ++r) {
        if (first < 0 && (rows[r][0] != 0 || rows[r][1] != 0)) first = r;
        if (first >= 0 && rows[first][0] * rows[r][1] - rows[first][1] * rows[r][0] != 0) return true;
    }
    // One condition leaves the rigid motion (−c₂, c₁) across it; none leaves both (and one of them moves p).
    if (first < 0) return false;
    return across[p] * -rows[first][1] + turn[p] * rows[first][0] == 0;
}

namespace {

// One released unknown eliminated: the row it was eliminated from, as the back substitution needs it.
struct Elimination {
    int p = 0;
    double pivot = 0;   // the whole pivot, plain and bed
    Vector4 follow{};   // y_i = P_ip / P_pp: how the unknown moves with the others in the plain beam
    Vector4 rest{};     // what of K_ip the plain beam's movement leaves (the bed's share)
};

// Eliminates released unknowns one at a time from k and the loads; against its plain pivot where the plain
// beam, with the unknowns eliminated before it free, holds the unknown (PlainBeamHolds), else against the
// whole pivot, the bed's share where no plain part is kept (ξ ≥ 1). Against a plain pivot P_pp the unknown is written u_p = −Σ y_i·u_i + z with
// y_i = P_ip / P_pp: in (u_i, z) the plain part falls apart into its reduced terms and P_pp, exactly, and the
// bed's share taken through the same change of unknowns meets the pivot P_pp + B_pp in z alone. So the
// reduced bed terms are B_ij − y_i·B_pj − B_ip·y_j + y_i·y_j·B_pp − r_i·r_j / (P_pp + B_pp), r_i = B_ip − y_i·B_pp,
// sums of the bed's own size that never meet the plain terms' rounding.
class Eliminator {
public:
    explicit Eliminator(SplitBendingMatrix& k) : k_(k)
    {
        for (const auto& row : k.plain)
            for (double v : row) plainKept_ = plainKept_ || v != 0;
    }

    Elimination eliminate(int p, const std::vector<Vector4*>& loads)
    {
        Matrix4& P = k_.plain;
        Matrix4& B = k_.bed;
        const bool plainPivot = plainKept_ && PlainBeamHolds(p, {!active_[0], !active_[1], !active_[2], !active_[3]});
        active_[p] = false;
        Elimination step;
        step.p = p;
        step.pivot = P[p][p] + B[p][p];
        for (int i = 0; i < 4; ++i) {
            if (!active_[i]) continue;
            if (plainPivot) {
                step.follow[i] = P[i][p] / P[p][p];
                step.rest[i] = B[i][p] - step.follow[i] * B[p][p];
            } else {
                step.rest[i] = P[i][p] + B[i][p];
            }
        }
        if (step.pivot != 0) {
            const Vector4& y = step.follow;
            const Vector4& r = step.rest;
            Matrix4 newP = P, newB = B;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    if (!active_[i] || !active_[j]) continue;
                    if (plainPivot) {
                        newP[i][j] = (P[i][j] * P[p][p] - P[i][p] * P[p][j]) / P[p][p];
                        newB[i][j] = B[i][j] - y[i] * B[p][j] - B[i][p] * y[j] + y[i] * y[j] * B[p][p];
                    }
                    newB[i][j] -= r[i] * r[j] / step.pivot;
                }
            P = newP;
            B = newB;
            for (Vector4* load : loads) {
                const double fp = (*load)[p];
                for (int i = 0; i < 4; ++i)
                    if (active_[i]) (*load)[i] -= y[i] * fp + r[i] * fp / step.pivot;
            }
        }
        for (int j = 0; j < 4; ++j) P[p][j] = P[j][p] = B[p][j] = B[j][p] = 0;
        return step;
    }

private:
    SplitBendingMatrix& k_;
    bool plainKept_ = false;  // the plain part is exactly 0 where the whole coefficients stand in the bed's share
    std::array<bool, 4> active_{true, true, true, true};
};

}  // namespace

void CondenseBending(SplitBendingMatrix& k, const std::array<bool, 4>& released, std::vector<Vector4*> loads)
{
    Eliminator eliminator(k);
    for (int p = 0; p < 4; ++p)
        if (released[p]) eliminator.eliminate(p, loads);
    for (Vector4* load : loads)
        for (int i = 0; i < 4; ++i)
            if (released[i]) (*load)[i] = 0;
}

Vector4 ReleasedUnknowns(const SplitBendingMatrix& k, const std::array<bool, 4>& released, Vector4 u, const Vector4& load)
{
    SplitBendingMatrix reduced = k;
    Eliminator eliminator(reduced);
    Vector4 f = load;
    const std::vector<Vector4*> loads{&f};
    // Each step with the load its pivot met, read before the step passes it on.
    std::vector<std::pair<Elimination, double>> steps;
    for (int p = 0; p < 4; ++p) {
        if (!released[p]) continue;
        const double met = f[p];
        steps.emplace_back(eliminator.eliminate(p, loads), met);
    }
    for (int i = 0; i < 4; ++i)
        if (released[i]) u[i] = 0;
    // Back substitution: u_p = −Σ y_i·u_i − (f_p + Σ r_i·u_i) / pivot.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const auto& [step, met] = *it;
        if (step.pivot == 0) continue;
        double moved = 0, rest = met;
        for (int i = 0; i < 4; ++i) {
            if (i == step.p) continue;
            moved += step.follow[i] * u[i];
            rest += step.rest[i] * u[i];
        }
        u[step.p] = -moved - rest / step.pivot;
    }
    return u;
}

}  // namespace kiv1
