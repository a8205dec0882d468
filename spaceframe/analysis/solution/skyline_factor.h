#pragma once
// Elimination of a symmetric system stored as a skyline: row e holds K(e, e) .. K(e, e + L(e) - 1) from
// DiagonalAddress(e) on, and the last column of a row never decreases from one row to the next, so every
// fill-in stays inside the stored rows. The elimination leaves the upper triangular factor in place: row p
// becomes the reduced pivot row (its diagonal the pivot), as Gaussian elimination row by row leaves it.

#include "platform/mechanics/analysis_thresholds.h"
#include "spaceframe/analysis/threads/worker_pool.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kiv3d {

struct SkylineView {
    std::int32_t EquationCount = 0;
    const std::int64_t* DiagonalAddress = nullptr;  // entries 0 .. EquationCount + 1
    double* Terms = nullptr;                        // the stored terms, place 1 is K(1, 1)

    // Last column stored in row e.
    std::int64_t RowEnd(std::int32_t e) const { return e + (DiagonalAddress[e + 1] - DiagonalAddress[e]) - 1; }
    double& At(std::int32_t row, std::int64_t column) const { return Terms[DiagonalAddress[row] + (column - row)]; }
};

// Called now and then with the last pivot eliminated (pivots are taken in blocks).
using PivotProgress = std::function<void(std::int32_t pivot)>;

// Right-hand sides carried through the factorisation: term (e - 1) * Cases + c of Terms, as the load
// vectors are kept. Cases at most MaxSkylineLoadings.
struct SkylineLoads {
    double* Terms = nullptr;
    int Cases = 0;
};

// The most loadings the reductions carry (the load cases an analysis allows, with room to spare).
inline constexpr int MaxSkylineLoadings = 32;

// Reduces the matrix in place. The rows are cut into blocks and the columns into pieces of the same
// width; each piece of a block's rows is eliminated within the block, then updates the pieces of the rows
// below it that it reaches, as one cache-friendly product per piece. The pieces go to the pool's threads
// as soon as what they need is done, the pieces the next blocks need first. A pivot that is zero, or not
// above platform::mechanics::thresholds::LostPivotRatio of its equation's diagonal before elimination, is lost: it
// eliminates nothing, and `lost` (entries 0 .. EquationCount) gets 1 for it. What a lost pivot means is
// for the run to say, not the factorisation. `loads`, when given, are reduced in the same pass, as
// ReduceLoadVectors would reduce them afterwards. The result is the same, bit for bit, for any number of
// threads. `progress` runs on the calling thread.
void FactorSkyline(const SkylineView& matrix, std::vector<std::uint8_t>& lost,
                   const PivotProgress& progress = {}, WorkerPool* pool = nullptr, SkylineLoads loads = {});

// Carries the right-hand sides (`loads`, term (e - 1) * loadCases + c) through the same elimination.
void ReduceLoadVectors(const SkylineView& factor, const std::vector<std::uint8_t>& lost, double* loads,
                       int loadCases);

// Solves factor · x = -reduced for every loading, in place: x replaces the reduced right-hand sides. An
// equation whose pivot was lost (or is exactly zero) gets 0. No result is cleared for being small: the
// movements of a load of 1e-11 t are in proportion to it like any other load's.
// With a pool, the loadings are shared out among its threads; each loading
// comes out the same, bit for bit, however they are shared. `progress` gets each row before it is solved
// (with a pool, on the calling thread's loadings only).
void BackSubstitute(const SkylineView& factor, const std::vector<std::uint8_t>& lost, double* loads,
                    int loadCases, const PivotProgress& progress = {}, WorkerPool* pool = nullptr);

// The straightforward elimination, row by row with a dense copy of the pivot row and the chain of its
// non-zero columns, carrying the right-hand sides along; then the back-substitution. Only a pivot of
// exactly 0 is skipped. Kept as the reference the blocked factorisation is checked against.
void SolveSkylineByPlainElimination(const SkylineView& matrix, double* loads, int loadCases);

}  // namespace kiv3d
