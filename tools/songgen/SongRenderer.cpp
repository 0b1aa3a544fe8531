/*
 * Renders a song part by part into one stereo mix. Drums come first, since they yield the kick
 * positions that the bass and chords are then ducked under. Bass, chords and lead take turns in a
 * single scratch buffer, and each is added to the mix and, where wanted, to the reverb or delay
 * send. The two effects run once over their collected sends, and mastering comes last because it
 * needs the complete mix.
 */
#include "tools/songgen/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/kernel/Log.h"
#include "tools/songgen/Composer.h"
#include "tools/songgen/DrumSynth.h"
#include "tools/songgen/Effects.h"
#include "tools/songgen/Master.h"
#include "tools/songgen/StyleSheet.h"
#include "tools/songgen/ToneSynth.h"

namespace quor::songgen {
namespace {

constexpr double kFadeSeconds = 4.0;
// Below 40 seconds this share is the shorter of the two: a 20-second render fades for 2 seconds,
// not 4.
constexpr double kFadeShareOfShortRender = 0.1;
constexpr float kReverbDamping = 0.5f;
constexpr float kLeadPan = 0.12f;
constexpr float kChordReverb = 0.5f;  // share of a part that goes to the reverb send
constexpr float kLeadReverb = 0.35f;
constexpr float kLeadDelay = 0.5f;
constexpr float kBassDuck = 0.5f;

struct DrumPlacement {
  float gain, pan, reverb;
};

DrumPlacement PlacementOf(Drum drum, const MixLevels& mix) {
  switch (drum) {
    case Drum::Kick:
      return {mix.kick, 0.0f, 0.0f};
    case Drum::Snare:
      return {mix.snare, 0.0f, 0.25f};
    case Drum::Clap:
      return {mix.snare * 0.7f, 0.08f, 0.35f};
    case Drum::ClosedHat:
      return {mix.hats, 0.25f, 0.0f};
    case Drum::OpenHat:
      return {mix.hats * 0.8f, -0.2f, 0.1f};
    case Drum::Crash:
      return {mix.hats * 1.3f, -0.3f, 0.2f};
  }
  // Reached only by a value outside the enum; a gain of 0 makes it silent.
  return {0.0f, 0.0f, 0.0f};
}

class Timeline {
 public:
  // Frames are kept as a fraction and rounded per position, so rounding errors do not add up along
  // the song. At 120 BPM a beat is 0.5 * 44100 = 22050 frames.
  explicit Timeline(double bpm) : framesPerBeat_(60.0 / bpm * kSampleRate) {}
  int Frame(double beat) const { return static_cast<int>(std::lround(beat * framesPerBeat_)); }

