/*
 * Runs the home window: its tabs, the tagged song list, the background tint and the music. OnOpen
 * binds controls and creates the resource bars; each activation reconnects the listeners and
 * rebuilds the list for the current tag. Toggle handlers switch pages or tags, and RefreshUI
 * gathers the player's records and own songs, lets HomeTagList build the rows and passes them to
 * MainWndList. Scroll places are saved per tag in scrollMemory_ on a tag change or a hide, and
 * taken back at the next refresh.
 */
#include "screens/MainWnd.h"

#include "Debuger/GameLog.h"
#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Routine.h"
#include "engine/tween/TweenShortcuts.h"
#include "gameplay/AudioMgr.h"
#include "screens/HomeTagList.h"
#include "screens/MainWndList.h"
#include "screens/NoticePointManager.h"
#include "ui/window/SetShown.h"
#include "screens/shop/ShopPageHost.h"
#include "services/DIYMgr.h"
#include "ui/widgets/DyUIHandler.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIResourceBar.h"

namespace {
std::vector<SongData> AllSongs() {
  const auto rows = SongDataManager::Instance()->GetAllItem();
  // A missing table becomes an empty list, so the list builder needs no null check.
  return rows ? *rows : std::vector<SongData>{};
}

eng::GameObject* Find(eng::GameObject* root, const char* path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  if (!found) GameLog::Error(std::string("MainWnd: no '") + path + "' in the template");
  return found;
}
template <class C>
eng::Ref<C> FindComponent(eng::GameObject* root, const char* path) {
  eng::GameObject* o = Find(root, path);
  return eng::Ref<C>(o ? o->GetComponent<C>() : nullptr);
}
// The result keeps child order, and a position in it later serves as the tab or tag index.
// Children without a Toggle are skipped and take up no index.
std::vector<eng::Ref<eng::Toggle>> TogglesUnder(eng::GameObject* group) {
  std::vector<eng::Ref<eng::Toggle>> toggles;
  if (!group) return toggles;
  for (size_t i = 0; i < group->childCount(); ++i)
    if (eng::Toggle* t = group->GetChild(i)->GetComponent<eng::Toggle>()) toggles.emplace_back(t);
  return toggles;
}
eng::GameObject* Child(const eng::Ref<eng::Toggle>& toggle, const char* name) {
  return toggle ? toggle->gameObject()->Find(name) : nullptr;
}
// The selected or the unselected look of a tab or tag toggle.
void ShowLook(const eng::Ref<eng::Toggle>& toggle, bool on) {
  SetShown(Child(toggle, MainWnd::ToggleOnStr), on);
  SetShown(Child(toggle, MainWnd::ToggleOffStr), !on);
}
void ShowEffect(const eng::Ref<eng::Toggle>& toggle, bool on) {
  eng::GameObject* enable = Child(toggle, MainWnd::ToggleOnStr);
  SetShown(enable ? enable->Find(MainWnd::ToggleEffect) : nullptr, on);
}
template <class Handler>
void Rewire(eng::Signal<bool>& signal, Handler handler) {
  // The window can be activated many times, so old listeners are dropped first; otherwise one
  // change would be handled several times.
  signal.RemoveAllListeners();
  signal.AddListener(handler);
}

void SendPageShow(Event_DataPage page) {
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("page_show", std::string(ToString(page)), 0, "");
}

}  // namespace

bool MainWnd::OnOpen(std::any obj) {
  // Binding comes first because the resource bars below need shopPage_.
  BindControls();
  eng::GameObject* root = WndObject();
  // One bar above the song list, one on the shop page.
  for (eng::GameObject* parent : {Find(root, kFilterPath), shopPage_.Get()})
    if (auto bar = parent ? UIResourceBar::Create(parent) : nullptr) itemList.push_back(bar);
  // The lookup is done without the logging helper, so a template without the dot is accepted
  // silently.
  if (eng::GameObject* dot = root ? root->Find(kShopRedPointPath) : nullptr)
    NoticePointManager::Instance()->RegisterPoint(NoticeType::ShopTag, dot);
  return Window<MainWnd>::OnOpen(std::move(obj));
}

