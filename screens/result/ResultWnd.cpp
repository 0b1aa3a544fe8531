/*
 * Runs the result screen after a run. OnOpen finds the controls, counts the play and pays the
 * bonus gold; OnActive wires the buttons and calls RefreshUI, which fills in the screen, reveals
 * stars or crowns one by one and sends coins flying to the resource bar. An interstitial on screen
 * holds the coins back until it closes. Replay, Back and Next leave through LeaveForLevel, which
 * unloads the level, closes this window and only then goes on; a song behind a video waits for
 * OnAdRewarded first.
 */
#include "screens/result/ResultWnd.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Template.h"
#include "engine/kernel/WallClock.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RunHooks.h"
#include "reskit/SpriteMgr.h"
#include "screens/MainWnd.h"
#include "screens/result/ResultAds.h"
#include "screens/result/ResultPicks.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWndList.h"
#include "services/AdAnalticData.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "ui/effects/ClickEffectHandler.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/SetShown.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIResourceBar.h"
#include "ui/window/UIRoot.h"

namespace {
constexpr int kInterstitialSituation = 5;
constexpr int kUnlockSituation = 2;
constexpr int kInterstitialKind = 1;
constexpr int kRewardedKind = 2;
constexpr const char* kNextVideoButton = "601";
// Coins start within 120 to either side of the template, and from 120 below to 100 above it.
constexpr float kCoinSpreadX = 120;
constexpr float kCoinSpreadDown = -120;
constexpr float kCoinSpreadUp = 100;

eng::GameObject* Find(eng::GameObject* root, const std::string& path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  // A missing control is logged and comes back null, which is why the code below checks its
  // references before use.
  if (!found) GameLog::Error("ResultWnd: no '" + path + "' in the template");
  return found;
}
template <class C>
eng::Ref<C> FindComponent(eng::GameObject* root, const std::string& path) {
  eng::GameObject* o = Find(root, path);
  return eng::Ref<C>(o ? o->GetComponent<C>() : nullptr);
}
void SetText(const eng::Ref<eng::Text>& t, std::string text) {
  if (t) t->SetText(std::move(text));
}
// 0 stands for no record, which Locked reads as still locked for a priced song.
int UnlockRecord(int songId) {
  return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UnlockSongList, songId, 0);
}
// The song table itself, not a copy; empty before it is loaded. Picks point into it while it is held.
std::shared_ptr<const std::vector<SongData>> SongRows() {
  auto rows = SongDataManager::Instance()->GetAllItem();
  return rows ? rows : std::make_shared<const std::vector<SongData>>();
}
std::string SongIdText() {
  // The id is 0 when no song is set.
  const auto& song = GameDataMgr::Instance()->playSongData;
  return std::to_string(song ? song->SongId : 0);
}
// Gathers the run into one value, so that the gold paid in OnOpen, the coins line and the flying
// coins follow the same rules.
ResultPicks::RunCoins CoinsOfRun() {
  const GameDataMgr& data = *GameDataMgr::Instance();
  const GameLogic& logic = *GameLogic::Instance();
  ResultPicks::RunCoins run;
  run.endless = logic.GetGameMode() == GameMode::endless;
  run.endlessLevel = logic.EndlessNowLevel();
  run.process = data.gameProcess;
  run.reward = data.playSongData ? data.playSongData->Reward : 0;
  run.goldNum = data.GoldNum();
  run.isFirstTStar = data.isFirstTStar;
  return run;
}

}  // namespace

bool ResultWnd::OnOpen(std::any obj) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // A negative value is turned into its size less one: -3 becomes 2 and -1 becomes 0. Zero and
  // positive values stay.
  if (records.showAdiRevive < 0) records.showAdiRevive = -records.showAdiRevive - 1;
  ClickEffectHandler::SetShowClickEffect(true);
  FindControls();
  // The play is counted before the screen is filled, so the recommendations already see this run
  // in the number of games.
  records.SetGamePlayStatisticsCount(records.GamePlayStatisticsCount() + 1);
  const ResultPicks::RunCoins run = CoinsOfRun();
  // Only the bonus gold is added here; the song's own reward appears in the coins line but is not
  // paid by this method.
  if (ResultPicks::GoldGranted(run)) records.SetGame_Coin(records.Game_Coin() + run.goldNum);
  return Window::OnOpen(std::move(obj));
}

