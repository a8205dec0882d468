// The analysis run on generated building frames of about 1,000, 5,000 and 20,000 joints (nx × ny joints a
// level, fixed at the ground, 4 load cases), timing each step of the run and the peak memory. The
// 20,086-joint frame (11 × 11 joints, 165 storeys) goes beyond the program's table bounds, so its tables
// are widened for the benchmark. A separate check compares the blocked factorisation with the plain
// row-by-row elimination on the 1,000-joint frame, and the fast renumbering with the literal one on all three.
//
// The run uses as many threads as the processors the benchmark may run on (`taskset -c 0,1` gives two);
// KIV3D_ANALYSIS_THREADS=n limits them. The "threads" counter shows the count used. The first run of a
// process takes its memory fresh from the system, which pays for the first touch of every page; the
// repeated run shows the same frame analysed again in the same process, as an engineer re-running a model
// does.

#include "helpers/literal_profile_order.h"
#include "helpers/model_builder.h"
#include "timed_analysis_runs.h"

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/threads/analysis_threads.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/solution/renumber_for_profile.h"
#include "spaceframe/analysis/elements/write_element_matrices.h"
#include "spaceframe/analysis/results/write_member_forces.h"
#include "spaceframe/analysis/solution/assemble_system.h"
#include "spaceframe/analysis/solution/lay_out_skyline.h"
#include "spaceframe/analysis/solution/profile_order.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/analysis/solution/skyline_factor.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

using namespace kiv3d;

std::string benchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / "kiv3d_analysis_bench";
    std::filesystem::create_directories(folder);
    return (folder / "FRAME").string();
}

double peakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The processor time of the whole process so far, all threads.
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

void AnalyseBuildingFrame(benchmark::State& state)
{
    const int nx = static_cast<int>(state.range(0));
    const int nz = static_cast<int>(state.range(1));
    auto s = std::make_unique<ProgramState>();
    s->ModelPath = benchFolder();
    const std::int32_t joints = testing::BuildBuildingFrame(*s, nx, nx, nz);
    AnalysisState a;
    analysisbench::RunAnalysisTimingSteps(state, *s, a);
    state.counters["joints"] = joints;
    state.counters["elements"] = s->AnalysisElementCount;
    state.counters["peak MB"] = peakMemoryMegabytes();
    state.counters["threads"] = a.Workers().Threads();
}

