#pragma once
// The stiffness matrix and the right-hand sides of all loadings in one array, in variable-band
// (skyline) form.
//
// Positions are numbered from 1. Row n of the upper triangle holds the terms (n, n) … (n, n+h(n)−1)
// from DiagonalAddress(n) on; behind the last stiffness term follow four right-hand-side slots per
// equation (equation-major), which hold the displacements after the solution. Heights never fall by
// more than one from a row to the next, so the last column a row reaches never decreases.

#include <cstddef>
#include <utility>
#include <vector>

namespace kiv1 {

inline constexpr int LoadingSlots = 4;

class SkylineProfile {
public:
    // Lays the store out for rows 1..n of the given heights (heights[0] is not used; each height is
    // at least 1) and clears it.
    void layOut(const std::vector<int>& heights);

    int equationCount() const { return equationCount_; }
    std::size_t profileSize() const { return equationCount_ > 0 ? diagonalAddress_[equationCount_] : 0; }
    // Positions in use: the stiffness terms and the right-hand sides.
    std::size_t storeSize() const { return profileSize() + LoadingSlots * static_cast<std::size_t>(equationCount_); }

    std::size_t diagonalAddress(int n) const { return diagonalAddress_[n]; }
    // True when the term (n, m), m ≥ n, lies inside row n.
    bool holds(int n, int m) const { return diagonalAddress_[n] + (m - n) < diagonalAddress_[n + 1]; }
    std::size_t profileIndex(int n, int m) const { return diagonalAddress_[n] + (m - n); }
    std::size_t loadVectorIndex(int n, int k) const
    {
        return profileSize() + LoadingSlots * static_cast<std::size_t>(n - 1) + k;
    }

    // Adds v to the term (n, m) or (m, n), whichever lies in the upper triangle.
    void addTerm(int n, int m, double v)
    {
        if (m < n) std::swap(n, m);
        values_[profileIndex(n, m)] += v;
    }
    double term(int n, int m) const { return values_[profileIndex(n, m)]; }
    double& rightHandSide(int n, int k) { return values_[loadVectorIndex(n, k)]; }
    double rightHandSide(int n, int k) const { return values_[loadVectorIndex(n, k)]; }

    // Holds equation n at zero: clears its row and column, puts 1 on the diagonal and 0 in its
    // right-hand sides, so that its displacement comes out exactly 0 and no other equation feels it. The
    // equation is out of the system: its reaction is whatever balances it.
    void restrain(int n);
    bool restrained(int n) const { return n >= 1 && static_cast<std::size_t>(n) < restrained_.size() && restrained_[static_cast<std::size_t>(n)] != 0; }

    std::vector<double>& values() { return values_; }
    const std::vector<double>& values() const { return values_; }
    const std::vector<std::size_t>& diagonalAddresses() const { return diagonalAddress_; }

private:
    int equationCount_ = 0;
    std::vector<std::size_t> diagonalAddress_;  // 0..n+1
    std::vector<double> values_;                 // positions 0..storeSize()
    std::vector<char> restrained_;               // 0..n: 1 for an equation held at zero
};

// Row heights of the equations of solver joints 1..highestJoint joined by the given pairs of solver
// ends (0 = an end without unknowns): every joint's own three rows are coupled, and the rows of the
// lower joint of a pair reach the last equation of the higher one.
std::vector<int> SkylineRowHeights(int highestJoint, const std::vector<std::pair<int, int>>& solverEnds);

}  // namespace kiv1
