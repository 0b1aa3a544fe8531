// The import of one 3-minute song (decode, onsets, chart, notes file) beside a bare aubio onset
// pass over the same file with aubioonset's defaults (buffer 512, hop 256, hfc), and side by side
// with what bounds it: a plain decode of the file through the same decoder, and the command-line
// tools `aubioonset -B 2048 -H 1470` and `mpg123 -w /dev/null` when they are installed (they are
// no dependency: without them their rows say so and the rest still runs). The import is meant to
// stay under twice the plain decode and under aubioonset: import/decode and import/aubioonset.
#include <aubio/aubio.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartBuilder.h"
#include "charts/DIYNotesWriter.h"
#include "charts/OnsetFrames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OnsetAnalyser.h"
#include "engine/kernel/Random.h"
#include "tools/songgen/AudioFileWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 180;

// A kick every 0.4 s and a hat between, over a held chord, as a stereo MP3 written as the shipped
// songs are, in the temp folder.
const std::filesystem::path& SongFile() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quor-import-bench.mp3";
    std::vector<int16_t> pcm(static_cast<size_t>(2 * kSeconds * kRate));
    uint32_t noise = 1;
    for (size_t n = 0; n < pcm.size() / 2; ++n) {
      const double t = static_cast<double>(n) / kRate;
      const double beat = std::fmod(t, 0.4), half = std::fmod(t + 0.2, 0.4);
      noise = noise * 1664525u + 1013904223u;
      const double hat = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) * std::exp(-half / 0.01);
      const double chord = 0.05 * std::sin(2 * std::numbers::pi * 220 * t);
      const double kick = 0.5 * std::sin(2 * std::numbers::pi * 60 * t) * std::exp(-beat / 0.08);
      pcm[2 * n] = static_cast<int16_t>(32767 * (kick + 0.2 * hat + chord));
      pcm[2 * n + 1] = static_cast<int16_t>(32767 * (kick + 0.1 * hat + chord));
    }
    quor::songgen::WriteSongFile(file.string(), pcm, quor::songgen::FileFormat::Mp3, "bench");
    return file;
  }();
  return path;
}

void Import(const ChartSettings& settings) {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path();
  auto clip = eng::AudioClip::Load(SongFile().string(), eng::ClipLoad::Stream);
  eng::OnsetAnalyser analyser;
  analyser.AnalyseNewSong(clip);
  while (!analyser.isDone()) analyser.Pump(1 << 30);
  eng::RandomSource random(1);
  ChartBuilder builder(settings, random);
  const BuiltChart chart = builder.Build(OnsetFrames::Of(analyser), clip->length(), clip->samples(), 1920);
  DIYNotesWriter::write("quor-import-bench.txt", chart.notes, folder);
  benchmark::DoNotOptimize(chart.notes.size());
}

ChartSettings ShippedSettings() {
  ChartSettings settings;
  settings.longNoteChance = 0.25f;
  settings.speedA = 0.7f;
  settings.speedB = 0.8f;
  settings.doubleNoteChance = 0.08f;
  settings.defaultLength = 240;
  return settings;
}

// Every frame of the file through libsndfile, as the analyser reads it.
void PlainDecode() {
  SF_INFO info{};
  SNDFILE* file = sf_open(SongFile().c_str(), SFM_READ, &info);
  if (!file) return;
  std::vector<float> block(static_cast<size_t>(4096) * static_cast<size_t>(info.channels));
  sf_count_t frames = 0, got = 0;
  while ((got = sf_readf_float(file, block.data(), 4096)) > 0) frames += got;
  sf_close(file);
  benchmark::DoNotOptimize(frames);
}

// Runs a program with its output thrown away; false when it is not installed or failed.
bool RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> AubioonsetCommand() {
  return {"aubioonset", "-B", "2048", "-H", "1470", "-i", SongFile().string()};
}
std::vector<std::string> Mpg123Command() {
  return {"mpg123", "-q", "-w", "/dev/null", SongFile().string()};
}

// CPU seconds, the work's own and its child processes': a shared machine's load stretches wall
// time, not this.
double CpuSeconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) +
         seconds(children.ru_stime);
}

template <class Work>
double SecondsOf(Work&& work) {
  const double start = CpuSeconds();
  work();
  return CpuSeconds() - start;
}

// All four in turn in every iteration, so that the ratios compare runs made under the same load.
void BM_ImportBesideDecodeAndTools(benchmark::State& state) {
  const ChartSettings settings = ShippedSettings();
  const bool hasAubioonset = RunTool(AubioonsetCommand());
  const bool hasMpg123 = RunTool(Mpg123Command());
  double import = 0, decode = 0, aubioonset = 0, mpg123 = 0;
  for (auto _ : state) {
    import += SecondsOf([&] { Import(settings); });
    decode += SecondsOf(PlainDecode);
    if (hasAubioonset) aubioonset += SecondsOf([] { RunTool(AubioonsetCommand()); });
    if (hasMpg123) mpg123 += SecondsOf([] { RunTool(Mpg123Command()); });
  }
  const double n = static_cast<double>(state.iterations());
  // CPU milliseconds per run.
  state.counters["import_ms"] = 1000 * import / n;
  state.counters["decode_ms"] = 1000 * decode / n;
  state.counters["import/decode"] = import / decode;
  if (hasAubioonset) {
    state.counters["aubioonset_ms"] = 1000 * aubioonset / n;
    state.counters["import/aubioonset"] = import / aubioonset;
  }
  if (hasMpg123) {
    state.counters["mpg123_ms"] = 1000 * mpg123 / n;
    state.counters["import/mpg123"] = import / mpg123;
  }
  std::string missing;
  if (!hasAubioonset) missing += " aubioonset (aubio-tools)";
  if (!hasMpg123) missing += " mpg123";
  if (!missing.empty()) state.SetLabel("not installed, not compared:" + missing);
}
BENCHMARK(BM_ImportBesideDecodeAndTools)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WholeImport(benchmark::State& state) {
  const ChartSettings settings = ShippedSettings();
  for (auto _ : state) Import(settings);
}
BENCHMARK(BM_WholeImport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AubioOnsetAlone(benchmark::State& state) {
  for (auto _ : state) {
    aubio_source_t* source = new_aubio_source(SongFile().c_str(), 0, 256);
    const uint_t rate = aubio_source_get_samplerate(source);
    aubio_onset_t* onset = new_aubio_onset("default", 512, 256, rate);
    fvec_t* hop = new_fvec(256);
    fvec_t* found = new_fvec(1);
    uint_t read = 0;
    int onsets = 0;
    do {
      aubio_source_do(source, hop, &read);
      aubio_onset_do(onset, hop, found);
      onsets += found->data[0] != 0;
    } while (read == 256);
    benchmark::DoNotOptimize(onsets);
    del_fvec(found);
    del_fvec(hop);
    del_aubio_onset(onset);
    del_aubio_source(source);
  }
}
BENCHMARK(BM_AubioOnsetAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
