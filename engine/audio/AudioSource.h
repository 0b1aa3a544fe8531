#pragma once
// A player of one clip at a time, registered with a mixer for its whole life.
//
// Its position is counted in the clip's own samples as the mixer renders them, so time() is what
// has been heard, exactly, whatever the frame rate. A non-looping source that plays its last sample
// stops and reads 0; a looping one wraps to 0 and goes on.
//
// Play() plays from the current position (0 after Stop or after the end), so "set time, then
// Play" starts mid-clip. Scheduled start and end are DSP-clock times (Mixer::dspTime), exact to
// the output sample; an end time already passed stops the source at the next rendered sample.
// While waiting for a scheduled start the source counts as playing.
//
// Main-thread API; see Mixer.h for the threading rule.
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/SampleHistory.h"

namespace eng {

class Mixer;

class AudioSource {
 public:
  explicit AudioSource(Mixer& mixer);
  // On the process's mixer.
  AudioSource();
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // A different clip stops the source and rewinds it; the same clip object changes nothing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  std::shared_ptr<AudioClip> clip() const;

  float volume() const;
  void SetVolume(float volume);  // clamped to [0, 1]
  // A muted source plays on in silence: its position moves.
  bool mute() const;
  void SetMute(bool mute);
  bool loop() const;
  void SetLoop(bool loop);

  void Play();
  void PlayDelayed(double seconds);
  void PlayScheduled(double dspTime);
  // Stops the source (as Stop) when the DSP clock reaches dspTime. Cleared by Stop, SetClip and the
  // end of the clip.
  void SetScheduledEndTime(double dspTime);
  // Pause keeps the position; UnPause resumes a paused source and does nothing otherwise.
  void Pause();
  void UnPause();
  // Rewinds to 0 and forgets any scheduled start or end.
  void Stop();

  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip, from the samples rendered; 0 without a clip.
  double time() const;
  // Clamped to [0, clip length]; a position at the very end ends the clip at the next sample.
  void SetTime(double seconds);
  int64_t timeSamples() const;
  void SetTimeSamples(int64_t samples);

  // Spectrum of this source's output (after volume and mute); see Spectrum.h. Answers false and
  // logs for an invalid size or channel, leaving out untouched.
  bool GetSpectrumData(float* out, int size, int channel) const;

 private:
  friend class Mixer;
  enum class State { Stopped, Scheduled, Playing };

  // Mixer side, under the mixer's lock.
  void MixInto(float* out, int frames, int64_t dspStart);
  void MixFrames(float* out, int from, int to, int& played);
  void Detach();

  void StopLocked();
  void SetTimeSamplesLocked(int64_t samples);

  Mixer* mixer_;
  mutable std::mutex mutex_;
  std::shared_ptr<AudioClip> clip_;
  std::unique_ptr<ClipReader> reader_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  State state_ = State::Stopped;
  bool paused_ = false;
  int64_t startSample_ = 0;  // DSP frame of a scheduled start
  int64_t endSample_ = -1;   // DSP frame of a scheduled end, -1 for none
  // Position: whole_ clip frames plus frac_ / Mixer::kOutputRate of a frame. Integer steps keep the
  // position exact over hours of resampled playback.
  int64_t whole_ = 0;
  int64_t frac_ = 0;
  SampleHistory history_;
};

}  // namespace eng