void MainWnd::BindControls() {
  eng::GameObject* root = WndObject();
  tabs_ = TogglesUnder(Find(root, kTabsPath));
  tags_ = TogglesUnder(Find(root, kTagsPath));
  mainPage_ = eng::Ref<eng::GameObject>(Find(root, kMainPagePath));
  shopPage_ = eng::Ref<eng::GameObject>(Find(root, kShopPagePath));
  ShopPageHost::Fill(shopPage_.Get());
  settingPage_ = eng::Ref<eng::GameObject>(Find(root, kSettingPagePath));
  settingBtn_ = FindComponent<eng::Button>(root, kSettingBtnPath);
  searchBtn_ = FindComponent<eng::Button>(root, kSearchBtnPath);
  debugBtn_ = FindComponent<eng::Button>(root, kDebugBtnPath);
  changeBg_ = FindComponent<eng::Image>(root, kChangeBgPath);
  dyHandler_ = FindComponent<DyUIHandler>(root, kListPanelPath);
  list_ = eng::Ref<MainWndList>(root ? root->GetComponent<MainWndList>() : nullptr);
}

void MainWnd::ListenToControls() {
  for (auto& tab : tabs_)
    if (tab) Rewire(tab->onValueChanged, [this](bool on) { OnToggleChanged(on); });
  for (auto& tag : tags_)
    if (tag) Rewire(tag->onValueChanged, [this](bool on) { OnTagToggleChanged(on); });
  if (settingBtn_) {
    settingBtn_->onClick.RemoveAllListeners();
    settingBtn_->onClick.AddListener([this] { OnSettingBtnClick(); });
  }
  if (searchBtn_) {
    searchBtn_->onClick.RemoveAllListeners();
    searchBtn_->onClick.AddListener([this] { OnSearchBtnClick(); });
  }
}

void MainWnd::OnActive() {
  Window<MainWnd>::OnActive();
  ListenToControls();
  // The rows are rebuilt on each activation, which picks up favourites, own songs and play counts
  // changed while home was hidden.
  RefreshUI(defualtIndex);
  SendPageShow(Event_DataPage::main);
  PlayBGM();
  NoticePointManager::Instance()->ShowNoticePoint(NoticeType::ShopTag);
  if (debugBtn_) {
    debugBtn_->onClick.RemoveAllListeners();
    debugBtn_->onClick.AddListener([this] { OnDebugBtnClick(); });
  }
  if (list_) list_->OnReOpen();
  RateUsCheck();
}

void MainWnd::Hide() {
  Window<MainWnd>::Hide();
  // The place is stored under the current tag, and RefreshUI takes it back at the next activation.
  // The debug tap count restarts as well.
  RememberPlace();
  clickCount = 0;
  for (auto& tab : tabs_) ShowEffect(tab, false);
}

void MainWnd::OnShopTabSelected() { NoticePointManager::Instance()->SetPointClick(NoticeType::ShopTag); }

namespace {
std::vector<SongData> OwnSongRows() {
  std::vector<SongData> rows;
  // Own songs are converted to SongData so that they can share the list with table songs.
  for (const DIYData& own : DIYMgr::Instance()->GetPlayableDIYList()) rows.push_back(DIYMgr::CreateSongDataFromDIY(own));
  return rows;
}
}  // namespace

void MainWnd::RefreshUI(int index) {
  tagIndex = index;
  RecordDataMgr* records = RecordDataMgr::Instance();
  const HomeTagFacts facts{records->GamePlayStatisticsCount(), records->GameChannel(), [records](int songId) {
                             // A non-zero CollectSongList record marks a favourite; a song without
                             // a record falls back to 0.
                             return records->GetRecordDataInt(RecordKey::CollectSongList, songId, 0) != 0;
                           }, OwnSongRows};
  entries_ = HomeTagList::Build(index, AllSongs(), facts);
  // The place is taken after the rows are built, since the new row count goes with the request.
  // Without a remembered place the list starts at row 0.
  lastJump_ = scrollMemory_.Take(index, static_cast<int>(entries_.size()));
  if (list_) list_->InitData(entries_, lastJump_.value_or(0));
}

