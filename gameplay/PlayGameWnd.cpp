/*
 * Runs the play screen's window through its prepare, run, pause and shop views, which are children
 * of one root shown and hidden in turn. OnOpen binds the controls by template path and draws a
 * preview; OnActive then subscribes to GameDataMgr and GameLogic, whose signals drive the score,
 * lives, combo, flags and gold. Update polls the music position to move the slider and award
 * stars. OnClose removes the subscriptions, so the next activation can add them again.
 */
#include "gameplay/PlayGameWnd.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/GameClock.h"
#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongData.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayingWnd.h"
#include "gameplay/RunHooks.h"
#include "reskit/SpriteMgr.h"
#include "screens/GuideWnd.h"
#include "screens/MainWnd.h"
#include "services/AdsManager.h"
#include "services/SdkMgr.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/SetShown.h"

namespace {
constexpr float kFlagGrow = 1.4f, kScoreGrow = 1.1f, kGrowSeconds = 0.2f, kShrinkSeconds = 0.3f, kFadeSeconds = 0.2f;
constexpr const char* kEndlessChannel = "endless";

GameDataMgr& Data() { return *GameDataMgr::Instance(); }
GameLogic& Logic() { return *GameLogic::Instance(); }
RecordDataMgr& Records() { return *RecordDataMgr::Instance(); }
// An id of 0 stands for no song, so record lookups and events need no separate check.
int SongId() { return Data().playSongData ? Data().playSongData->SongId : 0; }

// A missing child is logged and comes back null, so a changed template costs one control instead
// of the whole window. Code using the bound controls must therefore check for null.
eng::GameObject* Child(eng::GameObject* root, const char* path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  if (!found) GameLog::Error(std::string("PlayGameWnd: no '") + path + "' in the template");
  return found;
}
template <class T>
eng::Ref<T> Control(eng::GameObject* root, const char* path) {
  eng::GameObject* found = Child(root, path);
  // A GameObject is not a component and is wrapped directly. For other types the result is also
  // null, without a log line, when the object exists but lacks the component.
  if constexpr (std::is_same_v<T, eng::GameObject>) {
    return eng::Ref<eng::GameObject>(found);
  } else {
    return eng::Ref<T>(found ? found->GetComponent<T>() : nullptr);
  }
}
eng::GameObject* FirstChild(const eng::Ref<eng::GameObject>& object) {
  return object && object->childCount() > 0 ? object->GetChild(0) : nullptr;
}
eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& object) {
  return object ? object->GetComponent<eng::RectTransform>() : nullptr;
}
void SetText(const eng::Ref<eng::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// A translated label and a value (rich text kept out of the reordering, which would mirror its
// tags): the label in reading order, the value where the reading ends.
std::string LabelBesideValue(std::string_view key, const std::string& value) {
  std::string label = LanguageManager::GetString(key);
  if (!LanguageManager::rightToLeft()) return LanguageManager::ValidateText(label) + value;
  // Trims the label's outer spaces, because the value now stands in front with a single space
  // between. For "  Best: " first is 2 and last is 6, which leaves "Best:"; a label of spaces
  // alone gives npos and becomes empty.
  const size_t first = label.find_first_not_of(' '), last = label.find_last_not_of(' ');
  label = first == std::string::npos ? "" : label.substr(first, last - first + 1);
  return value + " " + LanguageManager::ValidateText(label);
}
void Place(const eng::Ref<eng::RectTransform>& rect, eng::Vector2 at) {
  if (rect) rect->SetAnchoredPosition(at);
}
void SetAlpha(const eng::Ref<eng::CanvasGroup>& group, float alpha) {
  if (group) group->SetAlpha(alpha);
}
void PlaySound(const char* name) {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySoundFx(name);
}

}  // namespace

bool PlayGameWnd::OnOpen(std::any obj) {
  InitViewCom();
  SetWinStyle(WindowStyle() + WindowStyle::HideResources);
  SetUseUpdate(true);
  // Rearms the one-time guard in OnBackBtnClick. It has to be cleared before RefreshPrevewUI,
  // which calls that method when the preview fails.
  OnBackToHome_ = false;
  RefreshPrevewUI();
  return Window::OnOpen(std::move(obj));
}

