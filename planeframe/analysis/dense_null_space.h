#pragma once
// Dense linear algebra for the small geometric matrices of the free-motion search: singular values
// of a matrix of a few columns, and the rank and null space of a larger one. Matrices are stored by
// columns: column c of an m-row matrix is a[c·m .. c·m + m − 1].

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

// Rank of an m × n matrix at an absolute limit on the diagonal of its triangular factor (Householder
// reflections with the largest remaining column first), and a basis of its null space: n − rank
// vectors of n entries.
struct NullSpace {
    int rank = 0;
    std::vector<std::vector<double>> basis;
};
NullSpace NullSpaceOf(std::vector<double> a, int m, int n, double limit);

}  // namespace kiv1
