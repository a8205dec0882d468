// The analysis run on many separate continuous beams, each on a pin at its first joint and rollers (holding
// Z only) at the others: every beam is free to spin about its own line and to turn in plan about its pin,
// two free motions a beam, which the run finds, judges and keeps out of the solution. Beside it the same
// beams with their first joint fixed, which leaves no free motion: the difference is what the free motions
// cost. 200 beams of 25 members make 5,200 joints and 400 free motions; 400 beams 10,400 joints. The beams
// bent into an L in plan at their middle joint have one free motion each, a turn in plan about the pin,
// which moves each as one rigid body. Then pin-jointed trusses of thousands of joints, a few hundred parts
// of mixed kinds, and the free-motion step alone on one thread and on several (below).

#include "helpers/model_builder.h"
#include "timed_analysis_runs.h"

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/threads/analysis_threads.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/run_analysis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using namespace kiv3d;

std::string benchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / "kiv3d_free_motions_bench";
    std::filesystem::create_directories(folder);
    return (folder / "BEAMS").string();
}

// `beams` beams of `spans` members of 1 m along X, 3 m apart in Y (or `bent` into an L: along X to the
// middle joint, then along Y), 2.5 t/m down on every member; the first joint of each beam pinned (free
// motions) or fixed (none), the others on rollers.
void buildBeams(ProgramState& s, int beams, int spans, bool bent, bool pinned)
{
    const std::int32_t joints = beams * (spans + 1);
    const std::int32_t members = beams * spans;
    testing::EnsureTableRoom(s, joints, members);
    if (static_cast<std::int32_t>(s.MemberLoadTable.size()) <= members)
        s.MemberLoadTable.resize(static_cast<std::size_t>(members) + 1);
    testing::ModelBuilder model(s, benchFolder());
    const testing::Section ipe300{53.8f, 8356, 604, 20};
    for (int b = 0; b < beams; ++b) {
        const std::int32_t first = model.Joint(0, 3.0f * float(b), 0, pinned ? 2 : 1);
        const int corner = bent ? spans / 2 : spans;
        for (int i = 1; i <= spans; ++i)
            model.Joint(float(std::min(i, corner)), 3.0f * float(b) + float(i - std::min(i, corner)), 0, 3);
        for (int i = 0; i < spans; ++i) {
            const std::int32_t m = model.Member(first + i, first + i + 1, ipe300);
            model.MemberLoad(m, 1, 2, 1, 2.5f, 2.5f, 0, 1000);
        }
    }
}

void AnalyseSeparateBeams(benchmark::State& state)
{
    const int beams = static_cast<int>(state.range(0));
    const bool bent = state.range(1) != 0;
    const bool pinned = state.range(2) != 0;
    auto s = std::make_unique<ProgramState>();
    buildBeams(*s, beams, 25, bent, pinned);
    AnalysisState a;
    analysisbench::RunAnalysisTimingSteps(state, *s, a);
    state.SetLabel(std::string(bent ? "L in plan, " : "straight, ") +
                   (!pinned ? "fixed and rollers: no free motion"
                    : bent  ? "pin and rollers: a rigid turn in plan a beam"
                            : "pin and rollers: two free motions a beam"));
    state.counters["joints"] = s->JointCount;
}