void ResultWnd::FindControls() {
  eng::GameObject* root = WndObject();
  const std::string t = kTop;
  nextBtn = FindComponent<eng::Button>(root, "BottomA/NextButton");
  replayBtn = FindComponent<eng::Button>(root, "BottomA/ReplayButton");
  backBtn = FindComponent<eng::Button>(root, "BottomA/BackButton");
  adMarker = eng::Ref<eng::GameObject>(Find(root, "BottomA/NextButton/Group1"));
  playableMarker = eng::Ref<eng::GameObject>(Find(root, "BottomA/NextButton/Group2"));
  importedMarker = eng::Ref<eng::GameObject>(Find(root, "BottomA/NextButton/Group3"));
  songName = FindComponent<eng::Text>(root, t + "/MaskRoot/SongName");
  scoreText = FindComponent<eng::Text>(root, t + "/Score");
  perfectNum = FindComponent<eng::Text>(root, t + "/PerfectBG/PerfectNum");
  greatNum = FindComponent<eng::Text>(root, t + "/GreatBG/GreatNum");
  rewardNum = FindComponent<eng::Text>(root, t + "/RewardIcon/RewardNum");
  newBestFlag = eng::Ref<eng::GameObject>(Find(root, t + "/Flag"));
  perfectFlag = eng::Ref<eng::GameObject>(Find(root, t + "/Flag2"));
  starGroup = eng::Ref<eng::GameObject>(Find(root, t + "/StarGroup"));
  crownGroup = eng::Ref<eng::GameObject>(Find(root, t + "/CrownGroup"));
  // The lists are emptied first, so finding the controls again does not append a second set of
  // marks.
  starList.clear();
  crownList.clear();
  // Paths count from 1 while the lists count from 0, so Star1 lands at index 0.
  for (int i = 1; i <= kMarks; ++i) {
    starList.emplace_back(Find(root, t + "/StarGroup/Star" + std::to_string(i) + "/BG"));
    crownList.emplace_back(Find(root, t + "/CrownGroup/Crown" + std::to_string(i) + "/BG"));
  }
  // This object is both the template for the flying coins and the point they are scattered around.
  targetPos = FindComponent<eng::RectTransform>(root, t + "/RewardDyIcon");
  head = FindComponent<eng::Image>(root, t + "/Head");
  ribbon = eng::Ref<eng::GameObject>(Find(root, "ScrollRect/Viewport/Content/Filter/1015"));
  if (eng::GameObject* barParent = Find(root, "ScrollRect/Viewport/Content/TopA")) resBar = UIResourceBar::Create(barParent);
}

void ResultWnd::OnActive() {
  Window::OnActive();
  if (nextBtn) nextBtn->onClick.AddListener([this] { OnNextClick(); });
  if (replayBtn) replayBtn->onClick.AddListener([this] { OnReplayClick(); });
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackClick(); });
  // The id doubles as a flag, so the closing of an ad is listened to only once. It is registered
  // before RefreshUI, which may put the interstitial on screen.
  if (AdsManager* ads = AdsManager::Instance(); ads && !adiClosedListener_)
    adiClosedListener_ = ads->OnAdiClosed.AddListener([this] { OnAdiClosedEvent(); });
  RefreshUI();
  ResultAds::ShowBanner();
}

