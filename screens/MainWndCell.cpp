/*
 * Draws one recycled row of the song lists and handles its taps. Init takes a list entry, shows
 * the item that matches its kind and, for a song, lets RefreshUI redraw everything from the song,
 * the saved records and the lock state. A song that opens a section on the first tag also gets a
 * header with pooled effects, and passes its section's colours to the home window. The window's
 * tagIndex is read during Init, so it must be set before the list rebuilds. Button handlers work
 * on songData, which is null on marker rows, so they check it first.
 */
#include "screens/MainWndCell.h"

#include <algorithm>
#include <string>

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/LevelManager.h"
#include "reskit/ObjectPooler.h"
#include "screens/DIYItemCell.h"
#include "screens/HomeTagList.h"
#include "screens/MainWnd.h"
#include "screens/SongCellLook.h"
#include "services/SdkMgr.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/localisation/ReadingMirror.h"
#include "ui/window/SetShown.h"

namespace {
void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on) {
  for (const auto& o : objects) SetShown(o, on);
}
// Icon i shows when i is below the count; the others are hidden.
void ShowFirst(const std::vector<eng::Ref<eng::GameObject>>& icons, int count) {
  // A count of 2 shows icons 0 and 1; a count of 0 hides them all, and one beyond the list's size
  // shows them all.
  for (size_t i = 0; i < icons.size(); ++i) SetShown(icons[i], static_cast<int>(i) < count);
}
// Child i of the group shows when i is the one chosen.
void ShowChild(const eng::Ref<eng::GameObject>& group, int chosen) {
  if (!group) return;
  for (int i = 0; i < static_cast<int>(group->childCount()); ++i) {
    eng::GameObject* child = group->GetChild(i);
    // A chosen value of -1 matches no child, so the whole group ends up hidden. SetActive is
    // called only on children whose state really changes.
    if (child->activeSelf() != (i == chosen)) child->SetActive(i == chosen);
  }
}

// The order must match hardGroup's children, because DrawBadges sizes child i by the text of key
// i.
constexpr const char* kDifficultyKeys[] = {"easy", "hard", "expert", "crazy"};

// A section header's pooled effects: which effect goes into which root, and how it is placed.
struct HeaderEffect {
  const char* name;
  int root;  // 1..5
  float z;
  eng::Vector2 at;
  eng::Vector3 scale;
  // When set, the effect keeps the scale it was spawned with and the scale field is ignored.
  bool keepScale;
};
constexpr float kEffectScale = 192;
constexpr float kEffectZ = -100;
struct HeaderLook {
  int guardRoot;  // the effects spawn only while this root has no child
  std::vector<HeaderEffect> effects;
  std::vector<int> shownRoots;
};

// Returns the effects for a section id, or null when the id has none. The table is static, so the
// pointer stays valid after the call.
const HeaderLook* LookOfSection(int id) {
  static const HeaderLook kLooks[] = {
      {1,
       {{"1004", 1, 0, {}, {kEffectScale, kEffectScale, kEffectScale}, false},
        {"1008", 2, 0, {}, {kEffectScale, kEffectScale, kEffectScale}, false},
        {"1010", 3, kEffectZ, {}, {kEffectScale, kEffectScale, kEffectScale}, false}},
       {1, 2, 3}},
      {4, {{"1026", 4, kEffectZ, {}, {kEffectScale, kEffectScale, kEffectScale}, false}}, {4}},
      // Recycled cells show a header many times: guarded like the other rows so effects never pile up.
      {5,
       {{"1030", 5, kEffectZ, {0, 27}, {100, 100, 0}, false}, {"1031", 5, kEffectZ, {}, {}, true}},
       {5}},
  };
  // The id picks the row by position: id 2 gives kLooks[1], whose effect goes into root 4.
  // Reordering the rows would swap the sections' effects.
  return id >= 1 && id <= 3 ? &kLooks[id - 1] : nullptr;
}

}  // namespace