// 10 × 10 × 10 levels = 1,000 joints; 10 × 10 × 50 = 5,000; 11 × 11 × 166 = 20,086.
BENCHMARK(AnalyseBuildingFrame)->Args({10, 9})->Args({10, 49})->Args({11, 165})->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A grid of continuous beams, each member loaded by point loads a hair from its joints (0.05 mm and 0.09 mm
// from each end, standing on those joints, and 0.5 mm off, on its span) and one at its middle, in two load
// cases: `beams` lines of 40 members each of 2 m, fixed at their ends and pinned at every joint between,
// `beams` × 40 × 5 point loads. The run places each load and the check of each structure as a whole allows
// for the loads stood on joints.
void AnalysePointLoadsNearJoints(benchmark::State& state)
{
    const int beams = static_cast<int>(state.range(0));
    constexpr int members = 40;
    auto s = std::make_unique<ProgramState>();
    s->ModelPath = benchFolder();
    testing::ModelBuilder m(*s, s->ModelPath);
    testing::EnsureTableRoom(*s, beams * (members + 1), beams * members);
    int loads = 0;
    for (int b = 0; b < beams; ++b) {
        std::int32_t previous = m.Joint(0, float(3 * b), 0, 1);
        for (int k = 1; k <= members; ++k) {
            const std::int32_t next = m.Joint(float(2 * k), float(3 * b), 0, k == members ? 1 : 3);
            const std::int32_t member = m.Member(previous, next, testing::Section{53.8f, 8356, 604, 15.6f});
            for (const float at : {0.00005f, 0.00009f, 0.0005f, 1.0f, 1.99991f}) {
                m.MemberLoad(member, 1 + loads % 2, 2, 1, 1.5f, 0, at, 0);
                ++loads;
            }
            previous = next;
        }
    }
    AnalysisState a;
    analysisbench::RunAnalysisTimingSteps(state, *s, a);
    state.counters["point loads"] = loads;
    state.counters["ran"] = s->ResultsMode == 1 ? 1 : 0;
}

BENCHMARK(AnalysePointLoadsNearJoints)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 20,086-joint frame analysed three times in one process: the average of the three runs.
void AnalyseBuildingFrameRepeated(benchmark::State& state) { AnalyseBuildingFrame(state); }
BENCHMARK(AnalyseBuildingFrameRepeated)->Args({11, 165})->Unit(benchmark::kMillisecond)->Iterations(3);

// The backward error of the solution x of K · x = -B, the worst of the loadings: the largest |K·x + B|
// relative to the largest Σ|K||x| + |B| of an equation, the size of what rounding could leave.
double backwardError(const std::vector<double>& terms, const std::vector<std::int64_t>& diagonalAddress,
                     std::int32_t n, const std::vector<double>& loads, const std::vector<double>& x, int lc)
{
    double worst = 0;
    std::vector<double> product(static_cast<std::size_t>(n) + 1), size(static_cast<std::size_t>(n) + 1);
    for (int c = 1; c <= lc; ++c) {
        auto X = [&](std::int64_t e) { return x[static_cast<std::size_t>(e - 1) * lc + c]; };
        std::fill(product.begin(), product.end(), 0.0);
        std::fill(size.begin(), size.end(), 0.0);
        for (std::int32_t e = 1; e <= n; ++e) {
            const std::int64_t end = std::min<std::int64_t>(e + diagonalAddress[e + 1] - diagonalAddress[e] - 1, n);
            for (std::int64_t j = e; j <= end; ++j) {
                const double k = terms[static_cast<std::size_t>(diagonalAddress[e] + (j - e))];
                product[e] += k * X(j);
                size[e] += std::fabs(k * X(j));
                if (j != e) {
                    product[j] += k * X(e);
                    size[j] += std::fabs(k * X(e));
                }
            }
        }
        double residual = 0, scale = 0;
        for (std::int32_t e = 1; e <= n; ++e) {
            const double b = loads[static_cast<std::size_t>(e - 1) * lc + c];
            residual = std::max(residual, std::fabs(product[e] + b));
            scale = std::max(scale, size[e] + std::fabs(b));
        }
        if (scale > 0)
            worst = std::max(worst, residual / scale);
    }
    return worst;
}

// The assembled system of a frame solved twice: by the blocked factorisation and by the plain row-by-row
// elimination; the counters give both times, the largest difference of the displacements relative to
// the largest displacement of the same loading, and each solution's backward error.
void CompareWithPlainElimination(benchmark::State& state)
{
    const int nx = static_cast<int>(state.range(0));
    const int nz = static_cast<int>(state.range(1));
    auto s = std::make_unique<ProgramState>();
    s->ModelPath = benchFolder();
    testing::BuildBuildingFrame(*s, nx, nx, nz);
    AnalysisState a;
    AnalysisReport report;
    BuildAnalysisElements(*s, a, report);
    CountEngagedDirections(*s);
    RenumberForProfile(*s, a);
    LayOutSkyline(*s, a, report);
    a.Files.Open(StiffnessFileNumber, s->ModelPath + ".STF", ElementMatrixRecordLength);
    WriteElementMatrices(*s, a);
    AssembleSystem(*s, a);
    const std::vector<double> matrix(a.SkylineMatrix.begin(), a.SkylineMatrix.end());
    const std::vector<double> loads = a.LoadVectors;
    double blockedSeconds = 0, plainSeconds = 0, largestDifference = 0, blockedError = 0, plainError = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::copy(matrix.begin(), matrix.end(), a.SkylineMatrix.begin());
        a.LoadVectors = loads;
        SkylineView view{a.EquationCount, a.DiagonalAddress.data(), a.SkylineMatrix.data()};
        std::vector<std::uint8_t> lost;
        FactorSkyline(view, lost, {}, &a.Workers(), SkylineLoads{a.LoadVectors.data(), s->LoadCaseCount});
        BackSubstitute(view, lost, a.LoadVectors.data(), s->LoadCaseCount, {}, &a.Workers());
        blockedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::vector<double> blocked = a.LoadVectors;

        start = std::chrono::steady_clock::now();
        std::copy(matrix.begin(), matrix.end(), a.SkylineMatrix.begin());
        a.LoadVectors = loads;
        SolveSkylineByPlainElimination(view, a.LoadVectors.data(), s->LoadCaseCount);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const int lc = s->LoadCaseCount;
        blockedError = backwardError(matrix, a.DiagonalAddress, a.EquationCount, loads, blocked, lc);
        plainError = backwardError(matrix, a.DiagonalAddress, a.EquationCount, loads, a.LoadVectors, lc);
        for (int c = 1; c <= lc; ++c) {
            double largest = 0, difference = 0;
            for (std::int32_t e = 1; e <= a.EquationCount; ++e) {
                const std::size_t k = static_cast<std::size_t>(e - 1) * lc + c;
                largest = std::max(largest, std::fabs(a.LoadVectors[k]));
                difference = std::max(difference, std::fabs(a.LoadVectors[k] - blocked[k]));
            }
            if (largest > 0)
                largestDifference = std::max(largestDifference, difference / largest);
        }
    }
    a.Files.CloseAll();
    state.counters["equations"] = a.EquationCount;
    state.counters["profile terms"] = double(a.SkylineSize - 1);
    state.counters["blocked s"] = benchmark::Counter(blockedSeconds, benchmark::Counter::kAvgIterations);
    state.counters["plain s"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
    state.counters["largest relative difference"] = largestDifference;
    state.counters["blocked backward error"] = blockedError;
    state.counters["plain backward error"] = plainError;
    state.counters["threads"] = a.Workers().Threads();
}

BENCHMARK(CompareWithPlainElimination)->Args({10, 9})->Unit(benchmark::kMillisecond)->Iterations(1);

// The factorisation alone, on the assembled profile of an 11 × 11-joint building frame of 40 storeys (the
// same profile width as the 165-storey frame, a quarter of its length), with 1, 2, 4 and 8 threads (never
// more than the processors the benchmark may run on). "GFLOP/s" counts two operations per multiply-add of
// the elimination; "rows" is the number of equations. "processor s" is the processor time of all threads
// together: when other programs keep the processors busy, the threads get less than one each, and
// "GFLOP per processor s" then still shows how little of the time they had was lost to waiting.
// "substitution s" is the reduction and back-substitution of the frame's 4 loadings, untimed otherwise.
struct AssembledFrame {
    std::unique_ptr<ProgramState> s;
    AnalysisState a;
    std::vector<double> matrix;
    std::vector<double> loads;
    double multiplyAdds = 0;
};

AssembledFrame& assembledFrame()
{
    static AssembledFrame frame = [] {
        AssembledFrame f;
        f.s = std::make_unique<ProgramState>();
        f.s->ModelPath = benchFolder();
        testing::BuildBuildingFrame(*f.s, 11, 11, 40);
        AnalysisReport report;
        BuildAnalysisElements(*f.s, f.a, report);
        CountEngagedDirections(*f.s);
        RenumberForProfile(*f.s, f.a);
        LayOutSkyline(*f.s, f.a, report);
        f.a.Files.Open(StiffnessFileNumber, f.s->ModelPath + ".STF", ElementMatrixRecordLength);
        WriteElementMatrices(*f.s, f.a);
        AssembleSystem(*f.s, f.a);
        f.a.Files.CloseAll();
        f.matrix.assign(f.a.SkylineMatrix.begin(), f.a.SkylineMatrix.end());
        f.loads = f.a.LoadVectors;
        // Pivot p reduces the rows p + 1 .. end(p), each from its diagonal to end(p).
        const SkylineView view{f.a.EquationCount, f.a.DiagonalAddress.data(), f.a.SkylineMatrix.data()};
        for (std::int32_t p = 1; p <= f.a.EquationCount; ++p) {
            const double reach = double(std::min<std::int64_t>(view.RowEnd(p), f.a.EquationCount) - p);
            f.multiplyAdds += reach * (reach + 1) / 2;
        }
        return f;
    }();
    return frame;
}

void FactorAssembledFrame(benchmark::State& state)
{
    AssembledFrame& f = assembledFrame();
    const int threads = static_cast<int>(state.range(0));
    if (threads > AvailableProcessors()) {
        state.SkipWithError("more threads than processors");
        return;
    }
    WorkerPool pool(threads);
    const SkylineView view{f.a.EquationCount, f.a.DiagonalAddress.data(), f.a.SkylineMatrix.data()};
    std::vector<std::uint8_t> lost;
    double seconds = 0, processorSeconds = 0, substitutionSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(f.matrix.begin(), f.matrix.end(), f.a.SkylineMatrix.begin());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processSeconds();
        FactorSkyline(view, lost, {}, &pool);
        processorSeconds += processSeconds() - processorStart;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Then the substitutions of the frame's loadings (on the calling thread).
        state.PauseTiming();
        f.a.LoadVectors = f.loads;
        const auto substitutionStart = std::chrono::steady_clock::now();
        ReduceLoadVectors(view, lost, f.a.LoadVectors.data(), f.s->LoadCaseCount);
        BackSubstitute(view, lost, f.a.LoadVectors.data(), f.s->LoadCaseCount);
        substitutionSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - substitutionStart).count();
        state.ResumeTiming();
    }
    state.counters["substitution s"] = substitutionSeconds / double(state.iterations());
    state.counters["rows"] = f.a.EquationCount;
    state.counters["threads"] = threads;
    state.counters["GFLOP/s"] = 2 * f.multiplyAdds * double(state.iterations()) / seconds / 1e9;
    // The processor time all threads took together: on a machine busy with other programs the threads
    // may get less than a processor each, and this shows how much of the time they had went into the work.
    state.counters["processor s"] = processorSeconds / double(state.iterations());
    state.counters["GFLOP per processor s"] = 2 * f.multiplyAdds * double(state.iterations()) / processorSeconds / 1e9;
    state.counters["GFLOP/s per thread"] = 2 * f.multiplyAdds * double(state.iterations()) / seconds / 1e9 / threads;
}

