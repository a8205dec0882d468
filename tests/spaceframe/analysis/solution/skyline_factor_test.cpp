// The blocked skyline factorisation against a dense solution and against the plain row-by-row elimination.

#include "spaceframe/analysis/solution/skyline_factor.h"

#include "tests/spaceframe/analysis/helpers/random_skyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace kiv3d {
namespace {

using testing::MakeRandomSkyline;
using testing::RandomSkyline;

SkylineView viewOf(RandomSkyline& s) { return {s.n, s.diagonalAddress.data(), s.terms.data()}; }

std::vector<double> randomLoads(std::mt19937& random, std::int32_t n, int loadCases)
{
    std::uniform_real_distribution<double> value(-5, 5);
    std::vector<double> loads(static_cast<std::size_t>(n) * loadCases + 1, 0.0);
    for (std::size_t k = 1; k < loads.size(); ++k)
        loads[k] = value(random);
    return loads;
}

// x solves K·x = -B for each loading.
void solveBlocked(RandomSkyline& s, std::vector<double>& loads, int loadCases, std::vector<std::uint8_t>& free)
{
    const SkylineView m = viewOf(s);
    FactorSkyline(m, free);
    ReduceLoadVectors(m, free, loads.data(), loadCases);
    BackSubstitute(m, free, loads.data(), loadCases);
}

struct SizeCase {
    std::int32_t n;
    std::int32_t band;
    int loadCases;
};

class BlockedFactorisation : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BlockedFactorisation, MatchesDenseSolutionAndPlainElimination)
{
    const SizeCase c = GetParam();
    std::mt19937 random(1234u + static_cast<unsigned>(c.n * 7 + c.band));
    RandomSkyline blocked = MakeRandomSkyline(random, c.n, c.band);
    RandomSkyline plain = blocked;
    const std::vector<double> loads = randomLoads(random, c.n, c.loadCases);

    std::vector<double> blockedLoads = loads;
    std::vector<std::uint8_t> free;
    solveBlocked(blocked, blockedLoads, c.loadCases, free);
    std::vector<double> plainLoads = loads;
    SolveSkylineByPlainElimination(viewOf(plain), plainLoads.data(), c.loadCases);

    for (int lc = 1; lc <= c.loadCases; ++lc) {
        std::vector<double> rhs(static_cast<std::size_t>(c.n) + 1);
        for (std::int32_t e = 1; e <= c.n; ++e)
            rhs[e] = -loads[static_cast<std::size_t>(e - 1) * c.loadCases + lc];
        const std::vector<double> x = testing::SolveDense(blocked.dense, rhs);
        for (std::int32_t e = 1; e <= c.n; ++e) {
            const std::size_t k = static_cast<std::size_t>(e - 1) * c.loadCases + lc;
            EXPECT_NEAR(blockedLoads[k], x[e], 1e-11 * (1 + std::fabs(x[e]))) << "equation " << e;
            EXPECT_NEAR(blockedLoads[k], plainLoads[k], 1e-12 * (1 + std::fabs(x[e]))) << "equation " << e;
        }
    }
    for (std::int32_t e = 1; e <= c.n; ++e)
        EXPECT_EQ(free[e], 0);
    // The blocked elimination leaves the same reduced rows as the plain one.
    for (std::size_t k = 1; k < blocked.terms.size(); ++k)
        EXPECT_NEAR(blocked.terms[k], plain.terms[k], 1e-10 * (1 + std::fabs(plain.terms[k])));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockedFactorisation,
                         ::testing::Values(SizeCase{1, 0, 1}, SizeCase{2, 1, 2}, SizeCase{12, 11, 1},
                                           SizeCase{63, 5, 3}, SizeCase{64, 64, 2}, SizeCase{65, 20, 4},
                                           SizeCase{130, 3, 1}, SizeCase{200, 70, 3}, SizeCase{300, 150, 2},
                                           SizeCase{150, 90, 6}, SizeCase{97, 40, 20}));

