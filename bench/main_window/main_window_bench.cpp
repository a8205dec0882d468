// Cold start of Kiv3D's main window: from nothing to a usable window, that is the window built and
// loaded, shown, its views tiled and the start-up run (options, section library, new model). Target:
// under 1 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/main_window.h"

namespace {

void BM_MainWindowColdStart(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureApplication();
    const std::filesystem::path settings = std::filesystem::temp_directory_path() / "kiv3d_main_window_bench.ini";
    std::filesystem::remove(settings);
    platform::setSettingsFile(settings.string());
    platform::DialogResponder responder;
    responder.message = [](const std::string&, int, const std::string&) { return 1; };
    platform::setDialogResponder(responder);
    for (auto _ : state) {
        auto s = std::make_unique<kiv3d::ProgramState>();
        kiv3d::AnalysisState a;
        auto window = std::make_unique<kiv3d::KivMain>(*s, a, KIV_DATA_DIR);
        window->EndProgram = [](int) {};
        window->Show();
        platform::doEvents();
        if (s->StartupDone != -1 || s->ProfileCount == 0) state.SkipWithError("the start-up did not run");
        benchmark::DoNotOptimize(s->ProfileCount);
        // Closing the window is not part of the start.
        state.PauseTiming();
        window.reset();
        s.reset();
        platform::doEvents();
        state.ResumeTiming();
    }
    platform::setDialogResponder({});
}
BENCHMARK(BM_MainWindowColdStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