void ResultWnd::RefreshUI() {
  // This comes first because it sets adiReady, which ResultWndAction reads at the end to decide
  // whether the coins may fly now.
  ShowInterstitialOnce();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // The record goes from 0 to 1 with the first result and is not written again while it holds
  // another value.
  if (records.GetRecordDataInt(RecordKey::IsPlayFirstGame, 0, 0) == 0) records.SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
  ++records.ShowResultCount;
  ShowTexts();
  ShowMarks();
  ShowRecommendations();
  ShowNext();
  // A run short of a full clear gets its sound here; a full clear gets its own along with the
  // stars or crowns.
  if (GameDataMgr::Instance()->gameProcess != 1.0f) ResultSound::Play(kUnfinishedSound, true);
  RunHooks::Send("page_show", {{"page", "result"}, {"song_id", SongIdText()}});
  // On this channel the screen is complete at this point, and no coins are prepared or flown.
  if (records.gameChannel == kStar5Channel) return;
  PrepareCoins();
  ResultWndAction();
}

void ResultWnd::ShowInterstitialOnce() {
  // The flag is set before the checks, so a refused interstitial is not tried again on a later
  // refresh of this window.
  if (isShowAdI) return;
  isShowAdI = true;
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  const std::string last = records.GetRecordDataStr(RecordKey::PrepareAdiTime, 0, "");
  const int today = records.GetRecordDataForDayInt(RecordKey::ADIDailyCount, 0);
  if (!ResultPicks::InterstitialAllowed(last, eng::WallClock::Now(), today, ResultAds::DailyCap())) {
    adiReady = false;
    return;
  }
  // True means that the ad covers the screen, so the coins wait for OnAdiClosedEvent. The request
  // is reported below whether or not the ad was shown.
  adiReady = ResultAds::ShowInterstitial();
  SendAdRequest(kInterstitialSituation, kInterstitialKind, "", "");
}

void ResultWnd::SendAdRequest(int situation, int adsType, const std::string& position, const std::string& positionType) const {
  AnalyticDataHelper::adData = AdAnalticData("result", situation, adsType, 0, position, positionType);
  RunHooks::Send("ads_request", {{"page", "result"},
                                 {"event_situation", std::to_string(situation)},
                                 {"ads_type", std::to_string(adsType)}});
}

void ResultWnd::ShowTexts() {
  const GameDataMgr& data = *GameDataMgr::Instance();
  const auto& song = data.playSongData;
  SetText(songName, song ? ResultPicks::ShortName(song->Name) : "");
  SetText(scoreText, std::to_string(data.Score()));
  SetText(perfectNum, std::to_string(data.perfectCount));
  SetText(greatNum, std::to_string(data.greatCount));
  SetText(rewardNum, ResultPicks::CoinsText(CoinsOfRun()));
  // The cover is looked up only outside DIY play; a missing sprite leaves the template's picture
  // in place.
  if (head && song && !LevelManager::Instance()->isDIY)
    if (auto sprite = SpriteMgr::Instance()->GetSprite("SongImage", song->Cover)) head->SetSprite(sprite);
  SetShown(ribbon.Get(), data.GameStar() == kMarks);
  // The flag survives only a full clear without a single great. Both flags are destroyed instead
  // of hidden, so they do not come back in this window.
  if (perfectFlag && !(data.gameProcess == 1.0f && data.greatCount == 0)) eng::Destroy(perfectFlag.Get());
  if (newBestFlag && !data.newScore) eng::Destroy(newBestFlag.Get());
}

void ResultWnd::ShowMarks() {
  // Marks have to start hidden, because the reveal steps take the first inactive mark as the next
  // one to show.
  for (auto& mark : starList) SetShown(mark.Get(), false);
  for (auto& mark : crownList) SetShown(mark.Get(), false);
  const bool endless = GameLogic::Instance()->GetGameMode() == GameMode::endless;
  SetShown(crownGroup.Get(), endless);
  SetShown(starGroup.Get(), !endless);
  if (endless)
    ShowResultCrown();
  else
    ShowResultStar();
}

void ResultWnd::ScheduleStep(void (ResultWnd::*step)()) {
  // The step runs once, on whichever window exists when the clock fires, and not at all if there
  // is none. The clock is kept in ev so that Close can remove it.
  ev = GameClock::Instance()->CreateClock(kStepSeconds, 1, [step] {
    if (Exist()) (Instance().get()->*step)();
  });
}

