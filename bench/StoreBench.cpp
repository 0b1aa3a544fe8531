// Cost of one settings write and one read on the file-backed store, as the game pays it on the main
// thread: each Set is its own WAL transaction with synchronous = NORMAL.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/store/SqliteStore.h"

namespace {

// A store on a fresh file in the system temp folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      folder_ = pattern;
      store_ = eng::SqliteStore::Open(folder_ / eng::kPrefsFileName);
    }
  }
  ~TempStore() {
    store_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  eng::SqliteStore* get() const { return store_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<eng::SqliteStore> store_;
};

void BM_SetInt(benchmark::State& state) {
  TempStore store;
  if (!store.get()) return state.SkipWithError("cannot open a temp store");
  int coins = 0;
  for (auto _ : state) store.get()->SetInt("Coin", ++coins);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
  TempStore store;
  if (!store.get()) return state.SkipWithError("cannot open a temp store");
  // A typical saved text: a date stamp that changes with every write.
  std::string value = "12/17/2026 12:00:00 AM #";
  const size_t counterAt = value.size();
  int n = 0;
  for (auto _ : state) {
    value.resize(counterAt);
    value += std::to_string(++n);
    store.get()->SetString("PrepareAdiTime", value);
  }
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
  TempStore store;
  if (!store.get()) return state.SkipWithError("cannot open a temp store");
  for (int song = 1; song <= 200; ++song) store.get()->SetInt("SongBestScore_" + std::to_string(song), song);
  for (auto _ : state) benchmark::DoNotOptimize(store.get()->GetInt("SongBestScore_117"));
}
BENCHMARK(BM_GetInt);

}  // namespace
