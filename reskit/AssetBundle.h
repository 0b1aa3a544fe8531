#pragma once
// A packed asset archive: on this platform a zip file whose entries are assets named by their
// path inside it ("sounds/bgm_1.mp3"). Archives come from the kit's group "game-117" as bytes.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AudioClip;
class Template;
}  // namespace eng

namespace Vantrel {

class AssetBundle {
 public:
  // Null (logged) when the bytes are not an archive.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, std::string name);
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  std::vector<std::string> GetAllAssetNames() const;
  // The entry of that path, or the first whose path without its extension is that name; names
  // compare without regard to case, as asset names do.
  std::optional<std::string> LoadAssetBytes(std::string_view asset) const;
  bool Contains(std::string_view asset) const { return LoadAssetBytes(asset).has_value(); }
  // A template asset; null (logged) when missing or invalid.
  std::shared_ptr<const eng::Template> LoadTemplate(std::string_view asset) const;
  // An audio asset: music streams from a file, so the bytes are kept under folder (once per asset).
  std::shared_ptr<eng::AudioClip> LoadAudioClip(std::string_view asset,
                                                const std::filesystem::path& folder) const;
  // Forgets the entries; assets already taken out stay with their holders.
  void Unload(bool unloadAllLoadedObjects);
  bool unloaded() const { return unloaded_; }

 private:
  AssetBundle(std::string name, std::map<std::string, std::string> entries)
      : name_(std::move(name)), entries_(std::move(entries)) {}

  std::string name_;
  std::map<std::string, std::string> entries_;  // lower-cased path -> bytes
  bool unloaded_ = false;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

}  // namespace Vantrel