void ResultWnd::ShowResultStar() {
  const GameDataMgr& data = *GameDataMgr::Instance();
  // The marks themselves hold the progress: each call shows the first hidden star and schedules
  // the next call.
  const auto next = std::find_if(starList.begin(), starList.end(), [](const auto& m) { return m && !m->activeSelf(); });
  const int k = static_cast<int>(next - starList.begin());
  // With two stars earned, the calls see k = 0 and 1 and show a star each; the third sees k = 2
  // and ends the chain.
  if (next == starList.end() || k >= data.GameStar()) return;
  SetShown(next->Get(), true);
  ResultSound::Play(kStarSound, true);
  ScheduleStep(&ResultWnd::ShowResultStar);
  // This sound joins the last earned star, and only on a full clear.
  if (k + 1 == data.GameStar() && data.gameProcess == 1.0f) ResultSound::Play(kFullSound, true);
}

void ResultWnd::ShowResultCrown() {
  // Crowns follow the endless level but stop at the number of marks, so a higher level shows no
  // more than a full row.
  const int crowns = std::min(GameLogic::Instance()->EndlessNowLevel(), kMarks);
  const auto next = std::find_if(crownList.begin(), crownList.end(), [](const auto& m) { return m && !m->activeSelf(); });
  if (next == crownList.end() || next - crownList.begin() >= crowns) return;
  SetShown(next->Get(), true);
  ResultSound::Play(kStarSound, true);
  ScheduleStep(&ResultWnd::ShowResultCrown);
  if (GameDataMgr::Instance()->GameStar() >= kMarks) ResultSound::Play(kFullSound, true);
}

void ResultWnd::ShowRecommendations() {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  const int record = records.GetRecordDataInt(RecordKey::ResultRecommendList, 0, 0);
  records.nowRecommendIndex = record;
  const auto& played = GameDataMgr::Instance()->playSongData;
  // The table must stay held here, since the picks are raw pointers into its rows.
  const auto rows = SongRows();
  const ResultPicks::Recommendation picks =
      ResultPicks::Recommend(*rows, played ? played->SongId : 0, record, records.GamePlayStatisticsCount(), UnlockRecord);
  // The new record is stored for the next result; this one was already picked with the old value.
  if (picks.newRecord) records.SetRecordDataInt(RecordKey::ResultRecommendList, *picks.newRecord, 0);
  std::vector<HomeListEntry> list;
  // Each entry gets its own copy of the song, so the list does not depend on the table after this
  // method returns.
  for (const SongData* s : picks.songs) list.emplace_back(std::make_shared<const SongData>(*s));
  // The list's heading goes with an empty list.
  if (eng::GameObject* title = WndObject() ? WndObject()->Find(kRecommendTitle) : nullptr) SetShown(title, !list.empty());
  if (ResultWndList* view = WndObject() ? WndObject()->GetComponent<ResultWndList>() : nullptr)
    view->InitData(std::move(list), 0);
}

void ResultWnd::ShowNext() {
  const auto rows = SongRows();
  const auto& played = GameDataMgr::Instance()->playSongData;
  const SongData* next = ResultPicks::NextSong(*rows, played.get());
  // Copied for the same reason: OnNextClick uses it long after the rows are released. Null means
  // that there was no candidate, and Next then does nothing.
  nextSongData = next ? std::make_shared<const SongData>(*next) : nullptr;
  // In DIY play Next loads the played song again, so the separate replay button is hidden.
  if (LevelManager::Instance()->isDIY) {
    SetShown(adMarker.Get(), false);
    SetShown(playableMarker.Get(), false);
    SetShown(importedMarker.Get(), true);
    if (replayBtn) SetShown(replayBtn->gameObject(), false);
    return;
  }
  SetShown(importedMarker.Get(), false);
  if (replayBtn) SetShown(replayBtn->gameObject(), true);
  // The ad marker and the playable marker exclude each other. Without a next song the result is
  // not locked, so the playable marker shows.
  const bool locked = nextSongData && ResultPicks::Locked(*nextSongData, UnlockRecord(nextSongData->SongId));
  SetShown(adMarker.Get(), locked);
  SetShown(playableMarker.Get(), !locked);
}