void PlayGameWnd::InitViewCom() {
  eng::GameObject* root = WndObject();
  btnBack = Control<eng::Button>(root, "PrepareRoot/BtnBack");
  timeSlider = Control<eng::Slider>(root, "Slider");
  songName = Control<eng::Text>(root, "PrepareRoot/Bg/SongName");
  author = Control<eng::Text>(root, "PrepareRoot/Bg/Author");
  score = Control<eng::Text>(root, "Score");
  prepareScore = Control<eng::Text>(root, "PrepareRoot/Bg/Score");
  prepareStar = Control<eng::GameObject>(root, "PrepareRoot/StarList");
  // Binding appends to the lists, so they are emptied first; another opening would otherwise keep
  // old objects in front of the new ones.
  imageList.clear();
  crownImageList.clear();
  for (const char* path : {"Slider/Star1", "Slider/Star2", "Slider/Star3"})
    imageList.push_back(Control<eng::GameObject>(root, path));
  for (const char* path : {"Slider/Crown1", "Slider/Crown2", "Slider/Crown3"})
    crownImageList.push_back(Control<eng::GameObject>(root, path));
  hpRoot = Control<eng::GameObject>(root, "HpList");
  hpList.clear();
  // Children beyond kLifeIcons are not bound, so OnHpChanged leaves them as the template has them.
  for (size_t i = 0; hpRoot && i < hpRoot->childCount() && i < kLifeIcons; ++i)
    hpList.emplace_back(hpRoot->GetChild(i));
  hpButton = Control<eng::Button>(root, "PrepareRoot/HPBtn");
  shopButton = Control<eng::Button>(root, "PrepareRoot/UploadBtn");
  prefectFlagObject = Control<eng::GameObject>(root, "GameRoot/DyCanvas/PrefectFlag");
  missFlagObject = Control<eng::GameObject>(root, "GameRoot/DyCanvas/MissFlag");
  greatFlagObject = Control<eng::GameObject>(root, "GameRoot/DyCanvas/GreatFlag");
  prefectFlag = eng::Ref<eng::RectTransform>(RectOf(prefectFlagObject));
  missFlag = eng::Ref<eng::RectTransform>(RectOf(missFlagObject));
  greatFlag = eng::Ref<eng::RectTransform>(RectOf(greatFlagObject));
  prefectGroup = Control<eng::CanvasGroup>(root, "GameRoot/DyCanvas/PrefectFlag");
  missGroup = Control<eng::CanvasGroup>(root, "GameRoot/DyCanvas/MissFlag");
  greatGroup = Control<eng::CanvasGroup>(root, "GameRoot/DyCanvas/GreatFlag");
  prefectBGFlag = Control<eng::RectTransform>(root, "GameRoot/DyCanvas/PrefectFlag/PrefectBG");
  comboCountGroup1 = Control<eng::HorizontalLayoutGroup>(root, "GameRoot/DyCanvas/PrefectFlag/PrefectBG/NumGroup");
  prepareRoot = Control<eng::GameObject>(root, "PrepareRoot");
  gameRoot = Control<eng::GameObject>(root, "GameRoot");
  shopRoot = Control<eng::GameObject>(root, "ShopRoot");
  pauseRoot = Control<eng::GameObject>(root, "PauseRoot");
  btnPause = Control<eng::Button>(root, "GameRoot/BtnPause");
  endGroup = Control<eng::GameObject>(root, "GameRoot/DyCanvas/EndGroup");
  SetShown(endGroup, false);
  playingEffect = Control<eng::GameObject>(root, "Slider/Handle Slide Area/1013");
  goldNumRoot = Control<eng::GameObject>(root, "GoldRoot");
  goldNum = Control<eng::Text>(root, "GoldRoot/Num");
  endlessRoot = Control<eng::GameObject>(root, "PrepareRoot/EndlessRoot");
  endlessEffect = Control<eng::GameObject>(root, "GameRoot/DyCanvas/1038");
  showRound = Control<eng::Text>(root, "GameRoot/DyCanvas/1038/Text");
  // Flags are put out of view by position; a judgement later moves the right one to showUIPos.
  Place(prefectFlag, hideUIPos);
  Place(missFlag, hideUIPos);
  Place(greatFlag, hideUIPos);
}

void PlayGameWnd::SetPage(const char* page) {
  page_ = page;
  ShowPage(page_);
}

