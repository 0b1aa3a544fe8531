#pragma once
// A song from its description to finished stereo samples.
#include "tools/songgen/SongSpec.h"
#include "tools/songgen/StereoBuffer.h"

namespace quor::songgen {

// Frames of a song of that length at kSampleRate.
int FramesFor(double seconds);
// Empty (with a logged error) for a length or tempo of 0 or less.
StereoBuffer RenderSong(const SongSpec& spec);

}  // namespace quor::songgen
