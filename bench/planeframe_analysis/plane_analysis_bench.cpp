// End-to-end analysis runs (elements, renumbering, skyline, assembly, solution of four loadings,
// end forces and span moments) on generated building frames:
//   - 8 bays × 73 storeys: 666 joints, 1998 equations, the most the fixed stores of the earlier
//     analysis held;
//   - 19 bays × 50 storeys: 1020 joints and 1950 members, at the member table's limit;
//   - the same with a foundation beam on the ground floor split by the column feet.
// Joints are numbered up the columns, the long way, so that the renumbering has work to do.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_new_model.h"

namespace {

using kiv1::PlaneProgramState;

std::unique_ptr<PlaneProgramState> BuildingFrame(int bays, int storeys, bool foundationBeam)
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    const double bay = 6, storey = 3.2;
    auto joint = [&](double x, double y, int support) {
        const int j = ++s->JointCount;
        s->PlaneJointTable[j].X = static_cast<float>(x);
        s->PlaneJointTable[j].Y = static_cast<float>(y);
        s->PlaneJointTable[j].Support = static_cast<std::int16_t>(support);
        s->PlaneJointTable[j].SupportChanged = 1;
        return j;
    };
    auto member = [&](int i, int j, float area, float ix, float winkler = 0) {
        kiv1::PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
        m.JointI = static_cast<std::int16_t>(i);
        m.JointJ = static_cast<std::int16_t>(j);
        m.Area = area;
        m.Ix = ix;
        m.WinklerWidth = winkler;
        return s->MemberCount;
    };
    // Load types: beams' dead load, snow over the projection with two point loads.
    kiv1::PlaneLoadTypeRecord& dead = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
    dead.Q = 2.5f;
    kiv1::PlaneLoadTypeRecord& snow = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
    snow.LoadType = 1;
    snow.Q = 0.8f;
    snow.P[1] = 3;
    snow.A[1] = 2;
    snow.P[2] = 3;
    snow.A[2] = 4;

    std::vector<std::vector<int>> at(static_cast<std::size_t>(bays) + 1, std::vector<int>(static_cast<std::size_t>(storeys) + 1));
    for (int c = 0; c <= bays; ++c)
        for (int f = 0; f <= storeys; ++f) at[c][f] = joint(c * bay, f * storey, f == 0 && !foundationBeam ? 1 : 0);
    if (foundationBeam) {
        // A foundation beam under the column feet, held at its ends.
        const int left = joint(-1, 0, 2), right = joint(bays * bay + 1, 0, 2);
        member(left, right, 2500, 520833, 1.5f);
    }
    for (int c = 0; c <= bays; ++c)
        for (int f = 0; f < storeys; ++f) member(at[c][f], at[c][f + 1], 900, 67500);
    for (int f = 1; f <= storeys; ++f)
        for (int c = 0; c < bays; ++c) {
            const int m = member(at[c][f], at[c + 1][f], 600, 45000);
            s->PlaneMemberTable[m].LoadType[1] = 1;
            s->PlaneMemberTable[m].LoadType[2] = 2;
        }
    for (int f = 1; f <= storeys; ++f) {
        s->PlaneJointLoadTable[at[0][f]].Px[3] = 1.5f;
        s->PlaneJointLoadTable[at[bays][f]].Px[4] = -1.5f;
    }
    s->CombinationFactors[1][1] = 1.4;
    s->CombinationFactors[1][2] = 1.6;
    return s;
}

void RunAnalysis(benchmark::State& state, int bays, int storeys, bool foundationBeam)
{
    auto s = BuildingFrame(bays, storeys, foundationBeam);
    for (auto _ : state) {
        const kiv1::PlaneOutcome outcome = kiv1::PlaneRunAnalysis(*s);
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(s->PlaneAnalysisElementTable[1].MomentI[1]);
    }
    state.counters["joints"] = s->JointCount;
    state.counters["elements"] = s->AnalysisElementCount;
    state.counters["equations"] = s->EquationCount;
    state.counters["profile"] = static_cast<double>(s->DiagonalAddress.empty() ? 0 : s->DiagonalAddress[static_cast<std::size_t>(s->EquationCount)]);
}

// A foundation beam of 1999 elements (split by 1998 joints), under a uniform load and point loads
// in all four loadings: the span moments of foundation beams are found numerically.
std::unique_ptr<PlaneProgramState> LongFoundationBeam()
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    const int pieces = 1999;
    const double length = 0.5 * pieces;
    for (int j = 0; j <= pieces; ++j) {
        kiv1::PlaneJointRecord& r = s->PlaneJointTable[++s->JointCount];
        r.X = static_cast<float>(j == 0 ? 0 : (j == 1 ? length : 0.5 * (j - 1)));
        r.Support = static_cast<std::int16_t>(j == 0 ? 2 : 0);
        r.SupportChanged = 1;
    }
    kiv1::PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
    m.JointI = 1;
    m.JointJ = 2;
    m.Area = 2500;
    m.Ix = 520833;
    m.WinklerWidth = 1.5f;
    kiv1::PlaneLoadTypeRecord& t = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
    t.Q = 3;
    for (int k = 1; k <= 4; ++k) m.LoadType[k] = 1;
    for (int j = 3; j <= s->JointCount; j += 10) s->PlaneJointLoadTable[j].Py[1] = 20;
    return s;
}

