// Cost of one tracked event on the desktop: building the typed map and appending its JSON line.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/sdk/DesktopSdk.h"

namespace {

std::filesystem::path BenchFolder() {
  // A fixed name, so that every call of the benchmark function finds the folder of the one before.
  return std::filesystem::temp_directory_path() / "quor-bench-analytics";
}

void BM_TrackEventLine(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; each
  // call starts without the earlier lines.
  std::filesystem::remove_all(BenchFolder());
  eng::DesktopTracking tracking(BenchFolder());
  // Set once before the loop, so that building this map is not timed.
  tracking.SetSuperProperties(eng::Properties{{"is_phone", std::string("Phone")},
                                              {"brand", std::string("Desktop")},
                                              {"app_version", std::string("1.0.0")},
                                              {"ram", std::int32_t{8192}},
                                              {"ab_test", std::string("default 1.0.0")},
                                              {"is_firstStart", false}});
  for (auto _ : state) {
    // The map is built inside the loop on purpose, as its cost is part of what one event costs.
    tracking.Track("game_finish", eng::Properties{{"song_id", std::int32_t{11001}},
                                                  {"song_name", std::string("Cardboard Skyline")},
                                                  {"game_duration", 61.5f},
                                                  {"process", std::int32_t{51}},
                                                  {"star", std::int32_t{2}}});
  }
  std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_TrackEventLine);

}  // namespace