void MainWndCell::DeclareFields(eng::Fields<MainWndCell>& f) {
  f.Include<CellForPlaySong>();
  f.Add("MainItem", &MainWndCell::MainItem)
      .Add("FavouriteItem", &MainWndCell::FavouriteItem)
      .Add("DiyItem", &MainWndCell::DiyItem)
      .Add("bg1", &MainWndCell::bg1)
      .Add("firstBg", &MainWndCell::firstBg)
      .Add("recommondFlag", &MainWndCell::recommondFlag)
      .Add("showFlag", &MainWndCell::showFlag)
      .Add("classicFlag", &MainWndCell::classicFlag)
      .Add("isColletBtn", &MainWndCell::isColletBtn)
      .Add("noColletBtn", &MainWndCell::noColletBtn)
      .Add("bgButton", &MainWndCell::bgButton)
      .Add("starList", &MainWndCell::starList)
      .Add("starGroup", &MainWndCell::starGroup)
      .Add("crownList", &MainWndCell::crownList)
      .Add("crownGroup", &MainWndCell::crownGroup)
      .Add("tagGroup", &MainWndCell::tagGroup)
      .Add("hardGroup", &MainWndCell::hardGroup)
      .Add("doublePrice", &MainWndCell::doublePrice)
      .Add("sectionImage", &MainWndCell::sectionImage)
      .Add("coverRotate", &MainWndCell::coverRotate);
}

void MainWndCell::Init(const HomeListEntry& data, int /*index*/, bool closeTag) {
  closeTag_ = closeTag;
  const SongData* song = SongOf(data);
  // Sharing ownership keeps the song alive while the cell shows it. For a marker row it becomes
  // null, which also clears the song a reused cell held before.
  songData = song ? std::get<std::shared_ptr<const SongData>>(data) : nullptr;
  page = "main";  // home and search cells report the home page (position "main_song")
  // A reused cell may still show another kind of row, so both special items are hidden before the
  // right one is chosen.
  SetShown(FavouriteItem, false);
  SetShown(DiyItem, false);
  if (song) {
    SetShown(MainItem, true);
    RefreshUI();
  } else if (IsMarker(data, MainWndCellType::favourite)) {
    SetShown(MainItem, false);
    SetShown(FavouriteItem, true);
  } else if (IsMarker(data, MainWndCellType::diy) || IsMarker(data, MainWndCellType::favouriteFlag)) {
    SetShown(MainItem, false);
    SetShown(DiyItem, true);
    // The own-song row: the import button, or the favourites header.
    if (auto* row = DiyItem ? DiyItem->GetComponentInChildren<DIYItemCell>(true) : nullptr)
      row->Init(std::nullopt, 0, IsMarker(data, MainWndCellType::favouriteFlag));
  }
  // ShowsHeader is true only when songData is set, so song can be dereferenced below this point.
  if (!ShowsHeader()) {
    SetShown(firstBg, false);
    return;
  }
  const MainUIData* row = MainUIDataManager::Instance()->GetItem(song->Section);
  if (!row) {
    SetShown(firstBg, false);  // a section without a look shows no header
    return;
  }
  ShowHeader(*row);
  CheckBGChange(true);
}

// Without a home window the tag counts as 0. The header then still depends on the song opening a
// section, not being marked to hide it, and closeTag_ being off.
bool MainWndCell::ShowsHeader() const {
  const int tag = MainWnd::Exist() ? MainWnd::Instance()->tagIndex : 0;
  return songData && songData->Section > 0 && !songData->HideSectionOnRecommondOn && tag == 0 && !closeTag_;
}

