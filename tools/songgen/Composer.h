#pragma once
// From a song's description to its score: form, chords and the four parts.
#include "tools/songgen/Score.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {

Score ComposeSong(const SongSpec& spec);

}  // namespace quor::songgen
