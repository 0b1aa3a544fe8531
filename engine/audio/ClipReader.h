#pragma once
// One reader's cursor over a clip's frames. In-memory clips are read in place; streaming clips are
// decoded from their own file handle a block ahead of the reader, and a jump (seek, loop) re-seeks.
//
// Not thread-safe: one user at a time (a source under its lock, or the onset analyser). Open it on
// the main thread: the constructor opens the file and decodes the first block.
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class ClipReader {
 public:
  // Decoded frames kept ahead of the reader of a streaming clip (about 0.1 s at 44.1 kHz).
  static constexpr int kReadAheadFrames = 4096;

  explicit ClipReader(std::shared_ptr<const AudioClip> clip);
  ~ClipReader();
  ClipReader(const ClipReader&) = delete;
  ClipReader& operator=(const ClipReader&) = delete;

  const AudioClip& clip() const { return *clip_; }
  // The clip's channels() samples of one frame. Frames outside the clip, or that the decoder could
  // not give, read as silence. Valid until the next call.
  const float* Frame(int64_t index);
  // How many frames, from index on, the pointer that Frame(index) just answered covers (at least
  // one): a reader of long runs takes them in one go.
  int64_t RunFrom(int64_t index) const;
  // Blocks decoded so far (streaming clips): shows that decoding follows the reader.
  int64_t blocksDecoded() const { return blocksDecoded_; }

 private:
  void DecodeBlockAt(int64_t index);

  std::shared_ptr<const AudioClip> clip_;
  SNDFILE* file_ = nullptr;
  std::vector<float> block_;
  std::vector<float> silence_;
  int64_t blockStart_ = 0;
  int64_t blockFrames_ = 0;
  int64_t filePosition_ = 0;  // next frame the decoder gives without seeking
  int64_t blocksDecoded_ = 0;
};

}  // namespace eng
