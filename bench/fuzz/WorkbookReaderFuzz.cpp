// libFuzzer target: any bytes as a song workbook. The reader may refuse them, never crash, read
// out of bounds or allocate without bound; a sheet it opens takes a row and packs again.
//
// Built only by clang; see TableParserFuzz.cpp for the build folder. Seed it with a real workbook:
//   mkdir -p build-fuzz/corpus-xlsx && cp some/SoundData.xlsx build-fuzz/corpus-xlsx/
//   build-fuzz/bench/fuzz/fuzz_workbook_reader -runs=1000000 -max_len=65536 build-fuzz/corpus-xlsx
#include <cstddef>
#include <cstdint>
#include <string>

#include "charts/XlsxSheetEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<XlsxSheetEditor> sheet =
      XlsxSheetEditor::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "SoundData", error);
  if (!sheet) return 0;
  const int last = sheet->LastUsedRow();
  sheet->RowsFrom(1);
  sheet->RowCells(last);
  if (sheet->InsertRows(last > 0 ? last : 1, {{"11001", "Fuzz Song", "x"}}, error)) {
    std::string packed;
    sheet->Package(packed, error);
  }
  return 0;
}
