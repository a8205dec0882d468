/*
 * Finds the part's free motions: one for each own column, plus the combinations of active columns
 * that deform no row. Small systems use a dense pivoted Cholesky of the normal equations. Larger
 * ones use a profile L·D·Lᵀ, whose skipped pivots give candidate modes that are each checked
 * against the rows. A candidate that deforms a row is kept as stiffness and the factorisation is
 * repeated, for up to eight rounds. factor fills first_, profile_ and pivots_, which mode then
 * reads, so mode is only valid after factor over the same rows.
 */
#include "platform/mechanics/part_kinematics.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

using namespace thresholds;

}  // namespace

PartKinematics::Motions PartKinematics::FreeMotions()
{
    Motions motions;
    // Own columns left the system earlier; each one stands as a motion by itself.
    for (const int c : ownColumns_)
        motions.own.push_back(expandColumn(c));
    activeModes_.clear();
    // Small systems use the dense pivoted factorisation, whose modes are still checked against the
    // rows.
    if (columns_ <= DenseColumns) {
        for (const std::vector<double>& x : denseNullModes())
            if (deformsNothing(x)) {
                motions.modes.push_back(expand(x));
                activeModes_.push_back(x);
            }
        return motions;
    }
    std::vector<std::uint8_t> keep(static_cast<std::size_t>(columns_), 0);
    // At most eight refactorisations. If candidates still deform rows after the last round, only
    // the own motions are returned and activeModes_ stays empty.
    for (int round = 0; round < 8; ++round) {
        std::vector<int> nulls;
        factor(keep, nulls);
        std::vector<std::vector<double>> modes, active;
        bool confirmed = true;
        for (const int p : nulls) {
            // mode(p) reads the factorisation just made in this round.
            std::vector<double> x = mode(p);
            if (!deformsNothing(x)) {
                keep[static_cast<std::size_t>(p)] = 1;  // a real, if soft, stiffness
                confirmed = false;
                continue;
            }
            modes.push_back(expand(x));
            active.push_back(std::move(x));
        }
        // An empty nulls list also counts as confirmed and gives no modes.
        if (confirmed) {
            motions.modes = std::move(modes);
            activeModes_ = std::move(active);
            return motions;
        }
    }
    return motions;
}

// The normal equations CᵀC in a profile (each column's terms from its first coupled column on), reduced
// to L·D·Lᵀ; a pivot without stiffness (not kept) is skipped and listed in `nulls`.
void PartKinematics::factor(const std::vector<std::uint8_t>& keep, std::vector<int>& nulls)
{
    const std::size_t m = static_cast<std::size_t>(columns_);
    // first_[c] ends up as the smallest leading column of any row touching c, or c itself. Rows
    // are taken as sorted by column, so row.front() is the leading column.
    first_.assign(m, 0);
    for (std::size_t c = 0; c < m; ++c)
        first_[c] = static_cast<int>(c);
    for (const SparseRow& row : rows_)
        for (const auto& term : row)
            first_[static_cast<std::size_t>(term.first)] = std::min(first_[static_cast<std::size_t>(term.first)], row.front().first);
    profile_.assign(m, {});
    for (std::size_t c = 0; c < m; ++c)
        profile_[c].assign(c - static_cast<std::size_t>(first_[c]) + 1, 0.0);
    // Only the lower triangle b ≤ a is stored. b always reaches first_[a], because first_[a] is at
    // most the row's leading column.
    for (const SparseRow& row : rows_)
        for (const auto& [a, va] : row)
            for (const auto& [b, vb] : row)
                if (b <= a)
                    profile_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b - first_[static_cast<std::size_t>(a)])] += va * vb;
    pivots_.assign(m, 0.0);
    nulls.clear();
    for (std::size_t i = 0; i < m; ++i) {
        std::vector<double>& row = profile_[i];
        const int fi = first_[i];
        const double diagonal = row.back();
        for (int j = fi; j < static_cast<int>(i); ++j) {
            double& lij = row[static_cast<std::size_t>(j - fi)];
            // Multipliers onto a skipped pivot are zeroed, so a skipped column never couples into
            // later ones; mode relies on this.
            if (pivots_[static_cast<std::size_t>(j)] == 0) {
                lij = 0;
                continue;
            }
            const int fj = first_[static_cast<std::size_t>(j)];
            const std::vector<double>& rowJ = profile_[static_cast<std::size_t>(j)];
            double sum = lij;
            for (int k = std::max(fi, fj); k < j; ++k)
                sum -= row[static_cast<std::size_t>(k - fi)] * pivots_[static_cast<std::size_t>(k)] * rowJ[static_cast<std::size_t>(k - fj)];
            lij = sum / pivots_[static_cast<std::size_t>(j)];
        }
        double pivot = diagonal;
        for (int k = fi; k < static_cast<int>(i); ++k)
            pivot -= row[static_cast<std::size_t>(k - fi)] * row[static_cast<std::size_t>(k - fi)] * pivots_[static_cast<std::size_t>(k)];
        // Against the body's largest stiffness: an axis of its own without stiffness has next to none.
        if (!keep[i] && !(pivot > FreePivot * std::max(diagonal, scale_[i]))) {
            // A zero in pivots_ marks column i as skipped for every later row and for mode. The
            // negated test also sends a NaN pivot here.
            pivots_[i] = 0;
            nulls.push_back(static_cast<int>(i));
        } else {
            pivots_[i] = pivot;
        }
    }
}

