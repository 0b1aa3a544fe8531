#pragma once
// What the free-gift and not-enough-coins windows share: finding their controls, the song or skin
// they present, and how they show it (name, author, picture, preview buttons).
#include <any>
#include <optional>
#include <string>

#include "core/tables/SkinData.h"
#include "core/tables/SongData.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GiftWindowParts {

eng::GameObject* Find(const char* owner, eng::GameObject* root, const std::string& path);
template <class C>
eng::Ref<C> FindComponent(const char* owner, eng::GameObject* root, const std::string& path) {
  eng::GameObject* o = Find(owner, root, path);
  return eng::Ref<C>(o ? o->GetComponent<C>() : nullptr);
}

// The argument as a song or a skin (neither for anything else).
struct Item {
  std::optional<SongData> song;
  std::optional<SkinData> skin;
  static Item From(const std::any& obj);
};

// The presented item's header: "Med/Head/MusicName", "Med/Head/Author", "Med/Head/HeadImage",
// "Med/Head/PlayBtn" and "Med/Head/StopBtn".
struct Head {
  eng::Ref<eng::Text> musicName, author;
  eng::Ref<eng::Image> picture;
  eng::Ref<eng::Button> playSongBtn, stopSongBtn;
  void FindIn(const char* owner, eng::GameObject* root);
  // Name, author and cover of a song; a skin's localised name and picture without author or
  // preview buttons.
  void ShowItem(const Item& item) const;
  void ShowPreviewing(bool on) const;
};

// Marks the skin unlocked and equipped, moves the shop's preview to it and drops the custom
// background.
void EquipSkin(int skinId);

}  // namespace GiftWindowParts
