/*
 * Turns float stereo into interleaved 16-bit samples, left before right, and folds such samples
 * into one 64-bit hash, splitting each by shifts so that the machine's byte order does not matter.
 */
#include "tools/songgen/Pcm.h"

#include <algorithm>
#include <cmath>

namespace quor::songgen {
namespace {

int16_t ToSample(float x) {
  // The same factor on both sides keeps 0 at 0; full scale is 32767 and -32767, never -32768.
  float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lround(scaled));
}

}  // namespace

std::vector<int16_t> ToPcm16(const StereoBuffer& buffer) {
  std::vector<int16_t> pcm(static_cast<size_t>(buffer.Frames()) * 2);
  for (int i = 0; i < buffer.Frames(); ++i) {
    pcm[2 * i] = ToSample(buffer.left[i]);
    pcm[2 * i + 1] = ToSample(buffer.right[i]);
  }
  return pcm;
}

uint64_t PcmDigest(const std::vector<int16_t>& pcm) {
  uint64_t h = 14695981039346656037ull;
  auto feed = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  for (int16_t s : pcm) {
    uint16_t u = static_cast<uint16_t>(s);
    feed(static_cast<uint8_t>(u & 0xff));
    feed(static_cast<uint8_t>(u >> 8));
  }
  return h;
}

}  // namespace quor::songgen