BENCHMARK(AnalyseSeparateBeams)->ArgsProduct({{200, 400}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

// A pin-jointed truss of `panels` panels 2 m long and 2 m high (chords, posts and diagonals, every bar
// hinged at both ends) on a pin and rollers at every tenth bottom joint, 1 t down at each bottom joint, in a vertical plane along X or
// at 31° in plan typed to 1 mm. Along X its joints have no equations across the plane; at 31° every joint
// may move across the plane on its own, a free motion each, which the run finds and holds: their cost must
// stay in proportion to the joints.
void buildTruss(ProgramState& s, int panels, bool skew)
{
    const std::int32_t joints = 2 * (panels + 1);
    const std::int32_t members = 4 * panels + 1;
    testing::EnsureTableRoom(s, joints, members);
    testing::ModelBuilder model(s, benchFolder());
    const testing::Section bar{20, 500, 500, 10};
    const double b = skew ? 31 / 57.29577951308232 : 0;
    auto at = [&](double along, double up, int support) {
        auto typed = [skew](double v) { return skew ? std::nearbyint(v * 1000) / 1000 : v; };
        return model.Joint(float(typed(along * std::cos(b))), float(typed(along * std::sin(b))), float(up), support);
    };
    for (int i = 0; i <= panels; ++i) {
        at(2.0 * i, 0, i == 0 ? 2 : i % 10 == 0 ? 3 : 0);  // bottom joint 2i + 1
        at(2.0 * i, 2, 0);                                 // top joint 2i + 2
    }
    for (int i = 0; i <= panels; ++i) {
        const std::int32_t bottom = 2 * i + 1, top = 2 * i + 2;
        model.Member(bottom, top, bar, 0, 1, 1);
        if (i < panels) {
            model.Member(bottom, bottom + 2, bar, 0, 1, 1);
            model.Member(top, top + 2, bar, 0, 1, 1);
            const bool rising = i % 10 < 5;  // diagonals falling towards each support
            model.Member(rising ? bottom : top, rising ? top + 2 : bottom + 2, bar, 0, 1, 1);
        }
        model.JointLoad(bottom, 1, 0, 0, 1);
    }
}

void AnalysePinJointedTruss(benchmark::State& state)
{
    const int panels = static_cast<int>(state.range(0));
    const bool skew = state.range(1) != 0;
    auto s = std::make_unique<ProgramState>();
    buildTruss(*s, panels, skew);
    AnalysisState a;
    analysisbench::RunAnalysisTimingSteps(state, *s, a);
    state.SetLabel(skew ? "at 31° typed to 1 mm: a free motion across the plane at each joint" : "along X");
    state.counters["joints"] = s->JointCount;
}

BENCHMARK(AnalysePinJointedTruss)->ArgsProduct({{1000, 4000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

// `groups` groups of seven separate parts of different kinds, 45 m apart in Y (clear of each other), each
// loaded: a straight beam of 25 members on a pin and rollers (a turn in plan and a spin), the same bent
// into an L (a turn in plan), a beam of 12 members on a pin and rollers with its middle joint typed 0.8 mm
// high (laid level, then a turn and a spin), a Gerber beam on rollers (a fold at its hinge besides), a
// rigid two-bay portal on pins (a turn about its feet), the same on fixed feet (nothing to search) and a
// pin-jointed truss of 20 panels at 31° in plan typed to 1 mm (laid on its vertical plane, then each joint
// but its pinned one free across it): 2 + 1 + 2 + 3 + 1 + 0 + 41 = 50 free motions a group. (30 m apart,
// the truss's bottom chord would pass 18 mm from a joint of the next group's first beam, which makes that
// joint a node of the chord and joins the two: the joined part is not flat, its truss joints stay as typed
// and the run fails on them, naming the joint.)
void buildMixedParts(ProgramState& s, int groups)
{
    testing::EnsureTableRoom(s, groups * 130, groups * 150);
    if (static_cast<std::int32_t>(s.MemberLoadTable.size()) <= groups * 150)
        s.MemberLoadTable.resize(static_cast<std::size_t>(groups) * 150 + 1);
    testing::ModelBuilder model(s, benchFolder());
    const testing::Section ipe300{53.8f, 8356, 604, 20}, bar{20, 500, 500, 10};
    auto beam = [&](float y, int spans, bool bent) {
        const std::int32_t first = model.Joint(0, y, 0, 2);
        const int corner = bent ? spans / 2 : spans;
        for (int i = 1; i <= spans; ++i)
            model.Joint(float(std::min(i, corner)), y + float(i - std::min(i, corner)), 0, 3);
        for (int i = 0; i < spans; ++i)
            model.MemberLoad(model.Member(first + i, first + i + 1, ipe300), 1, 2, 1, 2.5f, 2.5f, 0, 1000);
    };
    for (int g = 0; g < groups; ++g) {
        const float y = 45.0f * float(g);
        beam(y, 25, false);
        beam(y + 3, 25, true);
        {
            const std::int32_t first = model.Joint(0, y + 6, 1.2f, 2);
            for (int i = 1; i <= 12; ++i)
                model.Joint(float(i), y + 6, i == 6 ? 1.2008f : 1.2f, 3);
            for (int i = 0; i < 12; ++i)
                model.MemberLoad(model.Member(first + i, first + i + 1, ipe300), 1, 2, 1, 2.5f, 2.5f, 0, 1000);
        }
        {
            const std::int32_t first = model.Joint(0, y + 9, 0, 2);
            model.Joint(5, y + 9, 0, 3);
            model.Joint(6.5f, y + 9, 0);
            model.Joint(10, y + 9, 0, 3);
            model.Member(first, first + 1, ipe300);
            model.MemberLoad(model.Member(first + 1, first + 2, ipe300, 0, 0, 1), 1, 2, 1, 2.5f, 2.5f, 0, 1000);
            model.Member(first + 2, first + 3, ipe300);
        }
        for (const int support : {2, 1}) {
            const float py = y + (support == 2 ? 12.0f : 15.0f);
            const std::int32_t first = model.Joint(0, py, 0, support);
            model.Joint(6, py, 0, support);
            model.Joint(12, py, 0, support);
            for (int i = 0; i < 3; ++i)
                model.Member(first + i, model.Joint(6.0f * float(i), py, 4), ipe300);
            model.MemberLoad(model.Member(first + 3, first + 4, ipe300), 1, 2, 1, 2.5f, 2.5f, 0, 1000);
            model.Member(first + 4, first + 5, ipe300);
            model.JointLoad(first + 5, 1, 1, 0, 0);
        }
        {
            const double b = 31 / 57.29577951308232;
            auto typed = [](double v) { return float(std::nearbyint(v * 1000) / 1000); };
            std::int32_t first = 0;
            for (int i = 0; i <= 20; ++i) {
                const float x = typed(2.0 * i * std::cos(b)), py = y + 18 + typed(2.0 * i * std::sin(b));
                const std::int32_t bottom = model.Joint(x, py, 0, i == 0 ? 2 : i % 10 == 0 ? 3 : 0);
                model.Joint(x, py, 2, 0);
                first = first == 0 ? bottom : first;
                model.JointLoad(bottom, 1, 0, 0, 1);
            }
            for (std::int32_t i = 0; i <= 20; ++i) {
                const std::int32_t bottom = first + 2 * i, top = bottom + 1;
                model.Member(bottom, top, bar, 0, 1, 1);
                if (i < 20) {
                    model.Member(bottom, bottom + 2, bar, 0, 1, 1);
                    model.Member(top, top + 2, bar, 0, 1, 1);
                    model.Member(bottom, top + 2, bar, 0, 1, 1);
                }
            }
        }
    }
}

void AnalyseMixedParts(benchmark::State& state)
{
    auto s = std::make_unique<ProgramState>();
    buildMixedParts(*s, static_cast<int>(state.range(0)));
    AnalysisState a;
    analysisbench::RunAnalysisTimingSteps(state, *s, a);
    state.SetLabel("beams, laid beams, Gerber beams, portals on pins and on fixed feet, laid trusses");
    state.counters["joints"] = s->JointCount;
    state.counters["free motions"] = double(a.FreeMotions.Motions.size());
    state.counters["threads"] = a.Workers().Threads();
}

// 60 groups: 420 parts, 7,140 joints.
BENCHMARK(AnalyseMixedParts)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

// The free-motion step alone (the places laid, the engaged directions counted again, the motions found on
// the laid places), repeated, on 400 straight beams on a pin and rollers (0), the 420 mixed parts (1) or
// the 20,086-joint building frame on fixed feet (2: one part, nothing to search), with 1 thread and with
// several.
void FreeMotionStep(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(1));
    if (threads > AvailableProcessors()) {
        state.SkipWithError("more threads than processors");
        return;
    }
    auto s = std::make_unique<ProgramState>();
    if (state.range(0) == 0)
        buildBeams(*s, 400, 25, false, true);
    else if (state.range(0) == 1)
        buildMixedParts(*s, 60);
    else
        testing::BuildBuildingFrame(*s, 11, 11, 165);
    AnalysisState a;
    a.ThreadLimit = threads;
    AnalysisReport report;
    BuildAnalysisElements(*s, a, report);
    for (auto _ : state)
        PlaceJointsAndFindFreeMotions(*s, a);
    state.SetLabel(state.range(0) == 0 ? "400 beams" : state.range(0) == 1 ? "420 mixed parts" : "building frame");
    state.counters["threads"] = a.Workers().Threads();
    state.counters["free motions"] = double(a.FreeMotions.Motions.size());
}

BENCHMARK(FreeMotionStep)->ArgsProduct({{0, 1, 2}, {1, 2, 4, 8}})->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
