#pragma once
// 16-bit interleaved PCM: what is written to files, and what determinism is checked on.
#include <cstdint>
#include <vector>

#include "tools/songgen/StereoBuffer.h"

namespace quor::songgen {

std::vector<int16_t> ToPcm16(const StereoBuffer& buffer);
// FNV-1a over the samples' little-endian bytes.
uint64_t PcmDigest(const std::vector<int16_t>& pcm);

}  // namespace quor::songgen
