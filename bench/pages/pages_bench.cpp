// The data-entry pages on a model of 20,000 joints and 50,000 members (the tables' limits): filling a sheet,
// paging one record, storing a member and a joint (the store purges the joints), and the joint purge alone.
// Before measuring, the purge's grid search is checked against testing every joint on every member.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "spaceframe/model/joint_hosts_and_supports.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/property_sheet.h"
#include "tests/spaceframe/model/joint_host_reference.h"

namespace {

using namespace kiv3d;

// A space grid of nx·ny·nz joints with members between neighbours, a few joints at mid-span of the beams
// along X and the columns (which then lie on those members), supports at the foot.
std::unique_ptr<ProgramState> makeModel(int nx, int ny, int nz, int memberLimit)
{
    auto s = std::make_unique<ProgramState>();
    s->MaterialTable[1].Name = "STEEL";
    const auto number = [&](int x, int y, int z) { return 1 + x + nx * (y + ny * z); };
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                JointRecord& j = s->JointTable[++s->JointCount];
                j.X = x * 6.25f;
                j.Y = y * 5.5f;
                j.Z = z * 3.35f;
            }
    const int steps[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                for (const auto& d : steps) {
                    if (x + d[0] >= nx || y + d[1] >= ny || z + d[2] >= nz || s->MemberCount >= memberLimit) continue;
                    MemberRecord& m = s->MemberTable[++s->MemberCount];
                    m.Name = "B" + std::to_string(s->MemberCount);
                    m.Section = "IPE300";
                    m.JointI = number(x, y, z);
                    m.JointJ = number(x + d[0], y + d[1], z + d[2]);
                    m.Area = 53.8f;
                    m.Ix = 8356;
                    m.Iy = 603.8f;
                    m.Ib = 20.1f;
                }
    return s;
}

// Every step-th joint moves to the middle of the beam along X one row further in Y (a beam of which it is
// no end), 0.05 m off its line, so that it lies on that beam.
void putJointsOnBeams(ProgramState& s, int nx, int step)
{
    for (int j = 1; j + nx + 1 <= s.JointCount; j += step) {
        if ((j - 1) % nx == nx - 1) continue;  // the row's last joint has no beam along X after it
        const JointRecord& a = s.JointTable[j + nx];
        const JointRecord& b = s.JointTable[j + nx + 1];
        if (a.Y != b.Y || a.Z != b.Z) continue;
        s.JointTable[j].X = (a.X + b.X) / 2;
        s.JointTable[j].Y = a.Y + 0.05f;
        s.JointTable[j].Z = a.Z;
    }
}

const ProgramState& largeModel()
{
    static const std::unique_ptr<ProgramState> model = [] {
        auto s = makeModel(50, 40, 10, 50000);
        // Every member's own joints are in use; move some grid joints onto the middle of a beam so that the
        // host search has something to find.
        putJointsOnBeams(*s, 50, 97);
        return s;
    }();
    return *model;
}

// The grid search gives exactly the hosts of the all-pairs rule (checked once, on a smaller grid).
void checkHostsAgainstEveryPair()
{
    auto s = makeModel(20, 12, 6, 5000);
    putJointsOnBeams(*s, 20, 7);
    AssignJointHostsByRule(*s);
    const auto expected = kiv3d::testing::HostsByEveryPair(*s);
    int hosted = 0;
    for (int j = 1; j <= s->JointCount; ++j) {
        if (s->JointTable[j].HostJointI != expected[static_cast<std::size_t>(j)].first ||
            s->JointTable[j].HostJointJ != expected[static_cast<std::size_t>(j)].second) {
            std::fprintf(stderr, "host search differs from the rule at joint %d\n", j);
            std::abort();
        }
        hosted += expected[static_cast<std::size_t>(j)].first != 0;
    }
    if (hosted == 0) {
        std::fprintf(stderr, "the host check found no hosted joint\n");
        std::abort();
    }
}

void BM_FillMemberSheet(benchmark::State& state)
{
    const ProgramState& s = largeModel();
    int record = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeMemberSheet(s, record));
        record = record % s.MemberCount + 1;
    }
}
BENCHMARK(BM_FillMemberSheet)->Unit(benchmark::kMicrosecond);

void BM_PageOneJointRecord(benchmark::State& state)
{
    const ProgramState& s = largeModel();
    int record = 1;
    for (auto _ : state) {
        record = PagedRecord(s, kJointKind, record, +1);
        if (record > s.JointCount) record = 1;
        benchmark::DoNotOptimize(MakeJointSheet(s, record, 1));
    }
}
BENCHMARK(BM_PageOneJointRecord)->Unit(benchmark::kMicrosecond);

void BM_StoreMemberSheet(benchmark::State& state)
{
    auto s = std::make_unique<ProgramState>(largeModel());
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 25000));
    std::vector<std::string> typed = shown;
    int angle = 0;
    for (auto _ : state) {
        typed[7] = std::to_string(angle++ % 360);
        benchmark::DoNotOptimize(StoreMemberSheet(*s, 25000, typed, shown, false));
    }
}
BENCHMARK(BM_StoreMemberSheet)->Unit(benchmark::kMicrosecond);

// A joint store runs the joint purge over the whole model.
void BM_StoreJointSheet(benchmark::State& state)
{
    auto s = std::make_unique<ProgramState>(largeModel());
    const std::vector<std::string> shown = RowTexts(MakeJointSheet(*s, 10000, 1));
    std::vector<std::string> typed = shown;
    int load = 1;
    for (auto _ : state) {
        typed[6] = std::to_string(-(load++ % 50) - 1);
        benchmark::DoNotOptimize(StoreJointSheet(*s, 10000, 1, typed, shown));
    }
}
BENCHMARK(BM_StoreJointSheet)->Unit(benchmark::kMillisecond);

void BM_JointPurgeAfterStore(benchmark::State& state)
{
    checkHostsAgainstEveryPair();
    auto s = std::make_unique<ProgramState>(largeModel());
    for (auto _ : state) PurgeJointsAfterStore(*s);
}
BENCHMARK(BM_JointPurgeAfterStore)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_JointHostsByRule(benchmark::State& state)
{
    auto s = std::make_unique<kiv3d::ProgramState>(largeModel());
    for (auto _ : state) kiv3d::AssignJointHostsByRule(*s);
}
BENCHMARK(BM_JointHostsByRule)->Unit(benchmark::kMillisecond);
}  // namespace
