#pragma once
// Linear algebra of the free-motion search's geometric matrices: the singular values of a dense
// matrix of a few columns (stored by columns: column c of an m-row matrix is a[c·m .. c·m + m − 1]),
// and the rank and null space of a sparse one.

#include <utility>
#include <vector>

namespace kiv1 {

// The singular values of an m × n matrix (n small) by one-sided Jacobi rotations, smallest first,
// with their right singular vectors (n entries each) and the images A·v (m entries each), whose
// lengths are the singular values. Small singular values come out to the rounding of the columns'
// own terms, not of their squares.
struct SingularDirections {
    std::vector<double> values;
    std::vector<std::vector<double>> right;
    std::vector<std::vector<double>> images;
};
SingularDirections SmallSingularValues(std::vector<double> a, int m, int n);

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

}  // namespace kiv1
