// libFuzzer target: any text as a script of a scripted run. Every line is read or answered with one
// error; nothing may crash, read out of bounds or overflow.
//
// Built only by clang; see TableParserFuzz.cpp for the build folder. Seed it with the test scripts:
//   mkdir -p build-fuzz/corpus-script && cp tests/app/scripts/*.txt build-fuzz/corpus-script/
//   build-fuzz/bench/fuzz/fuzz_script_reader -runs=1000000 -max_len=4096 build-fuzz/corpus-script
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/quor/AppScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quor::ParsedScript parsed = quor::ParseScript(text, "fuzz.txt", {1080, 1920});
  if (parsed.script) parsed.script->duration();
  return 0;
}
