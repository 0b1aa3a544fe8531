// quor-atlas build|check ART_DIR RESOURCES_DIR: renders the SVG sources listed in
// ART_DIR/atlases.json into sprite atlases and textures under RESOURCES_DIR (build), or answers
// whether the shipped ones are up to date with their sources (check: exit 1 when not).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/atlas/AtlasBuilder.h"

int main(int argc, char** argv) {
  using namespace quor::atlas;
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode != "build" && mode != "check") {
    std::fprintf(stderr, "usage: quor-atlas build|check ART_DIR RESOURCES_DIR\n");
    return 2;
  }
  const std::filesystem::path art = argv[2];
  const std::filesystem::path resources = argv[3];
  const ManifestResult read = ReadManifest(art / "atlases.json");
  if (!read.manifest) {
    std::fprintf(stderr, "quor-atlas: %s\n", read.error.c_str());
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const BuildOutcome outcome =
      mode == "build" ? Build(*read.manifest, art, resources) : Check(*read.manifest, art, resources);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& line : outcome.lines) std::fprintf(outcome.ok ? stdout : stderr, "%s\n", line.c_str());
  if (mode == "build") std::printf("quor-atlas: built in %.2f s\n", seconds);
  return outcome.ok ? 0 : 1;
}
