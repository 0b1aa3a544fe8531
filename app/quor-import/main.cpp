// quor-import: builds shipped songs from a folder of music files (see charts/MusicMaker.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/quor/AppOptions.h"
#include "app/quor/AppPaths.h"
#include "charts/QuorImport.h"
#include "engine/kernel/Engine.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const quor::AppEnvironment env = quor::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
  const int code =
      RunQuorImport(args, quor::ResolveContentPath(quor::AppOptions{}, env), std::cout, std::cerr);
  eng::Engine::Reset();
  return code;
}
