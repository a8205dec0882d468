/*
 * Factors a sparse matrix given by its rows into an upper triangular R, stored one profile row per
 * column, whose RᵀR equals AᵀA apart from leading parts dropped as rounding. The constructor first
 * orders the columns by a breadth-first walk over columns that share a row, then rotates the rows
 * into R in order of their leading column, through a dense work vector that is zero between rows.
 * The rank, null-space, smallest-direction and normal-equation queries all work in the factor's
 * order and map back through position_, which gives each original column's index in that order.
 * HoldingRows and RemovePartsAlong are dense helpers that build on the null space and the free
 * motions.
 */
#include "platform/mechanics/null_space.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace platform::mechanics {

namespace {

// Each column's neighbours (the columns it shares a row with), without repeats, packed one column after the
// other: column c's are neighbour[start[c] .. start[c + 1]).
struct ColumnNeighbours {
    // Has n + 1 entries, with start[n] the total count, so degree(c) is valid for every c in [0,
    // n).
    std::vector<int> start;
    std::vector<int> neighbour;
    int degree(int c) const { return start[static_cast<std::size_t>(c) + 1] - start[static_cast<std::size_t>(c)]; }
};

// Counts first, fills second, then sorts and dedups each list in place. Example: rows {0,1} and
// {1,2} with n = 3 give start [0, 1, 3, 4] and neighbours 0:[1], 1:[0,2], 2:[1]. Every column
// index must lie in [0, n).
ColumnNeighbours columnNeighbours(const std::vector<SparseRow>& rows, int n)
{
    ColumnNeighbours out;
    std::vector<int>& neighbourStart = out.start;
    std::vector<int>& neighbour = out.neighbour;
    neighbourStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (const SparseRow& row : rows)
        for (const auto& term : row)
            neighbourStart[static_cast<std::size_t>(term.first) + 1] += static_cast<int>(row.size()) - 1;
    for (int c = 0; c < n; ++c)
        neighbourStart[static_cast<std::size_t>(c) + 1] += neighbourStart[static_cast<std::size_t>(c)];
    neighbour.resize(static_cast<std::size_t>(neighbourStart[static_cast<std::size_t>(n)]));
    // filled[c] is column c's next free slot; after the fill it marks where c's list actually
    // ends, which falls short of start[c + 1] when a row repeats a column.
    std::vector<int> filled(neighbourStart.begin(), neighbourStart.end() - 1);
    for (const SparseRow& row : rows)
        for (const auto& [a, va] : row)
            for (const auto& [b, vb] : row)
                if (a != b) neighbour[static_cast<std::size_t>(filled[static_cast<std::size_t>(a)]++)] = b;
    // Each column's list sorted and its repeats dropped, the lists packed again from the front.
    int kept = 0;
    for (int c = 0; c < n; ++c) {
        const auto from = neighbour.begin() + neighbourStart[static_cast<std::size_t>(c)];
        const auto to = neighbour.begin() + filled[static_cast<std::size_t>(c)];
        std::sort(from, to);
        const auto unique = std::unique(from, to);
        neighbourStart[static_cast<std::size_t>(c)] = kept;
        // kept never passes start[c] of the list being moved, so this leftward copy never
        // overwrites entries it has yet to read.
        kept = static_cast<int>(std::copy(from, unique, neighbour.begin() + kept) - neighbour.begin());
    }
    neighbourStart[static_cast<std::size_t>(n)] = kept;
    neighbour.resize(static_cast<std::size_t>(kept));
    return out;
}

// The rows in the new column order, sorted by their leading column: their nonzero terms packed one row after
// the other in `terms`, each row's terms[begin, end) in `spans`; rows without a nonzero term left out.
struct OrderedRows {
    std::vector<std::pair<int, double>> terms;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
};

// position maps an original column to its index in the factor's order. Zero values are dropped
// before the sort, so an all-zero row gives no span. A column repeated within a row stays as two
// terms, which rotateRowIn adds together in w.
OrderedRows rowsByLeadingColumn(const std::vector<SparseRow>& rows, const std::vector<int>& position)
{
    OrderedRows out;
    std::vector<std::pair<int, double>>& terms = out.terms;
    for (const SparseRow& row : rows) {
        const std::size_t begin = terms.size();
        for (const auto& [c, v] : row)
            if (v != 0) terms.emplace_back(position[static_cast<std::size_t>(c)], v);
        if (terms.size() == begin) continue;
        std::sort(terms.begin() + static_cast<std::ptrdiff_t>(begin), terms.end());
        out.spans.emplace_back(begin, terms.size());
    }
    // Stable, so rows with the same leading column keep their input order.
    std::stable_sort(out.spans.begin(), out.spans.end(),
                     [&](const auto& a, const auto& b) { return terms[a.first].first < terms[b.first].first; });
    return out;
}

// One row rotated into the factor r by Givens rotations, from its leading column on: where r has no row yet,
// what is left of it becomes that row; a leading part at or below `limit` is rounding and is dropped. `w` is
// all 0 before and after (the row is spread into it and its touched range cleared).
void rotateRowIn(std::span<const std::pair<int, double>> row, std::vector<double>& w, std::vector<std::vector<double>>& r,
                 double limit)
{
    // The row is nonempty and sorted by column, so lo and hi bound the range it can touch.
    int lo = row.front().first, hi = row.back().first;
    const int first = lo;
    for (const auto& [c, v] : row) w[static_cast<std::size_t>(c)] += v;
    while (lo <= hi) {
        // The negated test also treats a NaN entry as rounding and drops it.
        if (!(std::fabs(w[static_cast<std::size_t>(lo)]) > limit)) {
            w[static_cast<std::size_t>(lo)] = 0;
            ++lo;
            continue;
        }
        std::vector<double>& ri = r[static_cast<std::size_t>(lo)];
        // No earlier row leads at lo, so the remainder becomes R's row lo as it is, with the
        // above-limit w[lo] as its pivot.
        if (ri.empty()) {
            ri.assign(w.begin() + lo, w.begin() + hi + 1);
            break;
        }
        // The rotation mixes ri and w across both their ranges, so both are widened to the larger
        // end.
        const int end = std::max(hi, lo + static_cast<int>(ri.size()) - 1);
        ri.resize(static_cast<std::size_t>(end - lo + 1), 0.0);
        // Givens coefficients turning (a, b) into (rho, 0). With a = 3 and b = 4: rho = 5, c =
        // 0.6, s = 0.8, so ri[0] becomes 5 and w[lo] becomes −2.4 + 2.4 = 0.
        const double a = ri[0], b = w[static_cast<std::size_t>(lo)], rho = std::hypot(a, b);
        const double c = a / rho, s = b / rho;
        for (int j = lo; j <= end; ++j) {
            const double x = ri[static_cast<std::size_t>(j - lo)], y = w[static_cast<std::size_t>(j)];
            ri[static_cast<std::size_t>(j - lo)] = c * x + s * y;
            w[static_cast<std::size_t>(j)] = -s * x + c * y;
        }
        // Set exactly to zero, not left holding the rotation's rounding.
        w[static_cast<std::size_t>(lo)] = 0;
        // After the rotation, w can be nonzero up to end, so the scan runs on to there.
        hi = end;
        ++lo;
    }
    // Clears every entry that may have been written, the row's own span and any widening by
    // rotations, which restores the all-zero w the next call relies on.
    std::fill(w.begin() + first, w.begin() + std::max(hi, row.back().first) + 1, 0.0);
}

}  // namespace

