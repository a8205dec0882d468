// The member-load editor's logic on a model whose member-load table is full (20,000 loads: 5,000 members
// with one load in each of four cases): opening the editor on a member (buffer, grid texts and the copy
// list of the other 4,999 members' loads of the case), changing the case (store of the case left, load of
// the next) and the OK's store. Target: each under 20 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/member_loads_editor_logic.h"

namespace {

using namespace kiv3d;

constexpr int kMembers = 5000, kCases = 4;
constexpr std::int32_t kEdited = kMembers / 2;

std::unique_ptr<ProgramState> makeModel()
{
    auto s = std::make_unique<ProgramState>();
    s->MemberCount = kMembers;
    s->LoadCaseCount = kCases;
    for (int m = 1; m <= kMembers; ++m) s->MemberTable[static_cast<std::size_t>(m)].Name = "B" + std::to_string(m);
    for (int c = 1; c <= kCases; ++c)
        for (int m = 1; m <= kMembers; ++m) {
            MemberLoadRecord& load = s->MemberLoadTable[static_cast<std::size_t>(++s->MemberLoadCount)];
            load.Member = m;
            load.LoadCase = static_cast<std::uint8_t>(c);
            load.Direction = 2;
            load.LoadType = 1;
            load.Q1 = load.Q2 = 1.25f * static_cast<float>(c);
            load.A2 = 1000;
        }
    if (s->MemberLoadCount != ProgramState::MemberLoadBound) std::abort();
    return s;
}

void BM_OpenEditorOnAMember(benchmark::State& state)
{
    auto s = makeModel();
    MemberLoadsEditorLogic logic(*s);
    for (auto _ : state) {
        logic.Open({kEdited});
        benchmark::DoNotOptimize(logic.CopyList().size());
    }
    if (logic.CopyList().size() != kMembers - 1) state.SkipWithError("copy list incomplete");
}
BENCHMARK(BM_OpenEditorOnAMember)->Unit(benchmark::kMillisecond);

void BM_ChangeCase(benchmark::State& state)
{
    auto s = makeModel();
    MemberLoadsEditorLogic logic(*s);
    logic.Open({kEdited});
    int next = 2;
    for (auto _ : state) {
        if (!logic.ChangeCase(next)) state.SkipWithError("case change refused");
        next = next % kCases + 1;
    }
    if (s->MemberLoadCount != ProgramState::MemberLoadBound) state.SkipWithError("loads lost");
}
BENCHMARK(BM_ChangeCase)->Unit(benchmark::kMillisecond);

void BM_StoreOnOk(benchmark::State& state)
{
    auto s = makeModel();
    MemberLoadsEditorLogic logic(*s);
    logic.Open({kEdited});
    int typed = 0;
    for (auto _ : state) {
        // A changed value each time, so the store writes the line.
        logic.SetText(MemberLoadsEditorLogic::Box(3, 1), std::to_string(++typed % 7 + 1));
        if (!logic.Ok()) state.SkipWithError("store refused");
    }
    if (s->MemberLoadCount != ProgramState::MemberLoadBound) state.SkipWithError("loads lost");
}
BENCHMARK(BM_StoreOnOk)->Unit(benchmark::kMillisecond);

}  // namespace