void ResultWnd::PrepareCoins() {
  const ResultPicks::RunCoins run = CoinsOfRun();
  // Only coins that were granted fly.
  const size_t n = ResultPicks::GoldGranted(run) ? static_cast<size_t>(std::clamp(run.goldNum, 0, kMaxFlyingCoins)) : 0;
  // Without granted gold, coins left from an earlier call are removed as well.
  if (n == 0) {
    for (auto& coin : diaomdImageList)
      if (coin) eng::Destroy(coin->gameObject());
    diaomdImageList.clear();
    return;
  }
  if (!targetPos) return;
  eng::GameObject* templ = targetPos->gameObject();
  // Only the shortfall is created, so a repeated refresh reuses the coins that are already there.
  while (diaomdImageList.size() < n) {
    eng::GameObject* copy = eng::Instantiate(templ, templ->parent());
    auto* rect = copy->GetComponent<eng::RectTransform>();
    rect->SetLocalScale(targetPos->localScale());
    const eng::Vector2 at = targetPos->anchoredPosition();
    rect->SetAnchoredPosition({at.x + eng::Random::Range(-kCoinSpreadX, kCoinSpreadX),
                               at.y + eng::Random::Range(kCoinSpreadDown, kCoinSpreadUp)});
    // Depth is set to 0 after the anchored position, keeping the x and y that it produced.
    const eng::Vector3 local = rect->localPosition();
    rect->SetLocalPosition({local.x, local.y, 0});
    // Coins stay hidden until ResultWndAction launches them, which may be only after an ad has
    // closed.
    SetShown(copy, false);
    diaomdImageList.emplace_back(rect);
  }
}

void ResultWnd::ResultWndAction() {
  // Coins need a free screen and a place to fly to. When an ad is the obstacle, closing it calls
  // this method again.
  if (adiReady || !resBar || !resBar->coinTextImage) return;
  const eng::Vector3 to = resBar->coinTextImage->position();
  for (auto& coin : diaomdImageList) {
    if (!coin) continue;
    SetShown(coin->gameObject(), true);
    eng::Ref<eng::GameObject> object(coin->gameObject());
    // Each coin draws its own duration, so they arrive spread out instead of together, and each is
    // hidden on arrival.
    eng::Tweens::Move(coin.Get(), to, eng::Random::Range(kFlyMinSeconds, kFlyMaxSeconds))
        .SetEase(eng::Ease::Linear)
        .OnComplete([object] { SetShown(object.Get(), false); });
  }
}

void ResultWnd::OnAdiClosedEvent() {
  // The flag must be cleared first, or ResultWndAction would return at once.
  adiReady = false;
  ResultWndAction();
}

void ResultWnd::LeaveForLevel(std::function<void()> then) {
  LevelManager& level = *LevelManager::Instance();
  // The callback is set before the unload begins, so it cannot miss the end. It closes the result
  // before running the next action, which may load a level or open the main window.
  level.OnLevelUnloadFinish = [then = std::move(then)] {
    // The result may be gone by the time the unload ends, so its existence is asked then and not
    // now.
    if (Exist()) Instance()->Close();
    if (then) then();
  };
  level.UnloadLoadedLevel();
}

void ResultWnd::OnReplayClick() {
  // Once a button has started leaving, the flag makes further presses of Replay, Back or Next do
  // nothing.
  if (OnBackToHome) return;
  // Holds the window while the method still writes its flag below, even if the unload ends at once
  // and closes it.
  const auto keep = Instance();
  const auto& played = GameDataMgr::Instance()->playSongData;
  const int id = played ? played->SongId : 0;
  LeaveForLevel([id] { LevelManager::Instance()->LoadLevel(id); });
  OnBackToHome = true;
  ResultSound::Play(kReplaySound);
}

