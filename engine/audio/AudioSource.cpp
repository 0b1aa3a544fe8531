/*
 * Plays one clip into a mixer's stereo output and keeps a history of what it played for spectrum
 * queries. Control methods change the state, position and schedule under mutex_, and MixInto takes
 * the same lock for a whole block, so a change takes effect between blocks. Positions are whole
 * clip frames plus a fraction counted in units of 1 / kOutputRate. Methods ending in Locked, and
 * MixFrames, expect the caller to hold mutex_.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/kernel/Log.h"

namespace eng {
namespace {

int64_t DspFrameOf(double dspTime) {
  return std::llround(dspTime * Mixer::kOutputRate);
}

}  // namespace

AudioSource::AudioSource(Mixer& mixer) : mixer_(&mixer) {
  mixer.Register(this);
}

AudioSource::AudioSource() : AudioSource(Mixer::Main()) {}

AudioSource::~AudioSource() {
  if (mixer_) mixer_->Unregister(this);
}

// Clearing mixer_ keeps the destructor from calling Unregister on a mixer that is gone.
void AudioSource::Detach() {
  std::lock_guard lock(mutex_);
  mixer_ = nullptr;
  StopLocked();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  {
    std::lock_guard lock(mutex_);
    // Setting the same clip again leaves playback and position as they are.
    if (clip == clip_) return;
  }
  // Opening a streaming clip reads its file: done outside the lock that the mixer waits on.
  std::unique_ptr<ClipReader> reader = clip ? std::make_unique<ClipReader>(clip) : nullptr;
  {
    std::lock_guard lock(mutex_);
    // Rewinds and drops the end time, so both must be set after the clip.
    StopLocked();
    clip_ = std::move(clip);
    reader_.swap(reader);
  }
  // `reader` now holds the previous clip's reader, closed here outside the lock.
}

std::shared_ptr<AudioClip> AudioSource::clip() const {
  std::lock_guard lock(mutex_);
  return clip_;
}

float AudioSource::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

void AudioSource::SetVolume(float volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::mute() const {
  std::lock_guard lock(mutex_);
  return mute_;
}

void AudioSource::SetMute(bool mute) {
  std::lock_guard lock(mutex_);
  mute_ = mute;
}

bool AudioSource::loop() const {
  std::lock_guard lock(mutex_);
  return loop_;
}

void AudioSource::SetLoop(bool loop) {
  std::lock_guard lock(mutex_);
  loop_ = loop;
}

// Keeps the position: it starts where SetTime left it, resumes a paused source and starts a
// scheduled one at once.
void AudioSource::Play() {
  std::lock_guard lock(mutex_);
  if (!clip_) {
    Log::Warning("audio: Play on a source without a clip");
    return;
  }
  state_ = State::Playing;
  paused_ = false;
}

void AudioSource::PlayDelayed(double seconds) {
  if (!mixer_) {
    Log::Warning("audio: PlayDelayed on a source whose mixer is gone");
    return;
  }
  // PlayScheduled takes the lock itself. A negative delay counts as zero.
  PlayScheduled(mixer_->dspTime() + std::max(seconds, 0.0));
}

void AudioSource::PlayScheduled(double dspTime) {
  std::lock_guard lock(mutex_);
  if (!clip_) {
    Log::Warning("audio: PlayScheduled on a source without a clip");
    return;
  }
  state_ = State::Scheduled;
  paused_ = false;
  // A time already past is allowed; MixInto then starts at the beginning of its next block.
  startSample_ = DspFrameOf(dspTime);
}

void AudioSource::SetScheduledEndTime(double dspTime) {
  std::lock_guard lock(mutex_);
  // Kept at 0 or above because -1 means that no end is set.
  endSample_ = std::max<int64_t>(DspFrameOf(dspTime), 0);
}

void AudioSource::Pause() {
  std::lock_guard lock(mutex_);
  // Ignored when stopped, so a stopped source never reports itself as paused.
  if (state_ != State::Stopped) paused_ = true;
}

void AudioSource::UnPause() {
  std::lock_guard lock(mutex_);
  paused_ = false;
}

void AudioSource::Stop() {
  std::lock_guard lock(mutex_);
  StopLocked();
}

// Also the rewind: the next Play starts at frame 0 with no end time.
void AudioSource::StopLocked() {
  state_ = State::Stopped;
  paused_ = false;
  endSample_ = -1;
  whole_ = 0;
  frac_ = 0;
}

bool AudioSource::isPlaying() const {
  std::lock_guard lock(mutex_);
  // A source still waiting for its scheduled start counts as playing.
  return state_ != State::Stopped && !paused_;
}

bool AudioSource::isPaused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

double AudioSource::time() const {
  std::lock_guard lock(mutex_);
  if (!clip_) return 0.0;
  // For a 44100 Hz clip, whole_ 22050 with frac_ 0 is 0.5 seconds.
  return (static_cast<double>(whole_) + static_cast<double>(frac_) / Mixer::kOutputRate) / clip_->frequency();
}

void AudioSource::SetTime(double seconds) {
  std::lock_guard lock(mutex_);
  if (!clip_) return;
  SetTimeSamplesLocked(static_cast<int64_t>(std::floor(std::max(seconds, 0.0) * clip_->frequency())));
}

int64_t AudioSource::timeSamples() const {
  std::lock_guard lock(mutex_);
  return clip_ ? whole_ : 0;
}

void AudioSource::SetTimeSamples(int64_t samples) {
  std::lock_guard lock(mutex_);
  if (clip_) SetTimeSamplesLocked(samples);
}

void AudioSource::SetTimeSamplesLocked(int64_t samples) {
  // The length itself is allowed: the next mix then ends the clip or wraps it.
  whole_ = std::clamp<int64_t>(samples, 0, clip_->samples());
  frac_ = 0;
}

bool AudioSource::GetSpectrumData(float* out, int size, int channel) const {
  return SpectrumOfHistory(history_, mutex_, out, size, channel);
}

// Adds to out, which already may hold other sound, and pushes exactly frames entries to the
// history on each path, so the history keeps pace with the output.
void AudioSource::MixInto(float* out, int frames, int64_t dspStart) {
  std::lock_guard lock(mutex_);
  if (!clip_ || state_ == State::Stopped || paused_) {
    history_.PushSilence(frames);
    return;
  }
  int from = 0;
  if (state_ == State::Scheduled) {
    if (startSample_ >= dspStart + frames) {
      history_.PushSilence(frames);
      return;
    }
    // With dspStart 1000, 512 frames, start 1200 and end 1300, from is 200 and to is 300: 200
    // silent frames, 100 mixed, 212 silent.
    from = static_cast<int>(std::max<int64_t>(startSample_ - dspStart, 0));
    state_ = State::Playing;
  }
  int to = frames;
  const bool endsHere = endSample_ >= 0 && endSample_ < dspStart + frames;
  // The lower bound from keeps the range empty, not negative, when the end lies before the start.
  if (endsHere) to = static_cast<int>(std::clamp<int64_t>(endSample_ - dspStart, from, frames));

  history_.PushSilence(from);
  int played = from;
  MixFrames(out, from, to, played);
  // played falls short of to when the clip runs out inside the block; the remainder counts as
  // silence.
  history_.PushSilence(frames - played);
  if (endsHere) StopLocked();
}

// Linear interpolation between the two clip frames around the position; at the output rate the
// fraction stays 0 and the clip's samples pass through untouched.
void AudioSource::MixFrames(float* out, int from, int to, int& played) {
  const AudioClip& clip = *clip_;
  const int64_t length = clip.samples();
  const int64_t rate = clip.frequency();
  const bool stereo = clip.channels() >= 2;
  // A muted source still advances and pushes zeros, so unmuting does not resume at an old
  // position.
  const float gain = mute_ ? 0.0f : volume_;
  // A position at or past the end (a seek there, or the last frame just played) ends or wraps.
  auto atEnd = [&] {
    if (whole_ < length) return false;
    if (!loop_) {
      StopLocked();
      return true;
    }
    // The remainder keeps the overshoot of a fast clip: position 101 in a clip of 100 frames
    // becomes 1.
    whole_ %= length;
    return false;
  };
  if (atEnd()) return;
  for (int n = from; n < to; ++n) {
    const float* a = reader_->Frame(whole_);
    float left = a[0], right = stereo ? a[1] : a[0];
    if (frac_ != 0) {
      // A looping clip blends its last frame into frame 0, so the seam is interpolated too.
      const int64_t next = (whole_ + 1 == length && loop_) ? 0 : whole_ + 1;
      const float* b = reader_->Frame(next);
      const float t = static_cast<float>(frac_) / Mixer::kOutputRate;
      const float bLeft = b[0], bRight = stereo ? b[1] : b[0];
      left += (bLeft - left) * t;
      right += (bRight - right) * t;
    }
    left *= gain;
    right *= gain;
    out[2 * n] += left;
    out[2 * n + 1] += right;
    history_.Push(left, right);
    played = n + 1;

    // Integer steps do not drift. At half the output rate, frac_ alternates between 0 and half of
    // kOutputRate, and whole_ moves on every second output frame.
    frac_ += rate;
    while (frac_ >= Mixer::kOutputRate) {
      frac_ -= Mixer::kOutputRate;
      ++whole_;
    }
    // Tested right after the step, so a finished clip is stopped in this block and not one block
    // later.
    if (atEnd()) return;
  }
}

}  // namespace eng