void BM_LongFoundationBeam(benchmark::State& state)
{
    auto s = LongFoundationBeam();
    for (auto _ : state) {
        const kiv1::PlaneOutcome outcome = kiv1::PlaneRunAnalysis(*s);
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    state.counters["elements"] = s->AnalysisElementCount;
}
BENCHMARK(BM_LongFoundationBeam)->Unit(benchmark::kMillisecond);

// Free motions: a foundation beam of 400 members without supports on a 17° slope, its joints typed to
// 1 mm (so the run lays them on their line), with a column across it at every tenth joint loaded down
// its axis; and a pin-jointed truss of 150 panels, every joint a body of its own for the free-motion
// search.
std::unique_ptr<PlaneProgramState> SlidingFoundationBeam()
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    s->SubgradeModulus = 1000;
    const int pieces = 400;
    const double c = 0.9553, sn = 0.2955, step = 0.5;
    auto joint = [&](double x, double y) {
        kiv1::PlaneJointRecord& r = s->PlaneJointTable[++s->JointCount];
        r.X = static_cast<float>(std::round(x * 1000) / 1000);
        r.Y = static_cast<float>(std::round(y * 1000) / 1000);
        r.SupportChanged = 1;
        return s->JointCount;
    };
    auto member = [&](int i, int j, float ix, float winkler) {
        kiv1::PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
        m.JointI = static_cast<std::int16_t>(i);
        m.JointJ = static_cast<std::int16_t>(j);
        m.Area = 900;
        m.Ix = ix;
        m.WinklerWidth = winkler;
    };
    for (int j = 0; j <= pieces; ++j) joint(j * step * c, j * step * sn);
    for (int j = 1; j <= pieces; ++j) member(j, j + 1, 520833, 1.5f);
    for (int j = 6; j <= pieces; j += 10) {
        const kiv1::PlaneJointRecord foot = s->PlaneJointTable[j];
        const int top = joint(foot.X - 3 * sn, foot.Y + 3 * c);
        member(j, top, 67500, 0);
        s->PlaneJointLoadTable[top].Px[1] = static_cast<float>(10 * sn);
        s->PlaneJointLoadTable[top].Py[1] = static_cast<float>(10 * c);
    }
    return s;
}

std::unique_ptr<PlaneProgramState> PinJointedTruss()
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    const int panels = 150;
    auto joint = [&](double x, double y, int support) {
        kiv1::PlaneJointRecord& r = s->PlaneJointTable[++s->JointCount];
        r.X = static_cast<float>(x);
        r.Y = static_cast<float>(y);
        r.Support = static_cast<std::int16_t>(support);
        r.SupportChanged = 1;
        return s->JointCount;
    };
    auto bar = [&](int i, int j) {
        kiv1::PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
        m.JointI = static_cast<std::int16_t>(i);
        m.JointJ = static_cast<std::int16_t>(j);
        m.Area = 20;
        m.Ix = 0;
    };
    std::vector<int> low, high;
    for (int p = 0; p <= panels; ++p) {
        low.push_back(joint(2.0 * p, 0, p == 0 ? 2 : (p == panels ? 3 : 0)));
        high.push_back(joint(2.0 * p, 2.5, 0));
    }
    for (int p = 0; p < panels; ++p) {
        bar(low[p], low[p + 1]);
        bar(high[p], high[p + 1]);
        bar(low[p], high[p]);
        bar(p < panels / 2 ? low[p + 1] : low[p], p < panels / 2 ? high[p] : high[p + 1]);
        s->PlaneJointLoadTable[high[p]].Py[1] = 2;
    }
    bar(low[panels], high[panels]);
    return s;
}

void RunModel(benchmark::State& state, PlaneProgramState& s)
{
    for (auto _ : state) {
        const kiv1::PlaneOutcome outcome = kiv1::PlaneRunAnalysis(s);
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    state.counters["joints"] = s.JointCount;
    state.counters["elements"] = s.AnalysisElementCount;
}

void BM_SlidingFoundationBeam(benchmark::State& state) { RunModel(state, *SlidingFoundationBeam()); }
void BM_PinJointedTruss(benchmark::State& state) { RunModel(state, *PinJointedTruss()); }
BENCHMARK(BM_SlidingFoundationBeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinJointedTruss)->Unit(benchmark::kMillisecond);

void BM_EarlierStoreLimits(benchmark::State& state) { RunAnalysis(state, 8, 73, false); }
void BM_MemberTableLimit(benchmark::State& state) { RunAnalysis(state, 19, 50, false); }
void BM_MemberTableLimitOnFoundationBeam(benchmark::State& state) { RunAnalysis(state, 19, 50, true); }

BENCHMARK(BM_EarlierStoreLimits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberTableLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberTableLimitOnFoundationBeam)->Unit(benchmark::kMillisecond);

}  // namespace