void PlayGameWnd::ShowSongLines() {
  const SongData* song = Data().playSongData.get();
  if (!song) return;
  SetText(songName, song->Name);
  SetText(author, song->Author);
  SetText(prepareScore, LabelBesideValue("best", "<color=#FFD200>" +
                                                    std::to_string(Records().GetRecordDataInt(
                                                        RecordKey::SongBestScore, song->SongId, 0)) +
                                                    "</color>"));
}

void PlayGameWnd::ShowStars() {
  const int earned = Records().GetRecordDataInt(RecordKey::SongStarList, SongId(), 0);
  for (size_t i = 0; prepareStar && i < prepareStar->childCount(); ++i) {
    eng::GameObject* slot = prepareStar->GetChild(i);
    SetShown(slot, true);
    // The slot itself stays visible and its first child marks the earned star. With 2 earned,
    // slots 0 and 1 show the child and slot 2 hides it.
    if (slot && slot->childCount() > 0) SetShown(slot->GetChild(0), static_cast<int>(i) < earned);
  }
}

// The preview passes false, so it neither reports the page nor stores the last song; RefreshUI
// passes true and does both.
void PlayGameWnd::ShowPreparePage(bool sendEvents) {
  if (sendEvents) {
    Records().SetRecordDataInt(RecordKey::LastGameMusic, SongId(), 0);
    RunHooks::Send("page_show", {{"page", "prepare"}, {"song_id", std::to_string(SongId())}});
  }
  const bool seenResult = Records().GetRecordDataInt(RecordKey::IsPlayFirstGame, 0, 0) != 0;
  if (seenResult) {
    if (shopButton) SetShown(shopButton->gameObject(), true);
    // Opens the shop by itself a single time. Writing the record right after keeps later visits on
    // the prepare view.
    if (Records().GetRecordDataInt(RecordKey::AutoOpenShop, 0, 0) == 0) {
      OnUploadBtnClick();
      Records().SetRecordDataInt(RecordKey::AutoOpenShop, 1, 0);
    }
  } else {
    if (hpButton) SetShown(hpButton->gameObject(), false);
    if (shopButton) SetShown(shopButton->gameObject(), false);
  }
  const LevelManager* level = LevelManager::Instance();
  // The endless entry needs the endless channel and a level not marked isDIY; having no level
  // manager counts as not marked.
  SetShown(endlessRoot, !(level && level->isDIY) && Records().GameChannel() == kEndlessChannel);
}

void PlayGameWnd::RefreshPrevewUI() {
  try {
    // The step counts finished parts, so the log tells where drawing stopped. A logged 2 means
    // ShowStars had passed and the failure lies between hiding the pause root and drawing the
    // lives.
    debugStep_ = 0;
    if (timeSlider) timeSlider->SetValueWithoutNotify(0);
    // A missing song takes the same way out as any other failure: the catch block logs step 0 and
    // returns to the main window.
    if (!Data().playSongData) throw std::runtime_error("no song");
    ShowSongLines();
    debugStep_ = 1;
    ShowStars();
    debugStep_ = 2;
    SetShown(pauseRoot, false);
    SetText(score, "0");
    SetShown(prepareRoot, true);
    SetShown(gameRoot, false);
    SetShown(playingEffect, false);
    OnHpChanged(Data().Hp());
    debugStep_ = 3;
    RefreshSlider();
    debugStep_ = 4;
    OnStarChanged(Data().GameStar());
    ShowPreparePage(false);
  } catch (const std::exception&) {
    GameLog::Error("RefreshPrevewUI" + std::to_string(debugStep_));
    OnBackBtnClick();
  }
}

void PlayGameWnd::OnActive() {
  // A repeated activation must not subscribe again, or each signal would be handled twice. The
  // flag holds until OnClose clears it.
  if (isInit_) return;
  Window::OnActive();
  Subscribe();
  RefreshUI();
  isInit_ = true;
}