void MainWndCell::ShowHeader(const MainUIData& row) {
  SetShown(firstBg, true);
  if (sectionImage) sectionImage->SetSpriteName("MainUIBG/" + row.MainImageRes);
  if (!firstBg) return;
  // Slot 0 stays unused so that root numbers 1 to 5 index the array directly.
  eng::GameObject* roots[kHeaderEffectRoots + 1] = {};
  for (int i = 1; i <= kHeaderEffectRoots; ++i) roots[i] = firstBg->Find("CommonRoot/RootEffect" + std::to_string(i));
  const HeaderLook* look = LookOfSection(row.Id);
  // Each root is set both ways, since a reused cell may come from another section: for id 2 only
  // root 4 stays active. Without a look all the roots are hidden.
  for (int i = 1; i <= kHeaderEffectRoots; ++i)
    if (roots[i]) roots[i]->SetActive(look && std::find(look->shownRoots.begin(), look->shownRoots.end(), i) != look->shownRoots.end());
  ObjectPooler* pool = ObjectPooler::Instance();
  // Spawned effects stay parented to the cell, so a child in the guard root means an earlier
  // showing already filled this look. Every look must therefore place an effect in its own guard
  // root.
  if (!look || !pool || !roots[look->guardRoot] || roots[look->guardRoot]->childCount() > 0) return;
  for (const HeaderEffect& e : look->effects) {
    eng::GameObject* root = roots[e.root];
    eng::GameObject* effect = root ? pool->Spawn(ResType::effect, e.name, {}) : nullptr;
    if (!effect) continue;
    // The effect is parented first, because the anchored position, local z and scale set below are
    // relative to the root.
    effect->SetParent(root, false);
    if (eng::RectTransform* rect = eng::RectOf(effect)) {
      rect->SetAnchoredPosition(e.at);
      rect->SetLocalZ(e.z);
      if (!e.keepScale) rect->SetLocalScale(e.scale);
    }
  }
}

// Redraws from songData alone and does nothing on a marker row. Optional parts are reset first,
// then the lock state decides which of them come back.
void MainWndCell::RefreshUI(int /*index*/) {
  if (!songData) return;
  const SongData& song = *songData;
  RecordDataMgr& records = *RecordDataMgr::Instance();
  if (songName) songName->SetText(song.Name);
  SetShown(classicFlag, song.SongType == 2);
  if (songImage) songImage->SetSpriteName("SongImage/" + song.Cover);
  if (coverRotate) coverRotate->Init(song.Name);
  const int crowns = records.GetRecordDataInt(RecordKey::SongCrownList, song.SongId, 0);
  // One crown or more fills the crown icons; otherwise the star icons show the best star count.
  // Whether either group is visible is decided further down by the look.
  if (crowns >= 1) ShowFirst(crownList, crowns);
  else ShowFirst(starList, records.GetRecordDataInt(RecordKey::SongStarList, song.SongId, 0));
  SetShown(bg1, true);
  SetShown(recommondFlag, false);
  if (author) author->SetText(song.Author);
  const bool previewing = AudioMgr::Instance()->IsTryListenSong(song.Name);
  SetShown(playMuiscBtn, !previewing);
  SetShown(stopMuiscBtn, previewing);
  SetShown(waveRoot, previewing);
  if (!previewing) ShowRing(false);
  SetShown(isColletBtn, false);
  SetShown(noColletBtn, false);
  SetShown(doublePrice, false);
  // Table values start at 1 and children at 0: a Tag of 1 shows child 0, and a Tag of 0 shows
  // none. Hard works the same way.
  ShowChild(tagGroup, song.Tag - 1);
  ShowChild(hardGroup, song.Hard - 1);
  SetShown(showFlag, false);

  // The returned look drives the groups, the prices and the badge position, and its play flag
  // tells whether the song is open.
  const SongCellLook look = ShowLockState(SdkMgr::Instance()->isFirst);
  const bool available = look.play;
  ShowAll(starGroup, look.stars);
  ShowAll(crownGroup, look.crowns);
  if (doublePrice) {
    doublePrice->gameObject()->SetActive(look.coinBesideVideo);
    doublePrice->SetText(look.doublePrice);
  }
  if (unlockCoinPrice) unlockCoinPrice->SetText(look.coinPrice);
  DrawBadges(available);
  // A locked song stops here, so the favourite buttons and showFlag stay hidden as reset above.
  if (!available) return;
  ShowFavourite(records.GetRecordDataInt(RecordKey::CollectSongList, song.SongId, 0) >= 1);
  SetShown(showFlag, song.Hard > 0);
}

void MainWndCell::DrawBadges(bool available) {
  ReadingMirror::PlaceX(hardGroup.Get(), available ? kOpenBadgeX : kLockedBadgeX);
  if (!hardGroup) return;
  // Bounded by both the children and the keys, so an extra child keeps its size instead of reading
  // past the array.
  for (int i = 0; i < static_cast<int>(hardGroup->childCount()) && i < static_cast<int>(std::size(kDifficultyKeys)); ++i) {
    eng::RectTransform* rect = eng::RectOf(hardGroup->GetChild(i));
    if (!rect) continue;
    // The width follows the translated word, so it is measured again on each redraw; the height is
    // kept.
    const float width = SongCellLook::BadgeWidth(LanguageManager::GetString(kDifficultyKeys[i]));
    rect->SetSizeDelta({width, rect->sizeDelta().y});
  }
}

