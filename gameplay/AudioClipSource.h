#pragma once
// Where the audio manager gets its clips: song clips asynchronously by the song's File, effect
// clips at once by name, and the progress of a running song download. The default goes through
// the resource manager and the resource kit; tests install a scripted source.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class AudioClip;
}

class AudioClipSource {
 public:
  using SongLoaded = std::function<void(std::shared_ptr<eng::AudioClip> clip)>;  // null on failure
  virtual ~AudioClipSource() = default;
  // Answers once, later or at once; the clip carries the name File.
  virtual void LoadSong(const std::string& file, SongLoaded onload) = 0;
  // The built-in effect clip ("Music/Fx/<name>"); null when missing.
  virtual std::shared_ptr<eng::AudioClip> LoadFx(const std::string& name) = 0;
  // Progress 0..1 of the running download whose address contains file; none without one or
  // when it reports a network or HTTP error.
  virtual std::optional<float> DownloadProgress(const std::string& file) const = 0;

  static AudioClipSource& Current();
  // Null restores the resource manager's.
  static void Use(std::unique_ptr<AudioClipSource> source);
};
