// Generating the largest frame grid the tables hold (20,000 joints, 50,000 members): target under 0.5 s.

#include "spaceframe/model/generate_structure.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/model/start_up.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace kiv3d;

// The grid with the most members whose joints and members both fit the tables.
FrameGridParameters LargestGrid()
{
    FrameGridParameters best;
    long long bestMembers = 0;
    for (long long nx = 1; 2 * (nx + 1) <= ProgramState::JointBound; ++nx)
        for (long long ny = 1; ny <= nx && (nx + 1) * (ny + 1) * 2 <= ProgramState::JointBound; ++ny) {
            const long long perLevel = (nx + 1) * (ny + 1);
            const long long perStorey = (ny + 1) * nx + (nx + 1) * ny + perLevel;
            const long long nz = std::min(ProgramState::JointBound / perLevel - 1, ProgramState::MemberBound / perStorey);
            if (nz >= 1 && nz * perStorey > bestMembers) {
                bestMembers = nz * perStorey;
                best.CountX = static_cast<double>(nx);
                best.CountY = static_cast<double>(ny);
                best.StoreyCount = static_cast<double>(nz);
            }
        }
    return best;
}

void GenerateLargestFrameGrid(benchmark::State& state)
{
    auto s = std::make_unique<ProgramState>();
    if (!RunStartUp(*s, KIV_DATA_DIR)) {
        state.SkipWithError("the program folder could not be read");
        return;
    }
    const FrameGridParameters grid = LargestGrid();
    for (auto _ : state) {
        const GenerationResult result = GenerateFrameGrid(*s, grid);
        if (!result.Generated) {
            state.SkipWithError("the grid was refused");
            return;
        }
        benchmark::DoNotOptimize(s->MemberCount);
    }
    state.counters["nx"] = grid.CountX;
    state.counters["ny"] = grid.CountY;
    state.counters["nz"] = grid.StoreyCount;
    state.counters["joints"] = s->JointCount;
    state.counters["members"] = s->MemberCount;
}
BENCHMARK(GenerateLargestFrameGrid)->Unit(benchmark::kMillisecond);

}  // namespace
