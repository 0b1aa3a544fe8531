/*
 * Draws the star-reward bar at the total it last showed, then animates it to the current total and
 * presents the gift. Init lays out the old state; on the result screen RunResultSequence follows
 * at once, or when the interstitial closes if adiReady is set. The fill's completion updates the
 * icons, saves lastStarNum and opens the reward popup, whose close event leads to OnPopWndBack and
 * the song or skin window. RecordDataMgr holds the state shared across openings: the two star
 * totals and the pending rewards in GetRewardDict.
 */
#include "screens/result/StarRewardItem.h"

#include "core/RecordDataMgr.h"
#include "core/tables/RewardData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"
#include "Debuger/DeveloperKeys.h"
#include "engine/kernel/Input.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Animator.h"
#include "engine/ui/GraphicRaycaster.h"
#include "gameplay/GameLogic.h"
#include "screens/result/FreeGiveWnd.h"
#include "screens/result/ResultWnd.h"
#include "screens/result/RewardPopWnd.h"
#include "services/AdsManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIRoot.h"

namespace {
constexpr eng::Color kHomeBackground{0.1372549f, 0, 0.454902f, 0.3f};
constexpr eng::Color kResultBackground{1, 1, 1, 1};
// Child positions inside each reward slot. The prefab's order must match, since the children are
// found by index alone.
enum Child { kUnused = 0, kNotReached = 1, kReached = 2, kLabel = 3, kReachedMark = 4 };

// Leaves a missing slot or child alone, and touches the active flag only when it changes.
void ShowChild(eng::GameObject* slot, int child, bool on) {
  if (!slot || static_cast<int>(slot->childCount()) <= child) return;
  eng::GameObject* c = slot->GetChild(static_cast<size_t>(child));
  if (c->activeSelf() != on) c->SetActive(on);
}
bool ResultOpen() { return ResultWnd::Exist(); }
}  // namespace

void StarRewardItem::DeclareFields(eng::Fields<StarRewardItem>& f) {
  f.Include<eng::ListCellView>();
  f.Add("rewardList", &StarRewardItem::rewardList)
      .Add("starNum", &StarRewardItem::starNum)
      .Add("fillImage", &StarRewardItem::fillImage)
      .Add("bg", &StarRewardItem::bg)
      .Add("canvs", &StarRewardItem::canvs);
}

// Keeps the table's own order, which the page code needs to be ascending. The result is empty when
// there are no rows.
std::vector<int> StarRewardItem::TableThresholds() {
  std::vector<int> s;
  if (const auto rows = RewardDataManager::Instance()->GetAllItem())
    for (const RewardData& r : *rows) s.push_back(r.StarNum);
  return s;
}

// Can run again on the same bar, so it resets the reward and the page first. Everything is drawn
// from lastStarNum except the number, which shows the current total at once.
void StarRewardItem::Init() {
  thisReward = {};
  if (!ResultOpen()) {
    if (canvs) {
      // The raycaster is destroyed before the canvas on the same object. Clearing the reference
      // afterwards lets a later Init skip this step.
      if (auto* raycaster = canvs->gameObject()->GetComponent<eng::GraphicRaycaster>()) eng::Destroy(raycaster);
      eng::Destroy(canvs.Get());
      canvs = eng::Ref<eng::Canvas>();
    }
    if (bg) bg->SetColor(kHomeBackground);
  } else if (bg) {
    bg->SetColor(kResultBackground);
  }
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  // Compared before anything updates lastStarNum; equal totals mean there is no growth to animate.
  showAciton = records.Game_Star() != records.lastStarNum;
  const std::vector<int> table = TableThresholds();
  page_ = StarRewardPage::ForTotal(table, records.lastStarNum);
  // An empty reward table has no thresholds to show: the row stays, empty.
  for (size_t i = 0; i < gameObject()->childCount(); ++i)
    if (eng::GameObject* part = gameObject()->GetChild(i); part->activeSelf() != page_.has_value()) part->SetActive(page_.has_value());
  if (!page_) return;
  // The front of the table exists here, because a page is made only from a table with rows.
  if (fillImage) fillImage->SetFillAmount(StarRewardPage::Fill(*page_, table.front(), records.lastStarNum));
  if (starNum) starNum->SetText(std::to_string(records.Game_Star()));
  // A lastNum of -1 stops any threshold from counting as newly crossed.
  CheckIcon(records.lastStarNum, -1, false);
  for (size_t i = 0; i < rewardList.size() && i < page_->size(); ++i) {
    eng::GameObject* slot = rewardList[i].Get();
    if (!slot || slot->childCount() <= kLabel) continue;
    if (auto* label = slot->GetChild(kLabel)->GetComponent<eng::Text>()) label->SetText(std::to_string((*page_)[i]));
  }
  if (ResultOpen() && !ResultWnd::Instance()->adiReady) RunResultSequence();
}

// The reward must be taken before the animation starts, as its completion reads thisReward. The
// isResultWnd flag lets OnDisable save the total even if the bar goes away in mid-animation.
void StarRewardItem::RunResultSequence() {
  GetReward();
  CheckAction();
  isResultWnd = true;
}