TEST(BlockedFactorisationLostPivots, ZeroEquationsGetZeroAndAreMarked)
{
    std::mt19937 random(99);
    RandomSkyline s = MakeRandomSkyline(random, 150, 30, {3, 70, 150});
    std::vector<double> loads = randomLoads(random, s.n, 2);
    for (int c = 1; c <= 2; ++c)
        for (const std::int32_t e : {3, 70, 150})
            loads[static_cast<std::size_t>(e - 1) * 2 + c] = 0;
    std::vector<double> original = loads;
    std::vector<std::uint8_t> free;
    solveBlocked(s, loads, 2, free);
    for (std::int32_t e = 1; e <= s.n; ++e)
        EXPECT_EQ(free[e], (e == 3 || e == 70 || e == 150) ? 1 : 0) << e;
    // The rest solves as the system without those equations.
    auto dense = s.dense;
    for (const std::int32_t e : {3, 70, 150})
        dense[e][e] = 1;
    for (int c = 1; c <= 2; ++c) {
        std::vector<double> rhs(static_cast<std::size_t>(s.n) + 1);
        for (std::int32_t e = 1; e <= s.n; ++e)
            rhs[e] = -original[static_cast<std::size_t>(e - 1) * 2 + c];
        const std::vector<double> x = testing::SolveDense(dense, rhs);
        for (std::int32_t e = 1; e <= s.n; ++e)
            EXPECT_NEAR(loads[static_cast<std::size_t>(e - 1) * 2 + c], x[e], 1e-11 * (1 + std::fabs(x[e])));
    }
}

// Loads given to the factorisation are reduced in the same pass, block by block, exactly as the
// reduction after it would reduce them, for one thread and several; pivots without stiffness and
// equations without load are skipped alike.
struct CarriedLoadsCase {
    std::int32_t n;
    std::int32_t band;
    int loadCases;
    int threads;
};

class LoadsCarriedThroughTheFactorisation : public ::testing::TestWithParam<CarriedLoadsCase> {};

TEST_P(LoadsCarriedThroughTheFactorisation, AreReducedBitForBitAsAfterwards)
{
    const CarriedLoadsCase c = GetParam();
    std::mt19937 random(5150u + static_cast<unsigned>(c.n + c.loadCases));
    const std::vector<std::int32_t> zeroRows = {2, c.n / 2, c.n};
    RandomSkyline afterwards = MakeRandomSkyline(random, c.n, c.band, zeroRows);
    RandomSkyline carried = afterwards;
    std::vector<double> loads = randomLoads(random, c.n, c.loadCases);
    auto clearRow = [&](std::int32_t e) {
        for (int k = 1; k <= c.loadCases; ++k)
            loads[static_cast<std::size_t>(e - 1) * c.loadCases + k] = 0;
    };
    for (const std::int32_t e : zeroRows)
        clearRow(e);
    clearRow(7);  // an equation with stiffness but no load

    std::vector<double> expected = loads;
    std::vector<std::uint8_t> expectedFree;
    FactorSkyline(viewOf(afterwards), expectedFree);
    ReduceLoadVectors(viewOf(afterwards), expectedFree, expected.data(), c.loadCases);

    std::vector<double> reduced = loads;
    std::vector<std::uint8_t> free;
    WorkerPool pool(c.threads);
    FactorSkyline(viewOf(carried), free, {}, &pool, SkylineLoads{reduced.data(), c.loadCases});
    EXPECT_EQ(free, expectedFree);
    for (const std::int32_t e : zeroRows)
        EXPECT_EQ(free[e], 1) << e;
    ASSERT_EQ(0, std::memcmp(carried.terms.data(), afterwards.terms.data(), carried.terms.size() * sizeof(double)));
    std::size_t differing = 0;
    for (std::size_t k = 0; k < reduced.size(); ++k)
        differing += std::memcmp(&reduced[k], &expected[k], sizeof(double)) != 0;
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadsCarriedThroughTheFactorisation,
                         ::testing::Values(CarriedLoadsCase{40, 10, 1, 1}, CarriedLoadsCase{200, 130, 4, 1},
                                           CarriedLoadsCase{900, 450, 3, 4}, CarriedLoadsCase{700, 300, 7, 8}));