void MainWndCell::ShowFavourite(bool favourite) {
  SetShown(isColletBtn, favourite);
  SetShown(noColletBtn, !favourite);
}

void MainWndCell::OnEnable() {
  CellForPlaySong::OnEnable();
  Listen(playBtn, [this] { OnPlayBtnClick(); });
  Listen(isColletBtn, [this] { OnCollectBtnClick(); });
  Listen(noColletBtn, [this] { OnNotCollectBtnClick(); });
  Listen(bgButton, [this] { OnBgButtonClick(); });
  // The id is kept so that OnDisable can remove exactly this listener; a pooled cell would
  // otherwise go on reacting to music changes while disabled.
  bgmChanged_ = AudioMgr::Instance()->OnBgmChanged.AddListener([this](const std::string& n) { OnBGMChanged(n); });
  // The section colour is applied by Init: a reused cell is enabled while it still holds the row it
  // showed before, whose colour would win over the rows on screen.
}

void MainWndCell::OnDisable() {
  AudioMgr::Instance()->OnBgmChanged.RemoveListener(bgmChanged_);
  CellForPlaySong::OnDisable();
}

// Does nothing for a song that opens no section, hides its section, or has no home window to
// colour.
void MainWndCell::CheckBGChange(bool show) {
  if (!show || !songData || songData->Section <= 0 || songData->HideSectionOnRecommondOn || !MainWnd::Exist()) return;
  if (const MainUIData* row = MainUIDataManager::Instance()->GetItem(songData->Section))
    MainWnd::Instance()->OnMainBgChangeColor(*row);
}

void MainWndCell::OnBGMChanged(const std::string& name) {
  // The name is mapped through ShownMusic before the comparison, and a row without a song never
  // matches, so it falls back to the play button.
  const bool mine = songData && ShownMusic(name) == songData->Name;
  SetShown(playMuiscBtn, !mine);
  SetShown(stopMuiscBtn, mine);
  SetShown(waveRoot, mine);
}

void MainWndCell::OnPlayBtnClick() {
  if (!songData) return;
  SendButtonClick(songData->SongId, kPlayButton);
  LevelManager::Instance()->LoadLevel(songData->SongId);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

// A tap on the row plays an open song. On a locked one it starts the unlock that the song's type
// asks for, and types without their own case go on to play.
void MainWndCell::OnBgButtonClick() {
  if (!songData) return;
  if (Unlocked()) {
    OnPlayBtnClick();
    return;
  }
  switch (songData->UnlockType) {
    case SongDataUnlockType::Ad: OnUnlockSongByAd(); break;
    case SongDataUnlockType::Coin: OnUnlockSongByCoin(); break;
    case SongDataUnlockType::CoinAndAd: break;  // its buttons must be used
    default: OnPlayBtnClick(); break;
  }
}

void MainWndCell::OnNotCollectBtnClick() {
  if (!songData) return;
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
  // Stored as 1 under the song's id; RefreshUI reads the same record and treats 1 or more as a
  // favourite.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::CollectSongList, 1, songData->SongId);
  ShowFavourite(true);
}

void MainWndCell::OnCollectBtnClick() {
  if (!songData) return;
  // Copied before the list rebuild below, which can hand this cell another entry and replace
  // songData before the click is reported.
  const int songId = songData->SongId;
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::CollectSongList, 0, songId);
  ShowFavourite(false);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
  // Only the favourites tag has to drop the row at once; on other tags swapping the two buttons is
  // enough.
  if (MainWnd::Exist() && MainWnd::Instance()->defualtIndex == HomeTagList::kFavouritesTag)
    MainWnd::Instance()->RefreshUI(HomeTagList::kFavouritesTag);
  SendButtonClick(songId, kUnfavouriteButton);
}

void MainWndCell::EnterGame() {
  CellForPlaySong::EnterGame();
  OnPlayBtnClick();
}