void PlayGameWnd::Subscribe() {
  auto click = [this](const eng::Ref<eng::Button>& button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
  };
  click(btnBack, [this] { OnBackBtnClick(); });
  click(btnPause, [this] { OnPauseBtnClick(); });
  click(hpButton, [this] { OnHpBtnClick(); });
  click(shopButton, [this] { OnUploadBtnClick(); });
  GameDataMgr& data = Data();
  GameLogic& logic = Logic();
  // The run controller may be gone before this window closes (scene unload).
  const eng::Ref<GameLogic> logicAlive(&logic);
  auto follow = [this, logicAlive](auto& signal, auto handler, bool onLogic = false) {
    const eng::ListenerId id = signal.AddListener(handler);
    // Each undo entry keeps its own listener id, so other listeners of the signal stay. The
    // signals of the run controller die with it, hence the logicAlive test before touching them;
    // the data manager's are removed without one.
    unsubscribe_.push_back([&signal, id, logicAlive, onLogic] {
      if (!onLogic || logicAlive) signal.RemoveListener(id);
    });
  };
  follow(data.OnScoreChanged, [this](int v) { OnScoreChanged(v); });
  follow(data.OnGetStarChanged, [this](int v) { OnStarChanged(v); });
  follow(data.OnComboChanged, [this](int v) { OnComboChanged(v); });
  follow(data.OnHpChanged, [this](int v) { OnHpChanged(v); });
  follow(data.OnGoldChanged, [this](int v) { OnGoldChange(v); });
  follow(logic.ItemClickResult, [this](int v) { OnClickResult(v); }, true);
  follow(logic.OnGameStart, [this] { OnGameStart(); }, true);
  follow(logic.OnGameFinish, [this](bool win) { OnGameEnding(win); }, true);
  follow(logic.OnStageChange, [this](GameStage s) { OnGameStageChange(s); }, true);
  follow(logic.OnGameModeChanged, [this](GameMode) { RefreshSlider(); }, true);
}

void PlayGameWnd::Unsubscribe() {
  for (const eng::Ref<eng::Button>& button : {btnBack, btnPause, hpButton, shopButton})
    if (button) button->onClick.RemoveAllListeners();
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
}

bool PlayGameWnd::OnClose() {
  // The listeners capture this window, so they have to go as it closes.
  Unsubscribe();
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  isInit_ = false;
  return Window::OnClose();
}

void PlayGameWnd::ShowRunDisplay() {
  SetPage("PlayGamePage");
  SetText(score, std::to_string(Data().Score()));
  SetShown(gameRoot, true);
  SetShown(prepareRoot, false);
  SetShown(playingEffect, true);
  Records().SetRecordDataInt(RecordKey::IsGuideFinish, 1, 0);
}

void PlayGameWnd::RefreshUI() {
  if (timeSlider) timeSlider->SetValueWithoutNotify(0);
  ShowSongLines();
  ShowStars();
  SetShown(pauseRoot, false);
  // The shop opened by itself from the prepare view counts as the prepare view.
  const GameStage stage = Logic().Stage();
  if (stage != GameStage::WaitPlaying && stage != GameStage::PlayGameShop) {
    ShowRunDisplay();
  } else {
    SetPage("ParePage");
    SetText(score, "0");
    const SdkMgr* sdk = SdkMgr::Instance();
    if (sdk && sdk->isFirst && Records().GetRecordDataInt(RecordKey::HasShowGuideWnd, 0, 0) == 0)
      GlobalFunc::OpenWnd<GuideWnd>(nullptr, SongId());
    // In the shop stage the prepare root must stay hidden, or it would appear together with the
    // shop that ShowPreparePage opened.
    if (stage == GameStage::WaitPlaying) SetShown(prepareRoot, true);
    SetShown(gameRoot, false);
    SetShown(playingEffect, false);
    OnHpChanged(Data().Hp());
    ShowPreparePage(true);
  }
  RefreshSlider();
  OnStarChanged(Data().GameStar());
}

void PlayGameWnd::OnGameStart() {
  // RefreshUI picks its view from the stage, so the controller has to act on the start before the
  // redraw.
  Logic().OnGamePlay();
  RefreshUI();
  const int skin = Data().skinData ? Data().skinData->SkinId : 0;
  // The mode is sent as its enum value plus one, so the mode numbered 0 is reported as 1.
  RunHooks::Send("game_play", {{"song_id", std::to_string(SongId())},
                               {"skin_id", std::to_string(skin)},
                               {"mode", std::to_string(static_cast<int>(Logic().GetGameMode()) + 1)}});
  RunHooks::Send("page_show", {{"page", "ingame"}, {"song_id", std::to_string(SongId())}});
  PlaySound(kStartSound);
}

