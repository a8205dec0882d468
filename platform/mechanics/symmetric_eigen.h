#pragma once
// The eigenvalues and eigenvectors of a small symmetric matrix, by cyclic Jacobi rotations: the one
// eigen-solver of the free-motion search (each body's own axes, the kinds of free motions, the lines and
// planes that fit joints, the motions put at rest). Standard library only.

#include <vector>

namespace platform::mechanics {

// Eigenvalues (ascending) and unit eigenvectors (column k of `vectors`, row-major n × n, belongs to value
// k) of the symmetric n × n matrix `a` (row-major).
void SymmetricEigen(std::vector<double> a, int n, std::vector<double>& values, std::vector<double>& vectors);

// The eigenvectors of the positive semidefinite n × n matrix `gram` whose eigenvalue is at most `limit`:
// the directions it leaves (nearly) without a square.
std::vector<std::vector<double>> NullVectors(const std::vector<double>& gram, int n, double limit);

}  // namespace platform::mechanics