// The update of the rows after each block shared out among threads: the factor is the one a single
// thread leaves, bit for bit (each term sums the same products in the same order whichever thread owns its
// row), and it agrees with the plain elimination. The band is wide enough that every block's update is
// big enough to be shared out; lost equations inside the band take part as well.
TEST(BlockedFactorisationOnThreads, SameFactorAsOneThreadAndThePlainElimination)
{
    std::mt19937 random(4711);
    const std::int32_t n = 900;
    RandomSkyline single = MakeRandomSkyline(random, n, 450, {5, 333, 700});
    RandomSkyline shared = single;
    RandomSkyline plain = single;
    std::vector<double> loads = randomLoads(random, n, 3);
    for (int c = 1; c <= 3; ++c)
        for (const std::int32_t e : {5, 333, 700})
            loads[static_cast<std::size_t>(e - 1) * 3 + c] = 0;

    std::vector<std::uint8_t> singleFree, sharedFree;
    FactorSkyline(viewOf(single), singleFree);
    WorkerPool pool(4);
    FactorSkyline(viewOf(shared), sharedFree, {}, &pool);
    EXPECT_EQ(sharedFree, singleFree);
    for (const std::int32_t e : {5, 333, 700})
        EXPECT_EQ(sharedFree[e], 1) << e;
    std::size_t differing = 0;
    for (std::size_t k = 1; k < single.terms.size(); ++k)
        differing += std::memcmp(&single.terms[k], &shared.terms[k], sizeof(double)) != 0;
    EXPECT_EQ(differing, 0u);

    std::vector<double> sharedLoads = loads;
    ReduceLoadVectors(viewOf(shared), sharedFree, sharedLoads.data(), 3);
    BackSubstitute(viewOf(shared), sharedFree, sharedLoads.data(), 3);
    std::vector<double> plainLoads = loads;
    SolveSkylineByPlainElimination(viewOf(plain), plainLoads.data(), 3);
    for (int c = 1; c <= 3; ++c) {
        double largest = 0;
        for (std::int32_t e = 1; e <= n; ++e)
            largest = std::max(largest, std::fabs(plainLoads[static_cast<std::size_t>(e - 1) * 3 + c]));
        ASSERT_GT(largest, 0);
        for (std::int32_t e = 1; e <= n; ++e) {
            const std::size_t k = static_cast<std::size_t>(e - 1) * 3 + c;
            EXPECT_NEAR(sharedLoads[k], plainLoads[k], 1e-12 * largest) << "equation " << e << " loading " << c;
        }
    }
}

// Several systems one after the other along the diagonal, none coupled to another (no row reaches past
// its own system): the factorisation may then eliminate blocks of different systems at the same time.
RandomSkyline uncoupled(const std::vector<RandomSkyline>& parts)
{
    RandomSkyline all;
    for (const RandomSkyline& part : parts)
        all.n += part.n;
    all.diagonalAddress.assign(static_cast<std::size_t>(all.n) + 2, 0);
    all.terms.assign(1, 0.0);
    all.dense.assign(static_cast<std::size_t>(all.n) + 1, std::vector<double>(static_cast<std::size_t>(all.n) + 1, 0.0));
    std::int32_t offset = 0;
    for (const RandomSkyline& part : parts) {
        for (std::int32_t e = 1; e <= part.n; ++e) {
            all.diagonalAddress[offset + e] = static_cast<std::int64_t>(all.terms.size());
            all.terms.insert(all.terms.end(), part.terms.begin() + part.diagonalAddress[e],
                             part.terms.begin() + part.diagonalAddress[e + 1]);
            for (std::int32_t c = 1; c <= part.n; ++c)
                all.dense[offset + e][offset + c] = part.dense[e][c];
        }
        offset += part.n;
    }
    all.diagonalAddress[all.n + 1] = static_cast<std::int64_t>(all.terms.size());
    return all;
}