void PlayGameWnd::RefreshSlider() {
  const bool endless = Logic().GetGameMode() == GameMode::endless;
  for (size_t i = 0; i < crownImageList.size(); ++i) {
    SetShown(crownImageList[i], endless);
    // Crowns stand at the thirds of the slider, measured from its centre. If the width were 600,
    // they would sit at 200 - 300 = -100, at 100 and at the right end, 300.
    if (eng::RectTransform* rect = RectOf(crownImageList[i]))
      rect->SetAnchoredPosition({(i + 1) / 3.0f * kSliderWidth - kSliderWidth / 2, kCrownY});
  }
  for (const auto& star : imageList) SetShown(star, !endless);
  if (endless || !Data().playSongData) return;
  const float length = AudioMgr::Instance()->GetMusicLength();
  if (length <= 0) return;  // no music yet: the marks stay where they are
  const std::vector<int>& times = Data().playSongData->StarProgess;
  // Star times are in milliseconds and the music length in seconds, hence the factor 1000. In a
  // 120 s song a star at 60000 gives 0.5, the middle of the slider, which is position 0.
  for (size_t i = 0; i < imageList.size() && i < times.size(); ++i)
    if (eng::RectTransform* rect = RectOf(imageList[i]))
      rect->SetAnchoredPosition({times[i] / (length * 1000) * kSliderWidth - kSliderWidth / 2, 0});
}

void PlayGameWnd::Update() {
  GameLogic& logic = Logic();
  if (logic.Stage() != GameStage::GamePlaying) return;
  const AudioMgr& audio = *AudioMgr::Instance();
  const float length = audio.GetMusicLength();
  const float played = static_cast<float>(audio.GetMusicPlayedTime());
  // The lead-in clock and the music position add up to one timeline. With a blankTime of 3 and a
  // 97 s song, 47 s into the music t is 50 and p is 0.5.
  float t = logic.FakeTime() + played;
  // A finished lead-in with a music position of 0 is read as the end of the song. That makes p
  // exactly 1, and the slider writes below skip that value, so the handle does not jump back.
  if (t == logic.blankTime) t = length + logic.blankTime;
  const float total = length + logic.blankTime;
  if (total <= 0) return;
  const float p = t / total;
  if (logic.GetGameMode() == GameMode::endless) {
    // One round covers a third of the slider: halfway through level 1 the value is 0.167 + 0.333 =
    // 0.5.
    if (p != 1 && timeSlider) timeSlider->SetValueWithoutNotify(p * 0.33333334f + logic.EndlessNowLevel() / 3.0f);
    return;
  }
  if (Data().playSongData) {
    const std::vector<int>& times = Data().playSongData->StarProgess;
    // Starting at the current star count skips those already awarded. With 1 star the check begins
    // at index 1, and a mark of 60000 is met once 60 s have been played. Several marks passed
    // since the last frame are awarded together.
    for (size_t i = static_cast<size_t>(std::max(0, Data().GameStar())); i < times.size(); ++i)
      if (played >= times[i] * 0.001f) Data().SetGameStar(Data().GameStar() + 1);
  }
  if (p != 1 && timeSlider) timeSlider->SetValueWithoutNotify(p);
}

void PlayGameWnd::OnStarChanged(int value) {
  if (Logic().GetGameMode() != GameMode::normal) return;
  // Stars are only lit here: a value of 2 lights marks 0 and 1, and a lower value later does not
  // put them out.
  for (int i = 0; i < value && i < static_cast<int>(imageList.size()); ++i) SetShown(FirstChild(imageList[i]), true);
}

void PlayGameWnd::OnScoreChanged(int value) { SetText(score, std::to_string(value)); }

void PlayGameWnd::OnHpChanged(int /*hp*/) {
  // Lives are read from the data, not the argument, so direct calls and the signal draw the same
  // state. With 2 lives, icons 0 and 1 show.
  for (size_t i = 0; i < hpList.size(); ++i) SetShown(hpList[i], static_cast<int>(i) < Data().Hp());
}

void PlayGameWnd::OnHpBtnClick() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAds(AdType::AdHp, this, true);
}

void PlayGameWnd::OnAdRewarded(bool rewarded) {
  // Without a reward the button stays, so the player can try the video again.
  if (!rewarded) return;
  Data().SetHp(Data().Hp() + kHpByVideo);
  if (hpButton) SetShown(hpButton->gameObject(), false);
}

