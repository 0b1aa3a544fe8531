/*
 * Builds a sprite registry from a template and answers lookups by name. Instance() instantiates
 * the template, Awake() resolves the names given there into sprites, groups, atlases and the grey
 * material, then copies what can be looked up into the static SpriteAtlasList and SpritesMap.
 * GetSprite reads these statics and never creates the registry, so until Instance() has run its
 * fallback, the default sprite, is null.
 */
#include "reskit/SpriteManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "Debuger/GameLog.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Template.h"
#include "engine/ui/Image.h"
#include "reskit/BuiltinSprites.h"
#include "reskit/SpriteMgr.h"

namespace {

// Parsing runs without exceptions: malformed text gives a discarded value, which is no object, so
// it takes the logged path and yields an empty group.
SpriteGroup LoadGroup(const std::string& path) {
  SpriteGroup group;
  const nlohmann::json json = nlohmann::json::parse(eng::Resources::LoadText(path), nullptr, false);
  if (!json.is_object()) {
    GameLog::Error("SpriteManager: sprite group " + path + " is not a JSON object");
    return group;
  }
  group.GroupName = json.value("GroupName", std::string());
  // A name that is not a string keeps its place as an empty slot, so the indices FillStaticMaps
  // logs match the file.
  if (const auto sprites = json.find("Sprites"); sprites != json.end() && sprites->is_array())
    for (const nlohmann::json& name : *sprites)
      group.Sprites.push_back(name.is_string() ? ResolveSpritePath(name.get<std::string>()) : nullptr);
  return group;
}

}  // namespace

// std::tolower needs non-negative values, so the bytes are compared as unsigned char.
bool SpriteManager::NoCase::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

void SpriteManager::DeclareFields(eng::Fields<SpriteManager>& f) {
  f.Add("defaultSprite", &SpriteManager::defaultSpriteName_);
  f.Add("deSaturatShader", &SpriteManager::deSaturatShader_);
  f.Add("spriteGroups", &SpriteManager::spriteGroupPaths_);
  f.Add("spriteAtlas", &SpriteManager::atlasNames_);
}

// The lock is held while the template is instantiated and is not recursive, so nothing run from
// there may call Instance() again. On failure mInstance stays empty and the next call tries again.
SpriteManager* SpriteManager::Instance() {
  std::lock_guard lock(syncRoot);
  if (!mInstance) {
    eng::GameObject* object = eng::Instantiate(eng::Resources::LoadTemplate(kTemplate));
    SpriteManager* manager = object ? object->GetComponent<SpriteManager>() : nullptr;
    if (!manager) {
      GameLog::Error("Can not get a instance of SpriteManager from prefab.");
      if (object) eng::Destroy(object);
      return nullptr;
    }
    mInstance = manager;
  }
  return mInstance.Get();
}

void SpriteManager::Awake() {
  eng::DontDestroyOnLoad(gameObject());
  ResolveTemplateFields();
  FillStaticMaps();
}

void SpriteManager::OnDestroy() {
  // Another copy being destroyed must not clear the reference to the registered one.
  if (mInstance.Get() == this) mInstance = nullptr;
}

void SpriteManager::ResolveTemplateFields() {
  if (!defaultSpriteName_.empty()) mDefaultSprite = ResolveSpritePath(defaultSpriteName_);
  DeSaturatMat = std::make_shared<eng::Material>(deSaturatShader_);
  DeSaturatMat->SetName("DeSaturatMat");
  spriteValues.clear();
  for (const std::string& path : spriteGroupPaths_) spriteValues.push_back(LoadGroup(path));
  spriteAtlas.clear();
  for (const std::string& name : atlasNames_)
    spriteAtlas.push_back(SpriteMgr::Instance()->LoadAtlasCover(name));
}

// The maps are static and outlive the component, so they are emptied first. emplace keeps the
// entry already there: with "Cover" in one group and "cover" in a later one, the first stays.
void SpriteManager::FillStaticMaps() {
  SpritesMap.clear();
  SpriteAtlasList.clear();
  for (std::size_t i = 0; i < spriteValues.size(); ++i) {
    const std::vector<std::shared_ptr<eng::Sprite>>& sprites = spriteValues[i].Sprites;
    for (std::size_t j = 0; j < sprites.size(); ++j) {
      if (!sprites[j]) {
        GameLog::Error("Empty sprite, i {0}, j {1}", static_cast<int>(i), static_cast<int>(j));
        continue;
      }
      SpritesMap.emplace(sprites[j]->name(), sprites[j]);
    }
  }
  for (const std::shared_ptr<eng::SpriteAtlas>& atlas : spriteAtlas)
    if (atlas) SpriteAtlasList.push_back(atlas);
}

std::shared_ptr<eng::Sprite> SpriteManager::GetDefaultSprite() {
  return mInstance ? mInstance->mDefaultSprite : nullptr;
}

std::shared_ptr<eng::Sprite> SpriteManager::GetSprite(const std::string& name) {
  if (name.empty()) return GetDefaultSprite();
  for (const std::shared_ptr<eng::SpriteAtlas>& atlas : SpriteAtlasList)
    if (atlas->HasSprite(name)) return atlas->GetSprite(name);
  if (const auto found = SpritesMap.find(name); found != SpritesMap.end()) return found->second;
  GameLog::Debug("Missing Sprite : <color=magenta>[{0}]</color>", name);
  return GetDefaultSprite();
}

void SpriteManager::SetGray(eng::Image& image) const {
  image.SetMaterial(DeSaturatMat);
  eng::Color color = image.color();
  color.r = 0;
  image.SetColor(color);
}

eng::Routine SpriteManager::Initialize() {
  co_return;
}