// orderColumns must run first, because factorRows reads position_.
SparseFactor::SparseFactor(const std::vector<SparseRow>& rows, int n, double limit) : n_(n)
{
    orderColumns(rows);
    factorRows(rows, limit);
}

// Column order into position_: breadth first from a column of fewest neighbours, neighbours by their count,
// which keeps the factor's rows short.
void SparseFactor::orderColumns(const std::vector<SparseRow>& rows)
{
    const int n = n_;
    const ColumnNeighbours neighbours = columnNeighbours(rows, n);
    const auto byFewerNeighbours = [&](int a, int b) { return neighbours.degree(a) < neighbours.degree(b); };
    std::vector<int> order, position(static_cast<std::size_t>(n), -1);
    order.reserve(static_cast<std::size_t>(n));
    std::vector<int> byDegree(static_cast<std::size_t>(n));
    std::iota(byDegree.begin(), byDegree.end(), 0);
    // Starts are tried from the fewest neighbours up, with ties kept in column order. Columns in
    // no row have degree 0, so they come first, each as a component of its own.
    std::stable_sort(byDegree.begin(), byDegree.end(), byFewerNeighbours);
    std::vector<int> around;
    for (const int start : byDegree) {
        if (position[static_cast<std::size_t>(start)] >= 0) continue;
        position[static_cast<std::size_t>(start)] = static_cast<int>(order.size());
        order.push_back(start);
        // order itself is the queue: next walks along it while unplaced neighbours are appended,
        // so one pass places a whole connected set of columns.
        for (std::size_t next = order.size() - 1; next < order.size(); ++next) {
            around.clear();
            const int at = order[next];
            for (int k = neighbours.start[static_cast<std::size_t>(at)]; k < neighbours.start[static_cast<std::size_t>(at) + 1]; ++k)
                if (const int c = neighbours.neighbour[static_cast<std::size_t>(k)]; position[static_cast<std::size_t>(c)] < 0)
                    around.push_back(c);
            std::stable_sort(around.begin(), around.end(), byFewerNeighbours);
            for (const int c : around) {
                position[static_cast<std::size_t>(c)] = static_cast<int>(order.size());
                order.push_back(c);
            }
        }
    }
    position_ = std::move(position);
}

