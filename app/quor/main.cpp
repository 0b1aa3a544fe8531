#include <cstdio>
#include <string>
#include <vector>

#include "app/quor/AppOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  quor::ParsedOptions parsed = quor::ParseAppOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), quor::AppUsage());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(quor::AppUsage(), stdout);
    return 0;
  }
  return 0;
}
