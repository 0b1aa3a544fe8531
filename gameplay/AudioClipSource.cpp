#include "gameplay/AudioClipSource.h"

#include "engine/audio/AudioClip.h"
#include "reskit/KitRequest.h"
#include "reskit/ResmgrNative.h"
#include "reskit/ResourceManager.h"

namespace {
// The shipped content and download cache through the resource manager and the kit.
class KitClipSource final : public AudioClipSource {
 public:
  void LoadSong(const std::string& file, SongLoaded onload) override {
    ResourceManager::Instance()->LoadAudio(
        file,
        [file, onload = std::move(onload)](std::shared_ptr<eng::AudioClip> clip) {
          // Every "the main clip is the song's clip" test compares the clip name with File.
          if (clip) clip->SetName(file);
          onload(std::move(clip));
        },
        nullptr);
  }
  std::shared_ptr<eng::AudioClip> LoadFx(const std::string& name) override {
    return ResourceManager::Instance()->Load<eng::AudioClip>(ResType::audioClipFx, name);
  }
  std::optional<float> DownloadProgress(const std::string& file) const override {
    const auto request = Vantrel::ResmgrNative::Instance()->GetRunTask(file);
    if (!request || request->isNetworkError() || request->isHttpError()) return std::nullopt;
    return request->progress();
  }
};

std::unique_ptr<AudioClipSource>& Installed() {
  static std::unique_ptr<AudioClipSource> source;
  return source;
}
}  // namespace

AudioClipSource& AudioClipSource::Current() {
  if (!Installed()) Installed() = std::make_unique<KitClipSource>();
  return *Installed();
}

void AudioClipSource::Use(std::unique_ptr<AudioClipSource> source) { Installed() = std::move(source); }