// R into r_ by rows, the rows taken in the new order by their leading column: row i holds
// R(i, i .. i + size − 1); empty while no row leads at i.
void SparseFactor::factorRows(const std::vector<SparseRow>& rows, double limit)
{
    const OrderedRows ordered = rowsByLeadingColumn(rows, position_);
    std::vector<std::vector<double>> r(static_cast<std::size_t>(n_));
    std::vector<double> w(static_cast<std::size_t>(n_), 0.0);  // all 0 between rows
    // Rows go in leading-column order, and each call leaves w all zero for the next.
    for (const auto& [begin, end] : ordered.spans)
        rotateRowIn(std::span<const std::pair<int, double>>(ordered.terms.data() + begin, end - begin), w, r, limit);
    r_ = std::move(r);
}

int SparseFactor::rank() const
{
    // Each nonempty row of R is one pivot above the limit, so counting them gives the rank; rows
    // whose every part was dropped as rounding add nothing.
    int rank = 0;
    for (const std::vector<double>& row : r_)
        if (!row.empty()) ++rank;
    return rank;
}

NullSpace SparseNullSpace(const std::vector<SparseRow>& rows, int n, double limit, bool withBasis)
{
    const SparseFactor t(rows, n, limit);
    const std::vector<int>& position = t.position_;
    const std::vector<std::vector<double>>& r = t.r_;
    NullSpace out;
    out.rank = t.rank();
    if (!withBasis) return out;
    // Each column f without a row of R is free. Setting x_f = 1, with the other free columns at 0,
    // and back-substituting through the led rows above f solves R·x = 0. Rows below f hold because
    // x is 0 from f + 1 on. This gives one vector for each of the n − rank such columns; the
    // vectors are not orthonormal.
    for (int f = 0; f < n; ++f) {
        if (!r[static_cast<std::size_t>(f)].empty()) continue;
        std::vector<double> x(static_cast<std::size_t>(n), 0.0);
        x[static_cast<std::size_t>(f)] = 1;
        for (int i = f - 1; i >= 0; --i) {
            const std::vector<double>& ri = r[static_cast<std::size_t>(i)];
            if (ri.empty()) continue;
            double sum = 0;
            for (std::size_t j = 1; j < ri.size(); ++j) sum += ri[j] * x[static_cast<std::size_t>(i) + j];
            x[static_cast<std::size_t>(i)] = -sum / ri[0];
        }
        std::vector<double> back(static_cast<std::size_t>(n), 0.0);
        // Back to the caller's column order, where original column c sits at position[c] in the
        // factor.
        for (int c = 0; c < n; ++c) back[static_cast<std::size_t>(c)] = x[static_cast<std::size_t>(position[static_cast<std::size_t>(c)])];
        out.basis.push_back(std::move(back));
    }
    return out;
}

