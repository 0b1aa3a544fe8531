// Reading a song's chart: a 10,000-row notes file in the notes writer's layout, parsed into NoteData
// rows as the level loader does for every imported song. Bytes per second is the figure to watch.
#include <benchmark/benchmark.h>

#include <string>

#include "core/tables/NoteData.h"
#include "core/tables/SongData.h"
#include "core/tables/TableParser.h"

namespace {

std::string NotesText(int rows) {
  std::string text = "Line\tId\tStartTime\tEndTime\tSoundEffects\tBackground\tChangeForm\n";
  text += "Line\tId\tStartTime\tEndTime\tSoundEffects\tBackground\tChangeForm\n";
  int time = 1200;
  for (int i = 0; i < rows; ++i) {
    const bool hold = i % 7 == 3;
    const int end = hold ? time + 450 : time;
    text += std::to_string(i % 4 + 1) + '\t' + (hold ? "1201" : "1101") + '\t' + std::to_string(time) + '\t' +
            std::to_string(end) + "\t0\t" + std::to_string(i % 50 == 0 ? i / 50 % 3 + 1 : 0) + "\t0\n";
    time += 180 + (i * 37) % 160;
  }
  return text;
}

void BM_ParseNotes(benchmark::State& state) {
  const std::string text = NotesText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TableRows<NoteData> rows = TableParser::ParseValue<NoteData>(text);
    if (!rows) return state.SkipWithError("the notes text did not parse");
    benchmark::DoNotOptimize(rows->data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseNotes)->Arg(10000)->Unit(benchmark::kMillisecond);

// A song table: strings, arrays, floats and an enum in every row.
void BM_ParseSongTable(benchmark::State& state) {
  std::string text =
      "c\nSongId\tSortId\tName\tAuthor\tCover\tReward\tUnlockType\tUnlockNum\tScene\tNote\tFile\tHard\t"
      "StarProgess\tPortalOver\tTryStart\tTryEnd\tTag\tbpm\tspeed\tSection\tSongType\n";
  for (int i = 1; i <= 1000; ++i)
    text += std::to_string(i) + '\t' + std::to_string(i) +
            "\tA Song Title\tAn Author\tcover_01\t300\tCoinAndAd\t1000\t1001,1002,1003\tsong_01\tsong_01\t3\t"
            "49500,99000,148500\t150000\t30.5\t45.25\t2\t128\t0.75\t1\t0\n";
  for (auto _ : state) {
    TableRows<SongData> rows = TableParser::ParseValue<SongData>(text);
    if (!rows) return state.SkipWithError("the song table did not parse");
    benchmark::DoNotOptimize(rows->data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseSongTable)->Unit(benchmark::kMillisecond);

}  // namespace
