// The frame loop's own cost: a frame with 10,000 objects whose behaviours have an
// empty per-frame hook, so what is measured is the walk, the clocks and the phases.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace {

class Idle : public tw::Behaviour {
    TW_COMPONENT(Idle)
    void Update() override {}
};

void FrameWithIdleObjects(benchmark::State& state) {
    tw::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) runtime.world().CreateObject("Object").AddComponent<Idle>();
    runtime.Frame(1.0 / 60);  // runs every Start once
    for (auto _ : state) runtime.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithIdleObjects)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