// Taking the reward also empties the shared dictionary, so a second call finds none unless more
// was added.
void StarRewardItem::GetReward() { thisReward = StarRewardPage::Take(RecordDataMgr::Instance()->GetRewardDict); }

// The page stays the one chosen for the old total, so a total beyond its last slot can fill the
// bar to the end at most.
void StarRewardItem::CheckAction() {
  if (!showAciton || !page_ || !fillImage) return;
  const std::vector<int> table = TableThresholds();
  const int total = RecordDataMgr::Instance()->Game_Star();
  // The tween can outlast the bar, so this reference tells the completion whether the object still
  // exists.
  eng::Ref<eng::GameObject> self(gameObject());
  eng::Tweens::Fill(fillImage.Get(), StarRewardPage::Fill(*page_, table.empty() ? 0 : table.front(), total), kFillSeconds)
      .OnComplete([this, self] {
        if (!self) return;
        RecordDataMgr& records = *RecordDataMgr::Instance();
        // Needs the old lastStarNum to detect crossed thresholds, so it has to run before the
        // assignment below.
        CheckIcon(records.Game_Star(), records.lastStarNum, true);
        records.lastStarNum = records.Game_Star();
        if (thisReward.type != StarRewardPage::RewardType::none && !RewardPopWnd::Exist())
          GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, thisReward);
      });
}

// Switches each slot between reached and not reached, then plays the waiting animation on the
// unreached ones if no threshold was newly crossed. Going from 8 to 12 past a threshold of 10 sets
// showEffect2 and skips that animation; going from 11 to 12 does not. A lastNum of 0 or less never
// counts as a crossing.
void StarRewardItem::CheckIcon(int showNum, int lastNum, bool showWaitAni) {
  showEffect2 = false;
  if (!page_) return;
  for (size_t i = 0; i < rewardList.size() && i < page_->size(); ++i) {
    eng::GameObject* slot = rewardList[i].Get();
    const int threshold = (*page_)[i];
    const bool reached = showNum >= threshold;
    ShowChild(slot, kUnused, false);
    ShowChild(slot, kNotReached, !reached);
    ShowChild(slot, kReached, reached);
    ShowChild(slot, kReachedMark, reached);
    if (reached && lastNum > 0 && lastNum < threshold) showEffect2 = true;
  }
  if (!ResultOpen() || !showWaitAni || showEffect2) return;
  for (size_t i = 0; i < rewardList.size() && i < page_->size(); ++i)
    if (eng::GameObject* slot = rewardList[i].Get(); slot && showNum < (*page_)[i])
      if (auto* animator = slot->GetComponent<eng::Animator>()) animator->Play(kWaitState);
}

void StarRewardItem::OnAdiClosedEvent() { RunResultSequence(); }

// Songs and skins get their own window once the popup is gone. Coins and an empty reward need
// nothing more, and an id absent from its table opens nothing.
void StarRewardItem::OnPopWndBack() {
  CheckIcon(RecordDataMgr::Instance()->Game_Star(), -1, false);
  if (thisReward.type == StarRewardPage::RewardType::song) {
    if (const SongData* song = SongDataManager::Instance()->GetItem(thisReward.value))
      GlobalFunc::OpenWnd<FreeGiveWnd>(nullptr, *song);
  } else if (thisReward.type == StarRewardPage::RewardType::skin) {
    if (const SkinData* skin = SkinDataManager::Instance()->GetItem(thisReward.value))
      GlobalFunc::OpenWnd<FreeGiveWnd>(nullptr, *skin);
  }
}

void StarRewardItem::ShowThost() {
  if (UIRoot* root = UIRoot::Instance())
    root->ShowToast(LanguageManager::GetValidatedString("getmorestar"), kToastSeconds, kToastOffset, ToastType::black);
}

// Both ids are kept so OnDisable can detach the callbacks, which capture this.
void StarRewardItem::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance()) adiListener_ = ads->OnAdiClosed.AddListener([this] { OnAdiClosedEvent(); });
  popListener_ = UIHandler::Instance()->OnRewardPopWndClose.AddListener([this] { OnPopWndBack(); });
}

void StarRewardItem::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance(); ads && adiListener_) ads->OnAdiClosed.RemoveListener(adiListener_);
  adiListener_ = 0;
  if (popListener_) UIHandler::Instance()->OnRewardPopWndClose.RemoveListener(popListener_);
  popListener_ = 0;
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // A bar that never ran the result sequence leaves lastStarNum as it was, so the growth can still
  // be animated on a result screen.
  if (isResultWnd) records.lastStarNum = records.Game_Star();
  // Rewards not taken by now are dropped from the dictionary and will not be presented by a later
  // bar.
  records.GetRewardDict.clear();
}

// Developer shortcut: P adds three stars and redraws. The reward check comes before Init, since
// Init may start the sequence that empties the dictionary.
void StarRewardItem::Update() {
  if (!DeveloperKeys::Live() || !eng::Input::GetKeyDown(eng::KeyCode::P)) return;
  RecordDataMgr& records = *RecordDataMgr::Instance();
  records.SetGame_Star(records.Game_Star() + kDeveloperStars);
  GameLogic::Instance()->CheckGetReward();
  Init();
}
