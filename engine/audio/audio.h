#pragma once
// The audio module: clips, sources, the mixer and its DSP clock, spectra, onset analysis.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OnsetAnalyser.h"
#include "engine/audio/Spectrum.h"