void MainWnd::SelectTag(int index, int firstVisibleIndex) {
  // This must come before RefreshUI, which overwrites tagIndex; the other way round the old tag's
  // place would be saved under the new tag.
  scrollMemory_.Remember(tagIndex, firstVisibleIndex);
  RefreshUI(index);
}

void MainWnd::RememberPlace() {
  if (list_) scrollMemory_.Remember(tagIndex, list_->GetSelectView());
}

void MainWnd::PlayBGM() {
  SongDataManager* songs = SongDataManager::Instance();
  const int last = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::LastGameMusic, 0, 0);
  const SongData* song = songs->GetItem(last);
  // When the last played song is not in the table, the first song takes its place.
  if (!song && songs->GetAllCount() > 0) song = &songs->GetAllItem()->front();
  if (!song) return;  // an empty song table plays nothing
  AudioMgr::Instance()->PlayBGMMusic(*song, true, 0, 0);
}

void MainWnd::OnMainBgChangeColor(const MainUIData& data) {
  // The tint belongs to the first tag, so requests arriving while another tag is shown are dropped
  // and mainUIData keeps its value.
  if (tagIndex != 0) return;
  mainUIData = data;
  if (changeBg_) {
    eng::GameObject* layer = changeBg_->gameObject();
    if (data.LayerColor == kUntinted) {
      layer->SetActive(false);
    } else {
      layer->SetActive(true);
      // A colour that cannot be parsed leaves the layer visible in the colour it already has.
      if (const auto target = eng::Color::FromHex(data.LayerColor)) {
        // The previous tint is stopped so that two tweens do not write the same colour.
        tintTween_.Kill();
        // The target takes the layer's present alpha, so the tween changes the hue and not the
        // opacity.
        const eng::Color to{target->r, target->g, target->b, changeBg_->color().a};
        tintTween_ = eng::Tweens::ColorTo(changeBg_.Get(), to, kTintSeconds);
      }
    }
  }
  for (auto& tag : tags_) {
    eng::GameObject* enable = Child(tag, ToggleOnStr);
    // The tag picture is expected on the first child of the selected look; tags built otherwise
    // are left alone.
    eng::GameObject* first = enable && enable->childCount() > 0 ? enable->GetChild(0) : nullptr;
    if (eng::Image* image = first ? first->GetComponent<eng::Image>() : nullptr)
      image->SetSpriteName("MainUIBG/" + data.TagImageRes);
  }
}

void MainWnd::ShowPageOf(int tab) {
  SetShown(mainPage_.Get(), tab == 0);
  SetShown(shopPage_.Get(), tab == 1);
  // Tab indexes from 2 upward share the settings page.
  SetShown(settingPage_.Get(), tab > 1);
}

void MainWnd::OnToggleChanged(bool isOn) {
  // A switch also notifies the toggle that went off. Ignoring that call means the whole row is
  // updated once, by the toggle that came on.
  if (!isOn) return;
  for (size_t i = 0; i < tabs_.size(); ++i) {
    const eng::Ref<eng::Toggle>& tab = tabs_[i];
    if (!tab) continue;
    const bool on = tab->isOn();
    ShowLook(tab, on);
    if (!on) {
      ShowEffect(tab, false);
      continue;
    }
    const int index = static_cast<int>(i);
    // The comparison relies on the Event_DataPage values matching the tab indexes. Selecting the
    // page already recorded in type skips the page switch, its report and the sound, but still
    // shows the effect and slides the list.
    if (index != static_cast<int>(type)) {
      ShowPageOf(index);
      if (index == 0) {
        type = Event_DataPage::main;
        if (list_) list_->OnReOpen();
      } else if (index == 1) {
        type = Event_DataPage::shop;
        OnShopTabSelected();
      } else {
        type = Event_DataPage::setting;
      }
      SendPageShow(type);
      // The first page change after creation is silent; later ones play the click.
      if (!isFirstInit) Play(kClickSound);
      isFirstInit = false;
    }
    ShowEffect(tab, true);
    SlideListIn();
  }
}