SmallestDirection SparseFactor::smallest(const std::vector<SparseRow>& rows, int iterations) const
{
    SmallestDirection out;
    const int n = n_;
    // With no columns the result is value 0 and an empty vector.
    if (n <= 0) return out;
    const struct {
        const std::vector<int>& position;
        const std::vector<std::vector<double>>& r;
    } t{position_, r_};
    // A column no row leads is dependent: a pivot far below the others makes its direction the one
    // the iteration grows.
    double largestPivot = 0;
    for (const std::vector<double>& ri : t.r)
        if (!ri.empty()) largestPivot = std::max(largestPivot, std::fabs(ri[0]));
    const double dependent = largestPivot > 0 ? thresholds::DependentPivot * largestPivot : 1.0;
    const auto pivot = [&](int i) {
        const std::vector<double>& ri = t.r[static_cast<std::size_t>(i)];
        return ri.empty() || ri[0] == 0 ? dependent : ri[0];
    };
    std::vector<double> x(static_cast<std::size_t>(n));
    // A fixed start with entries between 0.5 and 1.5, all nonzero and differing, so every run
    // gives the same result.
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = 1 + 0.5 * std::sin(0.7 * i + 0.3);
    for (int step = 0; step < iterations; ++step) {
        // Rᵀ·y = x, then R·x = y.
        for (int i = 0; i < n; ++i) {
            const double y = x[static_cast<std::size_t>(i)] / pivot(i);
            x[static_cast<std::size_t>(i)] = y;
            const std::vector<double>& ri = t.r[static_cast<std::size_t>(i)];
            for (std::size_t j = 1; j < ri.size(); ++j) x[static_cast<std::size_t>(i) + j] -= ri[j] * y;
        }
        for (int i = n - 1; i >= 0; --i) {
            const std::vector<double>& ri = t.r[static_cast<std::size_t>(i)];
            double sum = x[static_cast<std::size_t>(i)];
            for (std::size_t j = 1; j < ri.size(); ++j) sum -= ri[j] * x[static_cast<std::size_t>(i) + j];
            x[static_cast<std::size_t>(i)] = sum / pivot(i);
        }
        double largest = 0;
        for (const double v : x) largest = std::max(largest, std::fabs(v));
        // Stops on an all-zero or overflowing iterate. Otherwise the largest entry is scaled to 1,
        // so repeated steps cannot overflow.
        if (!(largest > 0) || !std::isfinite(largest)) break;
        for (double& v : x) v /= largest;
    }
    double length = 0;
    for (const double v : x) length += v * v;
    length = std::sqrt(length);
    out.vector.assign(static_cast<std::size_t>(n), 0.0);
    for (int c = 0; c < n; ++c) {
        const int at = t.position[static_cast<std::size_t>(c)];
        out.vector[static_cast<std::size_t>(c)] = x[static_cast<std::size_t>(at)] / length;
    }
    double image = 0;
    for (const SparseRow& row : rows) {
        double sum = 0;
        for (const auto& [c, v] : row) sum += v * out.vector[static_cast<std::size_t>(c)];
        image += sum * sum;
    }
    out.value = std::sqrt(image);
    return out;
}

