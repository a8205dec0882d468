// Opening a model of 20,000 joints and 50,000 members (the tables' limits) through the file browser's OK:
// the model is written to a scratch folder first, then read through the OK of the plain browser logic and
// through the browser window itself (shown, the file picked, OK, unloaded). Target: under 1 s.

#include "platform/qt/application.h"
#include "platform/qt/window.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/file_browser.h"
#include "spaceframe/ui/file_browser_dialog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace kiv3d;
namespace fs = std::filesystem;

// A space grid of 20,000 joints (50 x 40 x 10) with 50,000 members between neighbours, loads on every
// tenth member and every twentieth joint.
void BuildLargeModel(ProgramState& s)
{
    NewModel(s);
    s.ProjectTitle = "BENCHMARK GRID 20000 JOINTS 50000 MEMBERS";
    const int nx = 50, ny = 40, nz = 10;
    const auto number = [&](int x, int y, int z) { return 1 + x + nx * (y + ny * z); };
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                JointRecord& j = s.JointTable[++s.JointCount];
                j.X = x * 6.25f;
                j.Y = y * 5.5f;
                j.Z = z * 3.35f;
                j.Support = z == 0 ? 1 : 0;
            }
    const int steps[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                for (const auto& d : steps) {
                    if (x + d[0] >= nx || y + d[1] >= ny || z + d[2] >= nz || s.MemberCount >= 50000) continue;
                    MemberRecord& m = s.MemberTable[++s.MemberCount];
                    m.Name = (d[2] ? "C" : "B") + std::to_string(s.MemberCount);
                    m.Section = d[2] ? "HEB300" : "IPE360";
                    m.JointI = number(x, y, z);
                    m.JointJ = number(x + d[0], y + d[1], z + d[2]);
                    m.Area = 72.7f;
                    m.Ix = 16270;
                    m.Iy = 1043;
                    m.Ib = 37.32f;
                }
    for (int m = 1; m <= s.MemberCount; m += 10)
        s.MemberLoadTable[++s.MemberLoadCount] = {m, 1, 2, 0, -2.35f, -2.35f, 0, 1000};
    int row = 0;
    for (int j = 1; j <= s.JointCount; j += 20) s.JointLoadTable[++row] = {j, 2, 1.25f, 0, -3.5f, 0, 0, 0};
}

// The program folder of the benchmark, with the model written as KIV1/LARGE.KV3.
const fs::path& ProgramFolder()
{
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / "kiv_file_browser_bench";
        fs::remove_all(f);
        fs::create_directories(f / "KIV1");
        auto writer = std::make_unique<ProgramState>();
        BuildLargeModel(*writer);
        SaveModelFile(*writer, f / "KIV1" / "LARGE.KV3");
        return f;
    }();
    return folder;
}

void BM_ReadThroughBrowserOk(benchmark::State& state)
{
    auto s = std::make_unique<ProgramState>();
    s->ProgramFolder = ProgramFolder().string();
    s->ViewFlags = {1, 1, 1};
    AnalysisState a;
    const FileBrowserRequest request{FileBrowserReads, FileKind::Kiv3d, ProgramFolder() / "KIV1", "LARGE", {}};
    for (auto _ : state) {
        const FileBrowserOkResult r = ApplyFileBrowserOk(*s, a, request);
        if (r.Result != FileBrowserOkResult::Outcome::Done) state.SkipWithError("model not read");
    }
    if (s->JointCount != 20000 || s->MemberCount != 50000) state.SkipWithError("model not read whole");
}
BENCHMARK(BM_ReadThroughBrowserOk)->Unit(benchmark::kMillisecond);

void BM_ReadThroughBrowserWindow(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureApplication();
    auto s = std::make_unique<ProgramState>();
    s->ProgramFolder = ProgramFolder().string();
    s->ViewFlags = {1, 1, 1};
    s->FileBrowserMode = FileBrowserReads;
    AnalysisState a;
    platform::Form main;
    MainWindowServices services;
    services.Owner = &main;
    for (auto _ : state) {
        FileBrowserDialog browser(*s, a, services);
        browser.Show();
        browser.Text1().setText("LARGE");
        browser.Ok();
        if (browser.Loaded()) state.SkipWithError("browser stayed open");
        platform::doEvents();
    }
    if (s->JointCount != 20000 || s->MemberCount != 50000) state.SkipWithError("model not read whole");
}
BENCHMARK(BM_ReadThroughBrowserWindow)->Unit(benchmark::kMillisecond);

}  // namespace
