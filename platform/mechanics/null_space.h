#pragma once
// Linear algebra of the free-motion search on its geometric (kinematic) matrices: the rank and null space
// of a sparse one, and the motion a sparse one resists least beside a set of free motions (a structure near
// a mechanism). Standard library only.

#include <utility>
#include <vector>

namespace platform::mechanics {

// The rank of a matrix and, when asked, a basis of its null space (n − rank vectors of n entries).
struct NullSpace {
    int rank = 0;
    std::vector<std::vector<double>> basis;
};

// For a sparse matrix of n columns given by its rows ((column, value) pairs), by Givens
// rotations row by row into a triangular factor stored by profile, the columns first put in an order
// that keeps the factor narrow (breadth first over the columns that share a row). A row's leading
// part at or below `limit` is rounding and is dropped; a column that no row leads in the factor is
// dependent on the columns before it. Null vectors are computed only when asked.
using SparseRow = std::vector<std::pair<int, double>>;
NullSpace SparseNullSpace(const std::vector<SparseRow>& rows, int n, double limit, bool withBasis);

// The smallest singular direction SparseFactor::smallest estimates: its value ‖A·v‖ and its right
// singular vector (unit length).
struct SmallestDirection {
    double value = 0;
    std::vector<double> vector;
};

// The triangular factor of a sparse matrix's rows by Givens rotations, in the narrow column order, row i
// holding R(i, i .. i + size − 1) (empty where no row leads at i, its leading part at or below `limit`):
// one factorisation gives the rank, the smallest direction and solutions of the normal equations.
class SparseFactor {
public:
    SparseFactor(const std::vector<SparseRow>& rows, int n, double limit);
    int rank() const;
    // An estimate of the smallest singular value of the rows this factor was made of and its right singular
    // vector, by `iterations` steps of inverse iteration: each step solves RᵀR·x = x before. The value is
    // ‖A·v‖, never below the smallest singular value; it reaches it as fast as the ratio of the two smallest
    // ones allows.
    SmallestDirection smallest(const std::vector<SparseRow>& rows, int iterations) const;
    // The solution z of AᵀA·z = b (A the rows this factor was made of), 0 on the columns no row leads.
    std::vector<double> solveNormal(const std::vector<double>& b) const;

private:
    friend NullSpace SparseNullSpace(const std::vector<SparseRow>& rows, int n, double limit, bool withBasis);
    // The column order that keeps the factor narrow, into position_.
    void orderColumns(const std::vector<SparseRow>& rows);
    // The rows rotated one by one into the factor r_, in that order.
    void factorRows(const std::vector<SparseRow>& rows, double limit);
    int n_ = 0;
    std::vector<int> position_;
    std::vector<std::vector<double>> r_;
};

// Rows that hold, one column each, the columns no row reaches (`reached` 0) and the free motions (`free`,
// orthonormal, on the reached columns): each free motion on the column it moves most once those before are
// taken out of it. With them the rows of a matrix whose null space those motions and columns span have full
// rank.
std::vector<SparseRow> HoldingRows(int n, const std::vector<char>& reached, const std::vector<std::vector<double>>& free);

// Takes from `v` its parts along the orthonormal vectors of `basis` (their first n entries), one after the
// other, and returns the square of the length of what is left.
double RemovePartsAlong(std::vector<double>& v, const std::vector<std::vector<double>>& basis, int n);

// The motion that `rows` resist least apart from the free motions: the smallest singular direction of the
// rows with their holding rows (HoldingRows) beside them, by four steps of inverse iteration on `factor`
// (made of those rows together), then made orthogonal to the free motions (`free`, orthonormal) with the
// unreached columns at 0. Empty where nothing is left.
std::vector<double> NearestMechanism(const SparseFactor& factor, const std::vector<SparseRow>& rows, int n,
                                     const std::vector<char>& reached, const std::vector<std::vector<double>>& free);

}  // namespace platform::mechanics