void PlayGameWnd::ShowCombo(eng::HorizontalLayoutGroup* group) {
  if (!group) return;
  int n = Data().Combo();
  group->SetSpacing(n <= 9 ? -300.0f : n <= 99 ? -250.0f : -200.0f);
  eng::GameObject* places = group->gameObject();
  // Digits are taken from the right and put into the places from the last child backwards; child 0
  // is left alone. With four children and a combo of 42, child 3 shows 2, child 2 shows 4 and
  // child 1 is hidden.
  for (size_t k = places->childCount(); k-- > 1;) {
    eng::GameObject* place = places->GetChild(k);
    const int d = n % 10;
    // A zero inside the number still shows: for 105 the middle place sees n = 10, while a place
    // beyond the first digit sees n = 0 and hides.
    const bool shown = d >= 1 || n >= 10;  // leading zeros stay hidden
    SetShown(place, shown);
    if (shown)
      if (eng::Image* image = place->GetComponent<eng::Image>())
        image->SetSprite(SpriteMgr::Instance()->GetSprite("UIFont", "word_" + std::to_string(d)));
    n /= 10;
  }
}

void PlayGameWnd::PlayFlag(const eng::Ref<eng::RectTransform>& flag, const eng::Ref<eng::CanvasGroup>& group,
                           bool scoreToo, bool isMiss) {
  // The perfect flag grows through its inner background, which also holds the combo digits; the
  // other flags grow as a whole.
  eng::RectTransform* grow = !isMiss && flag.Get() == prefectFlag.Get() ? prefectBGFlag.Get() : flag.Get();
  if (!grow || !group) return;
  eng::RectTransform* scoreRect = score && scoreToo ? score->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
  // A judgement can arrive while the previous one is still animating. The old tweens are ended so
  // that two do not drive the same scale or alpha, and the scales are reset because they may have
  // stopped midway.
  eng::Tweens::Kill(grow);
  eng::Tweens::Kill(group.Get());
  if (scoreRect) eng::Tweens::Kill(scoreRect);
  grow->SetLocalScale({1, 1, 1});
  if (scoreRect) scoreRect->SetLocalScale({1, 1, 1});
  eng::Ref<eng::RectTransform> growRef(grow), scoreRef(scoreRect);
  eng::Ref<eng::CanvasGroup> groupRef = group;
  // The callbacks run later, when the window may be closed. A weak pointer lets them notice that
  // without keeping the window alive.
  auto weak = std::weak_ptr<PlayGameWnd>(Instance());
  if (scoreRect) eng::Tweens::Scale(scoreRect, kScoreGrow, kGrowSeconds);
  // Growing, shrinking and fading run one after another, 0.2 + 0.3 + 0.2 = 0.7 s in all; then the
  // flag is moved out of view.
  eng::Tweens::Scale(grow, kFlagGrow, kGrowSeconds).OnComplete([=] {
    if (!growRef) return;
    if (scoreRef) eng::Tweens::Scale(scoreRef.Get(), 1.0f, kShrinkSeconds);
    eng::Tweens::Scale(growRef.Get(), 1.0f, kShrinkSeconds).OnComplete([=] {
      if (!groupRef) return;
      eng::Tweens::Fade(groupRef.Get(), 0.0f, kFadeSeconds).OnComplete([=] {
        auto self = weak.lock();
        if (!self) return;
        if (isMiss) {
          Place(self->missFlag, hideUIPos);
        } else {
          Place(self->prefectFlag, hideUIPos);
          Place(self->greatFlag, hideUIPos);
        }
      });
    });
  });
}

void PlayGameWnd::OnClickResult(int result) {
  // A new result removes a miss flag still on show. Results other than 1 and 0 show nothing here,
  // as the miss flag comes from OnComboChanged.
  Place(missFlag, hideUIPos);
  if (result == 1) {
    Place(prefectFlag, showUIPos);
    // The last run of PlayFlag may have faded the group to 0, so the alpha is restored before the
    // flag is seen again.
    SetAlpha(prefectGroup, 1);
    SetShown(prefectFlagObject, true);
    SetShown(greatFlagObject, false);
    ShowCombo(comboCountGroup1.Get());
    PlayFlag(prefectFlag, prefectGroup, true, false);
    // The total is raised in this view handler, so a doubled subscription would also count hits
    // twice.
    ++Data().perfectCount;
  } else if (result == 0) {
    Place(greatFlag, showUIPos);
    SetAlpha(greatGroup, 1);
    SetShown(prefectFlagObject, false);
    SetShown(greatFlagObject, true);
    PlayFlag(greatFlag, greatGroup, true, false);
    ++Data().greatCount;
  }
}

