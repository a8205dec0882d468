// Glyphin's quick look for a pipe or device where fontconfig would open it, which it makes when fontconfig did
// not answer in time, to name what holds it: among the configuration files (hundreds of "*.conf" files in the
// user's conf.d, far beyond a desktop's few), and then through the fonts folders (a user's fonts folder of
// hundreds of fonts in nested folders). Target: well under a second beside the deadline already waited.

#include "installers/fonts/fontconfig_font_system.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A home folder of its own for the run, with `count` files of the kind named under `folder` (relative to it).
class ScratchHome {
public:
    ScratchHome()
    {
        std::string pattern = (fs::temp_directory_path() / "kiv_font_blocker_bench_XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        ::setenv("HOME", root_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~ScratchHome()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;
    const fs::path& Root() const { return root_; }
    void Fill(const fs::path& folder, int count, const std::string& suffix, int perSubfolder = 0) const
    {
        for (int i = 0; i < count; ++i) {
            const fs::path at = perSubfolder > 0 ? root_ / folder / ("set" + std::to_string(i / perSubfolder)) : root_ / folder;
            fs::create_directories(at);
            // Named as fontconfig reads a configuration folder's files: a digit first.
            std::ofstream(at / ("10-file" + std::to_string(i) + suffix)) << "<fontconfig/>\n";
        }
    }

private:
    fs::path root_;
};

void LookAmongConfigurationFiles(benchmark::State& state)
{
    ScratchHome home;
    home.Fill(".config/fontconfig/conf.d", static_cast<int>(state.range(0)), ".conf");
    for (auto _ : state) benchmark::DoNotOptimize(installers::fonts::FirstNonFileInConfiguration());
}
BENCHMARK(LookAmongConfigurationFiles)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

void LookThroughFontFolders(benchmark::State& state)
{
    ScratchHome home;
    home.Fill(".local/share/fonts", static_cast<int>(state.range(0)), ".ttf", 50);
    const fs::path userFonts = home.Root() / ".local/share/fonts";
    for (auto _ : state) benchmark::DoNotOptimize(installers::fonts::FirstNonFileInFontFolders(userFonts));
}
BENCHMARK(LookThroughFontFolders)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
