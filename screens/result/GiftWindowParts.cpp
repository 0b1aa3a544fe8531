/*
 * Holds the steps shared by the windows that offer a song or a skin. Item::From turns the window's
 * argument into a typed gift, Head::FindIn collects the header controls, and Head::ShowItem fills
 * them. ShowPreviewing then switches the play and stop buttons as the preview starts and stops.
 * Controls that were not found stay empty and are skipped when the text and picture are set.
 */
#include "screens/result/GiftWindowParts.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "gameplay/RoleSkinMgr.h"
#include "reskit/SpriteMgr.h"
#include "ui/localisation/LocalizationText.h"
#include "ui/window/SetShown.h"

namespace GiftWindowParts {

// Logs a missing path under the owner's name and returns null, which FindComponent turns into an
// empty reference. A found object that lacks the component gives an empty reference too, but
// without a log line.
eng::GameObject* Find(const char* owner, eng::GameObject* root, const std::string& path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  if (!found) GameLog::Error(std::string(owner) + ": no '" + path + "' in the template");
  return found;
}

// The cast matches the exact type held, so the caller must pass a SongData or SkinData by value; a
// pointer to one gives an empty Item. Both members are copies and do not depend on obj afterwards.
Item Item::From(const std::any& obj) {
  Item item;
  if (const auto* song = std::any_cast<SongData>(&obj))
    item.song = *song;
  else if (const auto* skin = std::any_cast<SkinData>(&obj))
    item.skin = *skin;
  return item;
}

void Head::FindIn(const char* owner, eng::GameObject* root) {
  musicName = FindComponent<eng::Text>(owner, root, "Med/Head/MusicName");
  author = FindComponent<eng::Text>(owner, root, "Med/Head/Author");
  picture = FindComponent<eng::Image>(owner, root, "Med/Head/HeadImage");
  playSongBtn = FindComponent<eng::Button>(owner, root, "Med/Head/PlayBtn");
  stopSongBtn = FindComponent<eng::Button>(owner, root, "Med/Head/StopBtn");
}

// A song wins if both are set, and an empty item leaves the header as it was. For a song the
// preview buttons are not touched here; the window sets them through ShowPreviewing.
void Head::ShowItem(const Item& item) const {
  auto picture_of = [this](const std::string& atlas, const std::string& sprite) {
    if (!picture) return;
    // If there is no such sprite, the picture already shown stays.
    if (auto s = SpriteMgr::Instance()->GetSprite(atlas, sprite)) picture->SetSprite(s);
  };
  if (item.song) {
    if (musicName) musicName->SetText(item.song->Name);
    if (author) author->SetText(item.song->Author);
    // A skin hides the author, so a song has to show it again.
    SetShown(author, true);
    picture_of("SongImage", item.song->Cover);
    return;
  }
  if (item.skin) {
    // Through the label's key, so that right-to-left languages read right.
    if (musicName) {
      auto* label = musicName->gameObject()->GetComponent<LocalizationText>();
      if (!label) label = musicName->gameObject()->AddComponent<LocalizationText>();
      label->SetKey(item.skin->SkinName);
    }
    SetShown(author, false);
    SetShown(playSongBtn, false);
    SetShown(stopSongBtn, false);
    picture_of("SkinImage", item.skin->IconImage);
  }
}

// Just one of the two buttons is visible at a time: stop while the preview plays, play otherwise.
void Head::ShowPreviewing(bool on) const {
  SetShown(playSongBtn, !on);
  SetShown(stopSongBtn, on);
}

// The two records take their arguments differently: for skin 7 the unlock list gets the value 1 at
// id 7, while the selected skin gets the value 7 at id 0.
void EquipSkin(int skinId) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  records.SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, skinId);
  records.SetRecordDataInt(RecordKey::SelectedRoleSkin, skinId, 0);
  RoleSkinMgr::Instance()->SetPreviewSkinId(skinId);
  records.ClearDIYTex();
}

}  // namespace GiftWindowParts