BENCHMARK(FactorAssembledFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5)
    ->UseRealTime();

// The element steps alone on the 20,086-joint frame, with 1 thread and with all, each step repeated on
// memory already in use (the first touch of fresh pages, which varies from run to run on a virtual
// machine, stays out): the element matrices with their ".STF" records written, the assembly into the
// profile, and the member forces with their ".KIV" records and list lines (worked out from the assembled
// load vectors, which stand in for the displacements: the same arithmetic).
struct PreparedFrame {
    std::unique_ptr<ProgramState> s;
    AnalysisState a;
    // The work files go when the benchmark program ends.
    ~PreparedFrame()
    {
        a.Files.CloseAll();
        if (s) {
            std::error_code error;
            std::filesystem::remove(s->ModelPath + ".STF", error);
            std::filesystem::remove(s->ModelPath + ".KIV", error);
        }
    }
};

PreparedFrame& preparedFrame()
{
    static PreparedFrame f;
    if (!f.s) {
        f.s = std::make_unique<ProgramState>();
        f.s->ModelPath = benchFolder() + "_STEPS";
        testing::BuildBuildingFrame(*f.s, 11, 11, 165);
        AnalysisReport report;
        BuildAnalysisElements(*f.s, f.a, report);
        CountEngagedDirections(*f.s);
        RenumberForProfile(*f.s, f.a);
        LayOutSkyline(*f.s, f.a, report);
        f.a.Files.Open(StiffnessFileNumber, f.s->ModelPath + ".STF", ElementMatrixRecordLength);
        f.a.Files.Open(MemberForceFileNumber, f.s->ModelPath + ".KIV", MemberForceRecordLength);
        WriteElementMatrices(*f.s, f.a);
        AssembleSystem(*f.s, f.a);
    }
    return f;
}

