#pragma once
// The older sprite registry, made from the built-in template "SpriteManager": sprites by name from
// its atlases and sprite groups, a default sprite, and the desaturation material of grey images.
//
// Its template names everything by resource path:
//   { "type": "SpriteManager", "defaultSprite": "PlayingSprite/default", "deSaturatShader": "UI/Desaturate",
//     "spriteGroups": ["SpriteGroups/Common"], "spriteAtlas": ["PlayingSprite"] }
// A sprite group is a text resource {"GroupName": "...", "Sprites": ["Atlas/sprite", ...]}.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "reskit/SpriteGroup.h"

namespace eng {
class Image;
}

class SpriteManager : public eng::Component {
  ENG_COMPONENT(SpriteManager)

 public:
  static constexpr const char* kTemplate = "SpriteManager";

  // Names compared without regard to case; the first sprite of a name wins.
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  static inline std::mutex syncRoot;
  static inline std::vector<std::shared_ptr<eng::SpriteAtlas>> SpriteAtlasList;
  static inline std::map<std::string, std::shared_ptr<eng::Sprite>, NoCase> SpritesMap;

  // Made from the template on first access; null (logged) when the template has no SpriteManager.
  static SpriteManager* Instance();
  // "" gives the default sprite; then the atlases in order, then the groups' sprites, else the
  // default sprite and a debug line.
  static std::shared_ptr<eng::Sprite> GetSprite(const std::string& name);
  static std::shared_ptr<eng::Sprite> GetDefaultSprite();

  const std::shared_ptr<eng::Sprite>& DefaultSprite() const { return mDefaultSprite; }
  // Grey: the desaturation material, and red set to 0 (the grey shader reads it).
  void SetGray(eng::Image& image) const;
  eng::Routine Initialize();

  std::shared_ptr<eng::Sprite> mDefaultSprite;
  std::shared_ptr<eng::Material> DeSaturatMat;
  std::vector<SpriteGroup> spriteValues;
  std::vector<std::shared_ptr<eng::SpriteAtlas>> spriteAtlas;

  static void DeclareFields(eng::Fields<SpriteManager>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Resolves the names the template gave into sprites, atlases and the material.
  void ResolveTemplateFields();
  void FillStaticMaps();

  std::string defaultSpriteName_;
  std::string deSaturatShader_ = "UI/Desaturate";
  std::vector<std::string> spriteGroupPaths_;
  std::vector<std::string> atlasNames_;

  static inline eng::Ref<SpriteManager> mInstance;
};