// The null space of the normal equations by Cholesky with diagonal pivoting: each step takes the largest
// stiffness left, so a direction without stiffness, whatever way it lies, is what is left at the end (no
// small pivot before it grows its rounding). The remaining unknowns (rank r on) give one motion each: 1
// there, the pivoted ones from L11ᵀ y = -L21ᵀ.
std::vector<std::vector<double>> PartKinematics::denseNullModes() const
{
    const std::size_t m = static_cast<std::size_t>(columns_);
    std::vector<double> g(m * m, 0.0);
    for (const SparseRow& row : rows_)
        for (const auto& [a, va] : row)
            for (const auto& [b, vb] : row)
                g[static_cast<std::size_t>(a) * m + static_cast<std::size_t>(b)] += va * vb;
    std::vector<std::size_t> order(m);
    // With no rows, largest is 0, so the first pivot test fails and every column becomes a mode of
    // its own unit vector.
    double largest = 0;
    for (std::size_t i = 0; i < m; ++i) {
        order[i] = i;
        largest = std::max(largest, g[i * m + i]);
    }
    auto at = [&](std::size_t i, std::size_t j) -> double& { return g[i * m + j]; };
    std::size_t rank = 0;
    for (; rank < m; ++rank) {
        std::size_t best = rank;
        for (std::size_t i = rank + 1; i < m; ++i)
            if (at(i, i) > at(best, best))
                best = i;
        // Stops once the largest remaining diagonal of the Schur complement is negligible against
        // the largest original diagonal; the trailing block is then treated as zero.
        if (!(at(best, best) > FreePivot * largest))
            break;
        // Swaps row, column and order together, so order[k] records which original column sits at
        // pivot k.
        if (best != rank) {
            std::swap(order[rank], order[best]);
            for (std::size_t j = 0; j < m; ++j)
                std::swap(at(rank, j), at(best, j));
            for (std::size_t i = 0; i < m; ++i)
                std::swap(at(i, rank), at(i, best));
        }
        const double pivot = std::sqrt(at(rank, rank));
        at(rank, rank) = pivot;
        for (std::size_t i = rank + 1; i < m; ++i)
            at(i, rank) /= pivot;
        for (std::size_t j = rank + 1; j < m; ++j)
            for (std::size_t i = j; i < m; ++i) {
                at(i, j) -= at(i, rank) * at(j, rank);
                at(j, i) = at(i, j);
            }
    }
    std::vector<std::vector<double>> modes;
    for (std::size_t q = rank; q < m; ++q) {
        std::vector<double> y(rank, 0.0);
        // Back substitution with L11ᵀ from the last pivot up: y_k = (−L_qk − Σ_{i>k} L_ik·y_i) /
        // L_kk.
        for (std::size_t k = rank; k-- > 0;) {
            double sum = -at(q, k);
            for (std::size_t i = k + 1; i < rank; ++i)
                sum -= at(i, k) * y[i];
            y[k] = sum / at(k, k);
        }
        std::vector<double> x(m, 0.0);
        for (std::size_t k = 0; k < rank; ++k)
            x[order[k]] = y[k];
        x[order[q]] = 1;
        modes.push_back(std::move(x));
    }
    return modes;
}

// The motion of skipped pivot p: 1 there, 0 at the other skipped pivots, no deformation on the kept ones.
std::vector<double> PartKinematics::mode(int p) const
{
    std::vector<double> x(static_cast<std::size_t>(columns_), 0.0);
    x[static_cast<std::size_t>(p)] = 1;
    // Solves Lᵀ·x = e_p column-oriented: once x_j is final, it is subtracted along row j's
    // multipliers. Because multipliers onto skipped pivots are 0, those entries stay 0.
    for (int j = p; j >= 0; --j) {
        const double xj = x[static_cast<std::size_t>(j)];
        if (xj == 0)
            continue;
        const int fj = first_[static_cast<std::size_t>(j)];
        const std::vector<double>& row = profile_[static_cast<std::size_t>(j)];
        for (int k = fj; k < j; ++k)
            x[static_cast<std::size_t>(k)] -= row[static_cast<std::size_t>(k - fj)] * xj;
    }
    return x;
}

bool PartKinematics::deformsNothing(const std::vector<double>& x) const
{
    double size = 0;
    for (const double v : x)
        size = std::max(size, std::fabs(v));
    for (const SparseRow& row : rows_) {
        double deformation = 0;
        for (const auto& [c, v] : row)
            deformation += v * x[static_cast<std::size_t>(c)];
        // The residual is taken relative to x's largest entry, so the test does not depend on the
        // mode's scale. An all-zero x passes, and a NaN fails.
        if (!(std::fabs(deformation) <= FreeResidual * size))
            return false;
    }
    return true;
}

}  // namespace platform::mechanics
