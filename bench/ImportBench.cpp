// The import of one 3-minute song (decode, onsets, chart, notes file) beside a bare aubio onset
// pass over the same file with aubioonset's defaults (buffer 512, hop 256, hfc).
#include <aubio/aubio.h>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "charts/ChartBuilder.h"
#include "charts/DIYNotesWriter.h"
#include "charts/OnsetFrames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OnsetAnalyser.h"
#include "engine/kernel/Random.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 180;

// A kick every 0.4 s and a hat between, over a held chord, as an MP3 in the temp folder.
const std::filesystem::path& SongFile() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quor-import-bench.mp3";
    std::vector<float> samples(static_cast<size_t>(kSeconds * kRate));
    uint32_t noise = 1;
    for (size_t n = 0; n < samples.size(); ++n) {
      const double t = static_cast<double>(n) / kRate;
      const double beat = std::fmod(t, 0.4), half = std::fmod(t + 0.2, 0.4);
      noise = noise * 1664525u + 1013904223u;
      const double hat = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) * std::exp(-half / 0.01);
      samples[n] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 60 * t) * std::exp(-beat / 0.08) +
                                      0.2 * hat + 0.05 * std::sin(2 * std::numbers::pi * 220 * t));
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out) {
      sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
      sf_close(out);
    }
    return file;
  }();
  return path;
}

void BM_WholeImport(benchmark::State& state) {
  ChartSettings settings;
  settings.longNoteChance = 0.25f;
  settings.speedA = 0.7f;
  settings.speedB = 0.8f;
  settings.doubleNoteChance = 0.08f;
  settings.defaultLength = 240;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (auto _ : state) {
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
