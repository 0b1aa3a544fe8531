// quor-shot-match PICTURE REFERENCE: exit 0 when the picture a scripted run took matches its kept
// reference within the screen tests' tolerance, 1 with one line saying what differs, 2 on bad use.
#include <cstdio>
#include <string>

#include "engine/backend/sdl/RgbaImage.h"
#include "tests/support/ScreenshotCompare.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: quor-shot-match PICTURE REFERENCE\n", stderr);
    return 2;
  }
  const eng::RgbaImage picture = eng::LoadPng(argv[1]);
  if (picture.empty()) {
    std::fprintf(stderr, "quor-shot-match: cannot read the picture %s\n", argv[1]);
    return 1;
  }
  const std::string mismatch = quor::test::ScreenshotMismatch(picture, eng::LoadPng(argv[2]));
  if (!mismatch.empty()) {
    std::fprintf(stderr, "quor-shot-match: %s against %s: %s\n", argv[1], argv[2], mismatch.c_str());
    return 1;
  }
  return 0;
}