std::vector<double> SparseFactor::solveNormal(const std::vector<double>& b) const
{
    const int n = n_;
    std::vector<double> x(static_cast<std::size_t>(n), 0.0);
    // b is permuted into the factor's order before the two triangular solves.
    for (int c = 0; c < n; ++c) x[static_cast<std::size_t>(position_[static_cast<std::size_t>(c)])] = b[static_cast<std::size_t>(c)];
    // Rᵀ·y = b, then R·z = y, in the factor's order; a column no row leads stays 0.
    for (int i = 0; i < n; ++i) {
        const std::vector<double>& ri = r_[static_cast<std::size_t>(i)];
        // The forward value at an unled column is discarded and the backward pass skips that
        // column, so it stays 0 and feeds nothing into the other unknowns.
        if (ri.empty() || ri[0] == 0) {
            x[static_cast<std::size_t>(i)] = 0;
            continue;
        }
        const double y = x[static_cast<std::size_t>(i)] / ri[0];
        x[static_cast<std::size_t>(i)] = y;
        for (std::size_t j = 1; j < ri.size(); ++j) x[static_cast<std::size_t>(i) + j] -= ri[j] * y;
    }
    for (int i = n - 1; i >= 0; --i) {
        const std::vector<double>& ri = r_[static_cast<std::size_t>(i)];
        if (ri.empty() || ri[0] == 0) continue;
        double sum = x[static_cast<std::size_t>(i)];
        for (std::size_t j = 1; j < ri.size(); ++j) sum -= ri[j] * x[static_cast<std::size_t>(i) + j];
        x[static_cast<std::size_t>(i)] = sum / ri[0];
    }
    std::vector<double> z(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) z[static_cast<std::size_t>(c)] = x[static_cast<std::size_t>(position_[static_cast<std::size_t>(c)])];
    return z;
}

// Each free vector is copied and then eliminated against the held vectors before it. Subtracting
// v[c]/u[c] times u zeroes v at held column c, and because each held u is already zero at the
// earlier held columns, later steps keep those zeros. The new column is where what is left is
// largest. A vector with nothing left above HeldAlready depends on those before it and adds no
// row.
std::vector<SparseRow> HoldingRows(int n, const std::vector<char>& reached, const std::vector<std::vector<double>>& free)
{
    std::vector<SparseRow> out;
    // One row per unreached column, holding it at 0.
    for (int c = 0; c < n; ++c)
        if (!reached[static_cast<std::size_t>(c)]) out.push_back({{c, 1.0}});
    std::vector<std::pair<int, std::vector<double>>> held;
    for (std::vector<double> v : free) {
        for (const auto& [c, u] : held) {
            const double f = v[static_cast<std::size_t>(c)] / u[static_cast<std::size_t>(c)];
            for (int x = 0; x < n; ++x) v[static_cast<std::size_t>(x)] -= f * u[static_cast<std::size_t>(x)];
        }
        int column = 0;
        for (int x = 1; x < n; ++x)
            if (std::fabs(v[static_cast<std::size_t>(x)]) > std::fabs(v[static_cast<std::size_t>(column)])) column = x;
        if (!(std::fabs(v[static_cast<std::size_t>(column)]) > thresholds::HeldAlready)) continue;
        out.push_back({{column, 1.0}});
        held.emplace_back(column, std::move(v));
    }
    return out;
}

std::vector<double> NearestMechanism(const SparseFactor& factor, const std::vector<SparseRow>& rows, int n, const std::vector<char>& reached,
                                     const std::vector<std::vector<double>>& free)
{
    // Four steps of inverse iteration. The vector is empty only when the factor has no columns.
    std::vector<double> v = factor.smallest(rows, 4).vector;
    if (v.empty()) return v;
    for (int x = 0; x < n; ++x)
        if (!reached[static_cast<std::size_t>(x)]) v[static_cast<std::size_t>(x)] = 0;
    // v arrives at unit length, so the squared length returned is the share left once the
    // unreached columns are zeroed and the free motions removed. The remainder is returned without
    // rescaling.
    if (!(RemovePartsAlong(v, free, n) > thresholds::IndependentShare)) return {};
    return v;
}

double RemovePartsAlong(std::vector<double>& v, const std::vector<std::vector<double>>& basis, int n)
{
    // Each dot product uses v as already reduced by the basis vectors before it.
    for (const std::vector<double>& b : basis) {
        double dot = 0;
        for (int x = 0; x < n; ++x) dot += v[static_cast<std::size_t>(x)] * b[static_cast<std::size_t>(x)];
        for (int x = 0; x < n; ++x) v[static_cast<std::size_t>(x)] -= dot * b[static_cast<std::size_t>(x)];
    }
    double length = 0;
    // The length runs over all of v, including any entries past n.
    for (const double x : v) length += x * x;
    return length;
}

}  // namespace platform::mechanics
