#pragma once
// Send effects and the kick-driven ducking of the electronic styles.
#include <vector>

#include "tools/songgen/StereoBuffer.h"

namespace quor::songgen {

// Wet signal of a plate-like room: parallel damped combs into allpass diffusers, per channel.
// room and damping are 0..1.
StereoBuffer Reverberate(const StereoBuffer& send, float room, float damping);

// Wet signal of an echo that bounces between the channels, darker on each repeat.
StereoBuffer PingPongDelay(const StereoBuffer& send, int delayFrames, float feedback);

// Pulls the bus down at each kick and lets it swell back: the pumping of dance music.
void DuckUnderKicks(StereoBuffer& bus, const std::vector<int>& kickFrames, float depth);

}  // namespace quor::songgen
