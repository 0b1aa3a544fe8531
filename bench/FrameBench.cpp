// Cost of one engine frame with many live components whose Update does nothing: the floor that
// every frame of the game pays before any game logic runs.
#include <benchmark/benchmark.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

namespace {

struct Idle : eng::Component {
  ENG_COMPONENT(Idle)
 protected:
  void Update() override {}
};

void BM_Frame(benchmark::State& state) {
  eng::Engine::Reset();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) eng::GameObject::Create("idle")->AddComponent<Idle>();
  eng::Engine::Frame(1.0f / 60);  // Start runs once, outside the measurement
  if (eng::Engine::EnabledComponentCount() != static_cast<size_t>(count))
    return state.SkipWithError("components did not enlist");
  for (auto _ : state) eng::Engine::Frame(1.0f / 60);
  state.counters["components"] = static_cast<double>(count);
  eng::Engine::Reset();
}
BENCHMARK(BM_Frame)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