// Uncoupled systems of sizes around and across the block size, one of them a single equation and one
// with an equation without stiffness: eight threads, several times over, leave the factor one thread
// leaves, bit for bit, and the solution is the dense one.
TEST(BlockedFactorisationOnThreads, UncoupledSystemsSideBySide)
{
    std::mt19937 random(2718);
    RandomSkyline single = uncoupled({MakeRandomSkyline(random, 64, 63), MakeRandomSkyline(random, 130, 90),
                                      MakeRandomSkyline(random, 1, 0), MakeRandomSkyline(random, 300, 200, {150}),
                                      MakeRandomSkyline(random, 64, 10), MakeRandomSkyline(random, 500, 450)});
    const std::int32_t n = single.n;
    const std::int32_t lostRow = 64 + 130 + 1 + 150;
    std::vector<std::uint8_t> singleFree;
    RandomSkyline reference = single;
    FactorSkyline(viewOf(single), singleFree);
    EXPECT_EQ(singleFree[lostRow], 1);

    WorkerPool pool(8);
    for (int repeat = 0; repeat < 5; ++repeat) {
        RandomSkyline shared = reference;
        std::vector<std::uint8_t> sharedFree;
        FactorSkyline(viewOf(shared), sharedFree, {}, &pool);
        ASSERT_EQ(sharedFree, singleFree);
        std::size_t differing = 0;
        for (std::size_t k = 1; k < single.terms.size(); ++k)
            differing += std::memcmp(&single.terms[k], &shared.terms[k], sizeof(double)) != 0;
        ASSERT_EQ(differing, 0u) << "repeat " << repeat;
    }

    std::vector<double> loads = randomLoads(random, n, 2);
    for (int c = 1; c <= 2; ++c)
        loads[static_cast<std::size_t>(lostRow - 1) * 2 + c] = 0;
    const std::vector<double> original = loads;
    ReduceLoadVectors(viewOf(single), singleFree, loads.data(), 2);
    BackSubstitute(viewOf(single), singleFree, loads.data(), 2);
    auto dense = reference.dense;
    dense[lostRow][lostRow] = 1;
    for (int c = 1; c <= 2; ++c) {
        std::vector<double> rhs(static_cast<std::size_t>(n) + 1);
        for (std::int32_t e = 1; e <= n; ++e)
            rhs[e] = -original[static_cast<std::size_t>(e - 1) * 2 + c];
        const std::vector<double> x = testing::SolveDense(dense, rhs);
        for (std::int32_t e = 1; e <= n; ++e)
            EXPECT_NEAR(loads[static_cast<std::size_t>(e - 1) * 2 + c], x[e], 1e-11 * (1 + std::fabs(x[e])))
                << "equation " << e;
    }
}

// Many shared factorisations one after the other, each ending with blocks that update nothing: threads
// that fell asleep waiting for work must still be woken when the last block is done, or the call never
// returns. Every one leaves the same factor.
TEST(BlockedFactorisationOnThreads, EveryCallReturnsWhenTheLastBlocksUpdateNothing)
{
    std::mt19937 random(31337);
    const RandomSkyline original = uncoupled({MakeRandomSkyline(random, 400, 300), MakeRandomSkyline(random, 64, 5),
                                              MakeRandomSkyline(random, 64, 5)});
    RandomSkyline single = original;
    std::vector<std::uint8_t> singleFree;
    FactorSkyline(viewOf(single), singleFree);
    WorkerPool pool(8);
    std::vector<double> terms;
    for (int call = 0; call < 100; ++call) {
        terms = original.terms;
        std::vector<std::uint8_t> sharedFree;
        FactorSkyline({original.n, original.diagonalAddress.data(), terms.data()}, sharedFree, {}, &pool);
        ASSERT_EQ(0, std::memcmp(terms.data(), single.terms.data(), single.terms.size() * sizeof(double)))
            << "call " << call;
    }
}

