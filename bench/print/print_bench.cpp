// The whole report (every table section) of a building frame of 20,000 joints and 50,000 members with
// results of 4 loadings and 10 combinations, into the ".PRN" and the ".GPR" file. Targets: under 5 s for
// ".PRN", under 10 s for ".GPR".
#include "model_builder.h"
#include "spaceframe/print/print_run.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using platform::print::DefaultPageModel;
using platform::print::PrintToGraphicFile;
using platform::print::PrintToTextFile;

namespace {

using namespace kiv3d;

struct LargeModel {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    AnalysisState a;
    ResultStamp stamp;

    LargeModel()
    {
        const auto folder = std::filesystem::temp_directory_path() / "kiv3d_print_bench";
        std::filesystem::create_directories(folder);
        testing::ModelBuilder(*s, (folder / "LARGE").string());
        testing::EnsureTableRoom(*s, 20000, 60000);
        testing::BuildBuildingFrame(*s, 20, 20, 49);  // 20 × 20 joints on 50 levels
        s->MemberCount = std::min<std::int32_t>(s->MemberCount, 50000);
        // Results as a successful run leaves them: one element per member, every record written.
        s->AnalysisElementCount = s->MemberCount;
        s->AnalysisElementTable.resize(static_cast<std::size_t>(s->MemberCount) + 1);
        for (std::int32_t m = 1; m <= s->MemberCount; ++m)
            s->AnalysisElementTable[m] = AnalysisElementRecord{m, s->MemberTable[m].JointI, s->MemberTable[m].JointJ};
        const int cases = s->LoadCaseCount;
        a.Files.Open(DisplacementFileNumber, folder / "LARGE.DEP", JointDisplacementRecordLength);
        a.Files.Open(MemberForceFileNumber, folder / "LARGE.KIV", MemberForceRecordLength);
        JointDisplacementRecord d;
        for (std::int32_t j = 1; j <= s->JointCount; ++j)
            for (int c = 1; c <= cases; ++c) {
                for (int k = 1; k <= 6; ++k) d[k] = 1e-4 * (j % 97) * k / c;
                a.Files.Find(DisplacementFileNumber)->Put(DisplacementRecordNumber(j, c, cases), d);
            }
        MemberForceRecord f;
        for (std::int32_t e = 1; e <= s->AnalysisElementCount; ++e)
            for (int c = 1; c <= cases; ++c) {
                for (int k = 0; k < 16; ++k) f.Forces[k] = 0.01f * static_cast<float>((e + k) % 113) * c;
                a.Files.Find(MemberForceFileNumber)->Put(MemberForceRecordNumber(e, c, cases), f);
            }
        a.Files.Find(DisplacementFileNumber)->Flush();
        a.Files.Find(MemberForceFileNumber)->Flush();
        s->ResultsMode = 1;
        stamp = StampResults(*s);
    }
};

LargeModel& model()
{
    static LargeModel m;
    return m;
}

void WholeReport(benchmark::State& state, std::int32_t target)
{
    LargeModel& m = model();
    for (auto _ : state) {
        const FileRunResult r = PrintReportToFile(*m.s, m.a, m.stamp, AllReportSections, target, false, false,
                                                  DefaultPageModel(), nullptr);
        if (!r.Error.empty()) state.SkipWithError(r.Error.c_str());
        state.counters["MB"] = static_cast<double>(std::filesystem::file_size(r.File)) / 1e6;
    }
}

void WholeReportToTextFile(benchmark::State& state) { WholeReport(state, PrintToTextFile); }
void WholeReportToGraphicFile(benchmark::State& state) { WholeReport(state, PrintToGraphicFile); }

BENCHMARK(WholeReportToTextFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WholeReportToGraphicFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