 private:
  double framesPerBeat_;
};

void AddPanned(StereoBuffer& out, const std::vector<float>& mono, int start, float gain, float pan) {
  // Constant-power panning: pan -1..1 maps to an angle of 0..pi/2, so the squares of both sides
  // sum to the same value everywhere. The factor sqrt(2) makes the centre neutral: pan 0 gives
  // 0.707 * 1.414 = 1 on each side, and pan -1 gives 1.414 left and 0 right.
  float angle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  float left = std::cos(angle) * std::numbers::sqrt2_v<float> * gain;
  float right = std::sin(angle) * std::numbers::sqrt2_v<float> * gain;
  out.AddMono(mono, start, left, right);
}

void RenderDrums(const Score& score, const StyleSheet& style, const Timeline& time, Rng rng,
                 StereoBuffer& mix, StereoBuffer& reverbSend, std::vector<int>& kickFrames) {
  for (size_t i = 0; i < score.drums.size(); ++i) {
    const DrumHit& hit = score.drums[i];
    int start = time.Frame(hit.beat);
    // Hits outside the render are dropped before their kick frame is recorded, so kickFrames holds
    // only positions inside the mix.
    if (start < 0 || start >= mix.Frames()) continue;
    if (hit.drum == Drum::Kick) kickFrames.push_back(start);
    // Forking by index gives each hit its own stream, whatever was skipped or drawn before it.
    std::vector<float> samples = RenderDrum(style.kit, hit.drum, hit.velocity, rng.Fork(i));
    DrumPlacement place = PlacementOf(hit.drum, style.mix);
    AddPanned(mix, samples, start, place.gain, place.pan);
    if (place.reverb > 0.0f) AddPanned(reverbSend, samples, start, place.gain * place.reverb, place.pan);
  }
}

void RenderPart(const std::vector<Note>& notes, const TonePatch& patch, float pan, const Timeline& time,
                Rng rng, StereoBuffer& out) {
  // The buffer still holds the previous part, which would otherwise be mixed in twice.
  out.Clear();
  for (size_t i = 0; i < notes.size(); ++i) {
    const Note& note = notes[i];
    int start = time.Frame(note.beat);
    // Measured between two rounded positions, so a note that ends where the next begins meets it
    // on the same frame. The minimum of 1 keeps very short notes from getting an empty gate.
    int gate = std::max(1, time.Frame(note.beat + note.length) - start);
    RenderTone(patch, static_cast<float>(note.pitch), start, gate, note.velocity, pan, rng.Fork(i), out);
  }
}

}  // namespace

int FramesFor(double seconds) {
  return seconds > 0.0 ? static_cast<int>(std::lround(seconds * kSampleRate)) : 0;
}

StereoBuffer RenderSong(const SongSpec& spec) {
  int frames = FramesFor(spec.seconds);
  // Must come before Timeline, which divides by the tempo.
  if (frames <= 0 || spec.bpm <= 0.0) {
    eng::Log::Error("songgen: cannot render '" + spec.name + "': length and tempo must be above 0");
    return {};
  }
  Score score = ComposeSong(spec);
  StyleSheet style = StyleSheetFor(spec.style);
  Timeline time(spec.bpm);
  // Fork leaves its source unchanged, so the order of the forks below does not matter, and extra
  // draws in one part leave the others alone.
  Rng rng = Rng(spec.seed).Fork("voices");

  StereoBuffer mix(frames), reverbSend(frames), delaySend(frames), part(frames);
  std::vector<int> kickFrames;
  RenderDrums(score, style, time, rng.Fork("drums"), mix, reverbSend, kickFrames);

  // The bass always gives way to the kick a little, so each beat stays clear; the chords only
  // where the style pumps.
  RenderPart(score.bass, style.bass, 0.0f, time, rng.Fork("bass"), part);
  // The larger amount wins: a sidechain of 0.2 still ducks the bass by 0.5, one of 0.8 by 0.8.
  DuckUnderKicks(part, kickFrames, std::max(kBassDuck, style.sidechain));
  mix.Add(part, style.mix.bass);
  RenderPart(score.chords, style.chords, 0.0f, time, rng.Fork("chords"), part);
  // Sent before the ducking, so the chords' reverb does not pump with the kick.
  reverbSend.Add(part, style.mix.chords * kChordReverb);
  DuckUnderKicks(part, kickFrames, style.sidechain);
  mix.Add(part, style.mix.chords);

  RenderPart(score.lead, style.lead, kLeadPan, time, rng.Fork("lead"), part);
  mix.Add(part, style.mix.lead);
  reverbSend.Add(part, style.mix.lead * kLeadReverb);
  delaySend.Add(part, style.mix.lead * kLeadDelay);

  mix.Add(Reverberate(reverbSend, style.reverbRoom, kReverbDamping), style.mix.reverb);
  // Beat 0 is frame 0, so the position of a beat also serves as a length: 0.75 beats at 120 BPM is
  // 16538 frames.
  int delayFrames = time.Frame(style.delayBeats);
  mix.Add(PingPongDelay(delaySend, delayFrames, style.delayFeedback), style.mix.delay);

  MasterMix(mix, std::min(kFadeSeconds, spec.seconds * kFadeShareOfShortRender));
  return mix;
}

}  // namespace quor::songgen