// The loadings shared out among threads for the back-substitution, in groups of every size: each
// loading comes out as the back-substitution on one thread leaves it, bit for bit, and solves the system.
TEST(BackSubstitution, LoadingsSharedAmongThreadsComeOutAsOnOneThread)
{
    std::mt19937 random(8086);
    const std::int32_t n = 2200;
    RandomSkyline s = MakeRandomSkyline(random, n, 700, {900});  // over a million stored terms: shared out
    ASSERT_GE(s.diagonalAddress[n + 1] - s.diagonalAddress[1], std::int64_t(1) << 20);
    std::vector<std::uint8_t> free;
    FactorSkyline(viewOf(s), free);
    for (const int loadCases : {2, 3, 4, 5, 7}) {
        std::vector<double> loads = randomLoads(random, n, loadCases);
        for (int c = 1; c <= loadCases; ++c)
            loads[static_cast<std::size_t>(900 - 1) * loadCases + c] = 0;
        const std::vector<double> original = loads;
        ReduceLoadVectors(viewOf(s), free, loads.data(), loadCases);
        std::vector<double> single = loads;
        BackSubstitute(viewOf(s), free, single.data(), loadCases);
        for (const int threads : {2, 3, 8}) {
            WorkerPool pool(threads);
            std::vector<double> shared = loads;
            BackSubstitute(viewOf(s), free, shared.data(), loadCases, {}, &pool);
            EXPECT_EQ(0, std::memcmp(shared.data(), single.data(), single.size() * sizeof(double)))
                << loadCases << " loadings on " << threads << " threads";
        }
        // And the last loading solves the system: K · x = -B row by row, away from the free equation.
        auto at = [&](std::int32_t e) { return single[static_cast<std::size_t>(e - 1) * loadCases + loadCases]; };
        EXPECT_EQ(at(900), 0.0);
        for (std::int32_t e = 1; e <= n; e += 97) {
            if (e == 900)
                continue;
            double product = 0;
            for (std::int32_t j = 1; j <= n; ++j)
                if (j != 900)
                    product += s.dense[e][j] * at(j);
            const double load = original[static_cast<std::size_t>(e - 1) * loadCases + loadCases];
            EXPECT_NEAR(product, -load, 1e-9 * (1 + std::fabs(load))) << "equation " << e;
        }
    }
}

TEST(BackSubstitution, KeepsTinyResults)
{
    // Diagonal system: K = diag(1, 1), B = (-1e-31, -1e-31): both results are 1e-31 (the gives of the
    // support springs of a load of 1e-11 t are of that size, and they are its reactions).
    std::vector<std::int64_t> address{0, 1, 2, 3};
    std::vector<double> terms{0, 1, 1};
    std::vector<double> loads{0, -1e-31, -1e-31};
    const SkylineView m{2, address.data(), terms.data()};
    std::vector<std::uint8_t> free;
    FactorSkyline(m, free);
    ReduceLoadVectors(m, free, loads.data(), 1);
    BackSubstitute(m, free, loads.data(), 1);
    EXPECT_DOUBLE_EQ(loads[1], 1e-31);
    EXPECT_DOUBLE_EQ(loads[2], 1e-31);
}

TEST(BackSubstitution, SingleEquationGivesMinusLoadOverStiffness)
{
    std::vector<std::int64_t> address{0, 1, 2};
    std::vector<double> terms{0, 4};
    std::vector<double> loads{0, 2, -8};
    const SkylineView m{1, address.data(), terms.data()};
    std::vector<std::uint8_t> free;
    FactorSkyline(m, free);
    ReduceLoadVectors(m, free, loads.data(), 2);
    BackSubstitute(m, free, loads.data(), 2);
    EXPECT_DOUBLE_EQ(loads[1], -0.5);
    EXPECT_DOUBLE_EQ(loads[2], 2.0);
}

}  // namespace
}  // namespace kiv3d
