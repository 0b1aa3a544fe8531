#pragma once
// The game's one loader: every configuration text read once at start-up, notes texts and song clips
// loaded on demand through the resource kit and kept, and built-in resources by kind and name. It
// is also where the table readers get their texts, and it pumps the kit once per frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "core/tables/ITableTextSource.h"
#include "reskit/ResType.h"

namespace eng {
class AudioClip;
class Sprite;
class Template;
class Texture;
}  // namespace eng

namespace Vantrel {
class ResmgrNative;
}

// What Load<T> answers for each kind of built-in asset; the text of a text asset is std::string.
template <class T>
struct BuiltinLoader;
template <>
struct BuiltinLoader<eng::Template> {
  using Result = std::shared_ptr<const eng::Template>;
  static Result Load(const std::string& path, ResType type);
};
template <>
struct BuiltinLoader<eng::AudioClip> {
  using Result = std::shared_ptr<eng::AudioClip>;
  // Sound effects are decoded into memory, music streams from its file.
  static Result Load(const std::string& path, ResType type);
};
template <>
struct BuiltinLoader<eng::Texture> {
  using Result = std::shared_ptr<eng::Texture>;
  static Result Load(const std::string& path, ResType type);
};
template <>
struct BuiltinLoader<std::string> {
  using Result = std::optional<std::string>;
  static Result Load(const std::string& path, ResType type);
};

class ResourceManager : public MonoSingleton<ResourceManager>, public ITableTextSource {
  ENG_COMPONENT(ResourceManager)

 public:
  using TextLoaded = std::function<void(std::optional<std::string> text)>;
  using AudioLoaded = std::function<void(std::shared_ptr<eng::AudioClip> clip)>;
  using AudioLoadHandler = AudioLoaded;

  // Song clips by their path ("Songs/1001.mp3"); only grows.
  std::map<std::string, std::shared_ptr<eng::AudioClip>> loadedAudio;
  // Kept empty: nothing stores textures or sprites here.
  std::map<std::string, std::shared_ptr<eng::Texture>> loadedTextures;
  std::map<std::string, std::shared_ptr<eng::Sprite>> loadedSprites;
  // Configuration texts by their path in the configuration group, notes texts by their path.
  std::map<std::string, std::string> loadedTexts;

  Vantrel::ResmgrNative* Resmgr() const;

  // Reads every file of the configuration group; finish runs once when all have answered (at once
  // for an empty group). Without the group in the version state the shipped list is read instead,
  // so start-up always goes on. Installs this loader as the table readers' text source.
  void LoadAllConfig(std::function<void()> finish);
  // The stored text of the path (".txt" added when missing); never loads.
  std::optional<std::string> LoadText(const std::string& file) const override;
  // The stored text at once, else a load from the resources group. An empty or failed load answers
  // none and stores nothing, so the next request tries again.
  void LoadText(const std::string& file, TextLoaded onload);
  // A clip is stored for the audio path ("1001" means "Songs/1001.mp3").
  bool IsLoaded(const std::string& file) const;
  std::shared_ptr<eng::AudioClip> LoadAudio(const std::string& file) const;
  void LoadAudio(const std::string& file, AudioLoaded onload, std::function<void(float)> onProgress);
  // Downloads the marked files of the configuration group (nothing calls it).
  void BackgroudUpdate();

  // The built-in resource at the kind's folder + name, uncached; empty for a kind outside ResType.
  template <class T>
  typename BuiltinLoader<T>::Result Load(ResType resType, const std::string& resName) const {
    const std::optional<std::string> path = ResourcePath(resType, resName);
    if (!path) return {};
    return BuiltinLoader<T>::Load(*path, resType);
  }
  static std::optional<std::string> ResourcePath(ResType resType, const std::string& resName);

  static std::string NormaliseTextPath(const std::string& file);
  static std::string NormaliseAudioPath(const std::string& file);

 protected:
  void Update() override;

 private:
  void LoadShippedConfig(std::function<void()> finish);
};
