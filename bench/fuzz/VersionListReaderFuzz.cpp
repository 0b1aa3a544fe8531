// libFuzzer target: any text as a version index or a group list from a content server. The readers
// answer entries or nothing; no crash, no read out of bounds, no path that leaves its folder.
//
// Built only by clang; see TableParserFuzz.cpp for the build folder. Seed it with the shipped lists:
//   mkdir -p build-fuzz/corpus-ver && cp content/*.ver.txt build-fuzz/corpus-ver/
//   build-fuzz/bench/fuzz/fuzz_version_list_reader -runs=1000000 -max_len=4096 build-fuzz/corpus-ver
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/kernel/Log.h"
#include "reskit/SafePath.h"
#include "reskit/VerText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Refused lines log; keep them off the terminal and out of memory.
  static eng::LogCapture log;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace VerText = Vantrel::VerText;

  if (const auto index = VerText::ParseIndex(text, "fuzz"))
    for (const VerText::IndexEntry& entry : index->entries)
      if (!Vantrel::IsSafeGroupName(entry.group)) std::abort();  // a group becomes a folder name
  if (const auto list = VerText::ParseGroupList(VerText::DropBom(text), "fuzz"))
    for (const VerText::ListFile& file : list->files)
      if (!Vantrel::IsSafeRelativePath(file.name)) std::abort();  // a path under the cache folder
  for (const std::string_view line : VerText::Lines(text)) {
    VerText::ParseListHeader(line);
    VerText::ParseIndexHeader(line);
    VerText::Split(line, "|@");
  }
  log.Clear();
  return 0;
}
