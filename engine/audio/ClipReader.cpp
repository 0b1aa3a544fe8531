/*
 * Hands out a clip's frames by index. In-memory clips answer with pointers into their own data;
 * streaming ones go through one decoded block, which Frame replaces when the index leaves it.
 * RunFrom describes the block that Frame left in place, so it follows a Frame call with the same
 * index.
 */
#include "engine/audio/ClipReader.h"

#include <algorithm>

#include "engine/kernel/Log.h"

namespace eng {

ClipReader::ClipReader(std::shared_ptr<const AudioClip> clip)
    : clip_(std::move(clip)), silence_(static_cast<size_t>(clip_->channels()), 0.0f) {
  if (!clip_->streaming()) return;
  SF_INFO info{};
  file_ = sf_open(clip_->path().c_str(), SFM_READ, &info);
  if (!file_) {
    // The file went away after the clip was loaded: the clip plays as silence.
    Log::Error("audio: cannot reopen '" + clip_->path() + "': " + sf_strerror(nullptr));
    return;
  }
  if (info.channels != clip_->channels()) {
    Log::Error("audio: '" + clip_->path() + "' changed since it was loaded");
    sf_close(file_);
    file_ = nullptr;
    return;
  }
  block_.resize(static_cast<size_t>(kReadAheadFrames) * clip_->channels());
  DecodeBlockAt(0);
}

ClipReader::~ClipReader() {
  if (file_) sf_close(file_);
}

const float* ClipReader::Frame(int64_t index) {
  if (index < 0 || index >= clip_->samples()) return silence_.data();
  const int channels = clip_->channels();
  if (!clip_->streaming()) return clip_->data().data() + index * channels;
  if (!file_) return silence_.data();
  // Tests the full block size, not blockFrames_, so after a short read or a failed seek the rest
  // of that span answers silence without decoding again on each call.
  if (index < blockStart_ || index >= blockStart_ + kReadAheadFrames) DecodeBlockAt(index);
  if (index >= blockStart_ + blockFrames_) return silence_.data();  // the decoder ended early
  return block_.data() + (index - blockStart_) * channels;
}

int64_t ClipReader::RunFrom(int64_t index) const {
  // silence_ holds a single frame, so wherever Frame answers with it the run is 1.
  if (index < 0 || index >= clip_->samples()) return 1;
  if (!clip_->streaming()) return clip_->samples() - index;
  if (!file_ || index < blockStart_ || index >= blockStart_ + blockFrames_) return 1;
  return blockStart_ + blockFrames_ - index;
}

void ClipReader::DecodeBlockAt(int64_t index) {
  // Reading straight on needs no seek: a full block from 0 leaves filePosition_ at 4096, the next
  // index wanted.
  if (index != filePosition_) {
    const sf_count_t at = sf_seek(file_, index, SEEK_SET);
    if (at < 0) {
      Log::Error("audio: cannot seek '" + clip_->path() + "' to frame " + std::to_string(index));
      blockStart_ = index;
      blockFrames_ = 0;
      // Matches no valid index, so the next decode has to seek.
      filePosition_ = -1;
      return;
    }
    filePosition_ = at;
  }
  const sf_count_t got = sf_readf_float(file_, block_.data(), kReadAheadFrames);
  blockStart_ = index;
  blockFrames_ = std::max<sf_count_t>(got, 0);
  filePosition_ += blockFrames_;
  ++blocksDecoded_;
}

}  // namespace eng