void MainWnd::OnTagToggleChanged(bool isOn) {
  if (!isOn) return;
  for (size_t i = 0; i < tags_.size(); ++i) {
    const eng::Ref<eng::Toggle>& tag = tags_[i];
    if (!tag) continue;
    const bool on = tag->isOn();
    ShowLook(tag, on);
    if (!on) continue;
    const int index = static_cast<int>(i);
    // A tag selected again is not rebuilt. For a move from tag 0 to tag 3, defualtIndex becomes 3
    // while tagIndex is still 0, so SelectTag can file the visible row under tag 0 before
    // switching.
    if (index != defualtIndex) {
      defualtIndex = index;
      SelectTag(index, list_ ? list_->GetSelectView() : 0);
      SlideListIn();
    }
    if (index == 0 && list_) list_->OnReOpen();
    Play(kClickSound);
  }
}

void MainWnd::OnSettingBtnClick() {
  SetShown(mainPage_.Get(), false);
  SetShown(settingPage_.Get(), true);
  Play(kClickSound);
}

// The settings button leaves the first tab selected, so selecting it again would change nothing:
// the pages are switched here as well.
void MainWnd::OnSettingPageHide() {
  if (!tabs_.empty() && tabs_[0]) tabs_[0]->SetIsOn(true);
  if (type == Event_DataPage::main) ShowPageOf(0);
}

void MainWnd::OnSearchBtnClick() {
  if (openSearch) openSearch();
}

void MainWnd::OnDebugBtnClick() {
  // The tap that reaches the threshold opens the debug view: with a threshold of 5, taps one to
  // four return here. The count then starts again from 0.
  if (++clickCount < debugTapThreshold) return;
  clickCount = 0;
  if (openDebug) openDebug();
}

void MainWnd::SlideListIn() {
  if (dyHandler_) dyHandler_->ShowMoveList();
}

void MainWnd::Play(const char* sound) const {
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(sound);
}

namespace {
eng::Routine RateUsAfterAFrame() {
  // The checks wait one frame, so they run after the rest of the activation.
  co_await eng::NextFrame{};
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // The prompt needs three things together: a start count of at least 1, at least 2 full-star
  // results today, and no earlier visit recorded in IsGoRateUs.
  if (records.GetRecordDataInt(RecordKey::StartGameForRateCount, 0, 0) < 1) co_return;
  if (records.GetRecordDataForDayInt(std::string(RecordKey::StartGameGetFullStarCount), 0) < 2) co_return;
  if (records.GetRecordDataInt(RecordKey::IsGoRateUs, 0, 0) != 0) co_return;
  if (MainWnd::openRateUs) MainWnd::openRateUs();
  // Resetting the count means it must rise to 1 again before another prompt can appear.
  records.SetRecordDataInt(RecordKey::StartGameForRateCount, 0, 0);
  // The day's figure drops by one per prompt. On a day without a record it starts from
  // RateTodayCountDefault, so the first prompt stores that default minus 1.
  const int today = records.GetRecordDataForDayInt(std::string(RecordKey::RateTodayCount), RecordKey::RateTodayCountDefault);
  records.SetRecordDataForDayInt(std::string(RecordKey::RateTodayCount), today - 1);
}
}  // namespace

void MainWnd::RateUsCheck() {
  // The routine runs on UIHandler and captures nothing from the window. Without a handler the
  // check is skipped.
  if (UIHandler* handler = UIHandler::Instance()) handler->StartIE(RateUsAfterAFrame());
}