void PlayGameWnd::OnComboChanged(int combo) {
  // A combo falling to 0 is taken as a miss, except during Fever. Other values are drawn by
  // OnClickResult along with the perfect flag.
  if (combo != 0 || Data().Fever()) return;
  Place(prefectFlag, hideUIPos);
  Place(greatFlag, hideUIPos);
  Place(missFlag, showUIPos);
  SetAlpha(missGroup, 1);
  PlayFlag(missFlag, missGroup, false, true);
}

void PlayGameWnd::OnGameStageChange(GameStage stage) {
  GameLogic& logic = Logic();
  if (stage == GameStage::GameEnding && logic.GetGameMode() == GameMode::endless) {
    // The banner announces the coming round, and the level counts from 0: at the end of level 0 it
    // reads 2 and one crown lights up below.
    SetText(showRound, LanguageManager::ValidateText(LanguageManager::GetString("round") + " " +
                                                     std::to_string(logic.EndlessNowLevel() + 2)));
    SetShown(endlessEffect, true);
    // The clock gets its own reference to the banner instead of this window, which may close
    // before the time is up.
    eng::Ref<eng::GameObject> banner = endlessEffect;
    GameClock::Instance()->CreateClock(kRoundBannerSeconds, 1, [banner] { SetShown(banner, false); });
    for (int i = 0; i <= logic.EndlessNowLevel() && i < static_cast<int>(crownImageList.size()); ++i)
      SetShown(FirstChild(crownImageList[i]), true);
  } else if (stage == GameStage::GoldDown) {
    SetShown(endGroup, false);
    if (score) SetShown(score->gameObject(), false);
    SetShown(hpRoot, false);
    SetShown(goldNumRoot, true);
    // The label is otherwise written only when the gold changes, so the current amount is set as
    // it appears.
    OnGoldChange(Data().GoldNum());
  }
}

void PlayGameWnd::OnGameEnding(bool iswin) {
  // Only a win in normal mode shows the end group; endless rounds get their banner from the stage
  // change.
  if (!iswin || Logic().GetGameMode() != GameMode::normal) return;
  SetShown(endGroup, true);
  SetShown(FirstChild(endGroup), true);
}

void PlayGameWnd::OnGoldChange(int /*value*/) { SetText(goldNum, std::to_string(Data().GoldNum())); }

void PlayGameWnd::ShowSlider(bool isShow) {
  if (timeSlider) SetShown(timeSlider->gameObject(), isShow);
}

void PlayGameWnd::OnPauseBtnClick() {
  // Showing this root enables the pause page, which freezes the run; its resume calls OnPauseBack
  // to swap the views again.
  SetShown(pauseRoot, true);
  SetShown(gameRoot, false);
  SetPage("PausePage");
}

void PlayGameWnd::OnPauseBack() {
  SetShown(pauseRoot, false);
  SetShown(gameRoot, true);
  SetPage("PlayGamePage");
}

void PlayGameWnd::BackToPlayWnd() {
  SetShown(prepareRoot, true);
  // Hiding the shop root also disables the shop, which drops its preview and sets the stage back
  // to WaitPlaying.
  SetShown(shopRoot, false);
}

void PlayGameWnd::OnUploadBtnClick() {
  SetShown(prepareRoot, false);
  SetShown(shopRoot, true);
  RunHooks::Send("button_click", {{"page", "prepare"}, {"button_id", "200"}});
}

void PlayGameWnd::OnBackBtnClick() {
  // Leaving closes windows and unloads the level, so a second press, or a press after a failed
  // preview, must do nothing.
  if (OnBackToHome_) return;
  OnBackToHome_ = true;
  if (PlayingWnd::Exist()) PlayingWnd::Instance()->Close();
  Close();
  RecordDataMgr& records = Records();
  // Maps a negative value to a non-negative one, -1 to 0 and -3 to 2; values from 0 up stay as
  // they are.
  if (records.showAdiRevive < 0) records.showAdiRevive = -records.showAdiRevive - 1;
  if (LevelManager* level = LevelManager::Instance()) {
    // Set before the unload begins, so even one that finishes at once opens the main window. The
    // handler captures nothing, as this window is already closed.
    level->OnLevelUnloadFinish = [] { GlobalFunc::OpenWnd<MainWnd>(); };
    level->UnloadLoadedLevel();
  }
  PlaySound(kBackSound);
}
