#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace {

// One durable save of a single changed integer: what the game pays each time
// it records progress. Dominated by the sync to disk, so it depends on the
// file system under TMPDIR.
void SetIntAndSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        tw::PrefStoreOpenResult opened = tw::PrefStore::Open(folder);
        tw::PrefStore& store = opened.store;
        if (opened.message || !store.IsPersistent()) {
            state.SkipWithError("cannot open a store in the temp folder");
        } else {
            std::int32_t counter = 0;
            for (auto _ : state) {
                store.SetInt("bench.counter", ++counter);
                if (!store.Save()) {
                    state.SkipWithError("save failed");
                    break;
                }
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(SetIntAndSave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
