// Loading a records file of 100,000 values (about 2 MB, far beyond what the installers write) with a name
// given again every tenth line: the installers read it at every start. Target: under 0.2 s.

#include "platform/textfile/registry_store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void LoadLargeRecordsFile(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kiv_registry_store_bench.ini";
    {
        std::ofstream out(file, std::ios::binary);
        for (int key = 0; key < 10; ++key) {
            out << "[HKEY_CURRENT_USER\\Software\\KIVORA\\Bench\\Key" << key << "]\r\n";
            for (int i = 0; i < 10000; ++i)
                out << "Name " << (i % 10 == 9 ? i - 1 : i) << "=C:\\KIV\\Fonts\\value " << i << ".ttf\r\n";
        }
    }
    for (auto _ : state) {
        platform::textfile::RegistryStore store(file);
        benchmark::DoNotOptimize(store.Load());
    }
    std::filesystem::remove(file);
}
BENCHMARK(LoadLargeRecordsFile)->Unit(benchmark::kMillisecond);

}  // namespace
