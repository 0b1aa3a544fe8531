// libFuzzer target: any text through the table reader, the grid readers and the content lint.
// None of them may crash, hang or read out of bounds; they answer rows or no table.
//
// Built only by clang. By hand, in a build folder of its own:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUOR_SANITIZE=ON \
//       -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
//   cmake --build build-fuzz -t fuzz_table_parser
//   mkdir -p build-fuzz/corpus && cp content/Tables/*.txt build-fuzz/corpus/
//   build-fuzz/bench/fuzz/fuzz_table_parser -max_total_time=60 -max_len=4096 build-fuzz/corpus
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Debuger/GameLog.h"
#include "core/tables/CSVReader.h"
#include "core/tables/NoteData.h"
#include "core/tables/SongData.h"
#include "core/tables/TableLint.h"
#include "core/tables/TableParser.h"
#include "engine/kernel/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Failed parses log; keep their lines off the terminal and out of memory.
  static eng::LogCapture log;
  GameLog::DebugLevel = EDebugLevel::Error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  TableParser::ParseValue<SongData>(text);
  TableParser::ParseValue<NoteData>(text);
  TableLint::CheckText("fuzz.txt", text, TableFieldSet::Of<SongData>());
  CSVReader::SplitCsvGrid(text, true);
  CSVReader::SplitCsvGrid(text, false);
  log.Clear();
  return 0;
}