void ElementSteps(benchmark::State& state)
{
    PreparedFrame& f = preparedFrame();
    const int threads = static_cast<int>(state.range(1));
    if (threads > AvailableProcessors()) {
        state.SkipWithError("more threads than processors");
        return;
    }
    f.a.ThreadLimit = threads;
    const int step = static_cast<int>(state.range(0));
    AnalysisReport report;
    for (auto _ : state) {
        if (step == 1) {
            state.PauseTiming();
            std::fill(f.a.SkylineMatrix.begin(), f.a.SkylineMatrix.end(), 0.0);
            std::fill(f.a.LoadVectors.begin(), f.a.LoadVectors.end(), 0.0);
            state.ResumeTiming();
        }
        const bool done = step == 0   ? WriteElementMatrices(*f.s, f.a)
                          : step == 1 ? AssembleSystem(*f.s, f.a)
                                      : WriteMemberForces(*f.s, f.a, report);
        if (!done) {
            state.SkipWithError("the step failed");
            break;
        }
    }
    state.SetLabel(step == 0 ? "element matrices" : step == 1 ? "assembly" : "member forces");
    state.counters["threads"] = f.a.Workers().Threads();
    f.a.ThreadLimit = 0;
}

BENCHMARK(ElementSteps)->ArgsProduct({{0, 1, 2}, {1, 2, 8}})->Unit(benchmark::kMillisecond)->Iterations(5)
    ->UseRealTime();

// The joint renumbering of a frame: the fast version, and the literal transcription of the rule (one pass
// over all rows per move) for comparison; "same order" is 1 when both give the same order.
void RenumberBuildingFrame(benchmark::State& state)
{
    const int nx = static_cast<int>(state.range(0));
    const int nz = static_cast<int>(state.range(1));
    auto s = std::make_unique<ProgramState>();
    s->ModelPath = benchFolder();
    testing::BuildBuildingFrame(*s, nx, nx, nz);
    AnalysisState a;
    AnalysisReport report;
    BuildAnalysisElements(*s, a, report);
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    for (std::int32_t e = 1; e <= s->AnalysisElementCount; ++e)
        ends.emplace_back(s->AnalysisElementTable[e].JointI, s->AnalysisElementTable[e].JointJ);
    std::vector<std::int32_t> order;
    double fastSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        order = ProfileOrder(s->JointCount, ends);
        fastSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::int32_t> literal = testing::LiteralProfileOrder(s->JointCount, ends);
    state.counters["literal s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fast s"] = benchmark::Counter(fastSeconds, benchmark::Counter::kAvgIterations);
    state.counters["same order"] = literal == order ? 1 : 0;
    state.counters["joints"] = s->JointCount;
}

BENCHMARK(RenumberBuildingFrame)->Args({10, 9})->Args({10, 49})->Args({11, 165})->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