void ResultWnd::OnBackClick() {
  if (OnBackToHome) return;
  const auto keep = Instance();
  // Back opens the main window where Replay loads a level; the steps around it are the same.
  LeaveForLevel([] { GlobalFunc::OpenWnd<MainWnd>(); });
  OnBackToHome = true;
  ResultSound::Play(kBackSound);
}

void ResultWnd::OnNextClick() {
  if (OnBackToHome || !nextSongData) return;
  const auto keep = Instance();
  if (LevelManager::Instance()->isDIY) {
    // The song data is captured itself and loaded from there, not by id as in the other branches.
    // The shared pointer keeps it alive until the unload has finished.
    std::shared_ptr<const SongData> played = GameDataMgr::Instance()->playSongData;
    LeaveForLevel([played] { LevelManager::Instance()->LoadLevel(played); });
    OnBackToHome = true;
    ResultSound::Play(kReplaySound);
    return;
  }
  // Drops a callback left from before, so that an unload not started by this press does not run
  // it.
  LevelManager::Instance()->OnLevelUnloadFinish = nullptr;
  const SongData& next = *nextSongData;
  const bool videoRule = next.UnlockType == SongDataUnlockType::Ad || next.UnlockType == SongDataUnlockType::CoinAndAd;
  // Only Ad and CoinAndAd songs without an unlock record ask for a video; other songs load
  // directly.
  if (videoRule && UnlockRecord(next.SongId) == 0) {
    // The answer arrives later without a song id, so the song is remembered here. The leaving flag
    // stays unset, and the buttons still work if the video is not watched.
    adSongId = next.SongId;
    SendAdRequest(kUnlockSituation, kRewardedKind, "result_song", "result");
    RunHooks::Send("button_click", {{"page", "result"}, {"song_id", "0"}, {"button", kNextVideoButton}});
    ResultAds::ShowUnlockVideo(this);
    return;
  }
  const int id = next.SongId;
  LeaveForLevel([id] { LevelManager::Instance()->LoadLevel(id); });
  OnBackToHome = true;
  ResultSound::Play(kNextSound);
}

void ResultWnd::OnAdRewarded(bool rewarded) {
  const auto keep = Instance();
  // The unlock is recorded first and the level is then left for the new song. Without a reward the
  // player stays on the result.
  if (rewarded && adSongId != 0) {
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UnlockSongList, 1, adSongId);
    ResultSound::Play(GlobalFunc::kUnlockSound);
    const int id = adSongId;
    LeaveForLevel([id] { LevelManager::Instance()->LoadLevel(id); });
  }
  // Effects are stopped in either case, which is why this stands outside the condition.
  if (AudioMgr* audio = AudioMgr::Instance()) audio->StopFxMuisc();
}

void ResultWnd::Close() {
  // A call without a window object does nothing, so the clean-up below is not run on a window that
  // has none.
  if (!WndObject()) return;
  for (auto& b : {nextBtn, replayBtn, backBtn})
    if (b) b->onClick.RemoveAllListeners();
  if (AdsManager* ads = AdsManager::Instance(); ads && adiClosedListener_) ads->OnAdiClosed.RemoveListener(adiClosedListener_);
  adiClosedListener_ = 0;
  if (UIRoot* root = UIRoot::Instance())
    if (const auto bar = root->ResourceBar()) bar->Hide();
  ResultAds::HideBanner();
  // A pending reveal step is cancelled here, so no further star or crown is shown for this window.
  if (ev) GameClock::Instance()->RemoveClock(ev);
  ev = nullptr;
  if (UIHandler* handler = UIHandler::Instance()) handler->StopIE();
  if (resBar) resBar->Close();
  resBar = nullptr;
  // The base closes last, after the listeners, clock and resource bar that belong to this window
  // have been released.
  Window::Close();
}
