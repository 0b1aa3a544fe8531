/*
 * Carries out the debug window's actions and returns the text to show, or nothing when there is
 * none. Run handles the actions that need no input itself and passes the other types to
 * RunWithNumber, which parses the typed text. Most changes go straight into shared managers and
 * static switches, so they act on the running game.
 */
#include "screens/debug/DebugActions.h"

#include "Debuger/GameLog.h"
#include "core/FPSUtil.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Engine.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "screens/debug/DebugWnd.h"
#include "screens/debug/LogConsole.h"
#include "services/AdsManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIRoot.h"

namespace DebugActions {
namespace {

using Message = std::optional<std::string>;

Message ToggleAutoMove(bool cancelOnLeave) {
  AutoMove::useAutoMove = !AutoMove::useAutoMove;
  // Set on every toggle, also when auto-move goes off, so the last action used decides the flag.
  AutoMove::outCancelAuto = cancelOnLeave;
  return AutoMove::useAutoMove ? "自动跑开了" : "自动跑关了";
}

void ForEverySong(const std::function<void(int songId)>& action) {
  const auto songs = SongDataManager::Instance()->GetAllItem();
  // The table may give no list; the action then runs for no song.
  if (!songs) return;
  for (const SongData& song : *songs) action(song.SongId);
}

Message ToggleFrameRate() {
  // No flag is kept: the overlay is looked up by its object name, so creating and finding it must
  // use the same kFrameRateObject. Only an overlay active in the hierarchy counts as shown.
  if (eng::GameObject* shown = eng::Engine::Find(kFrameRateObject); shown && shown->activeInHierarchy()) {
    shown->SetActive(false);
    eng::Destroy(shown);
    return "不显示FPS";
  }
  UIRoot* root = UIRoot::Instance();
  // Without a UI root the overlay is created with no parent.
  eng::GameObject* overlay = eng::GameObject::Create(kFrameRateObject, root ? root->gameObject() : nullptr);
  overlay->AddComponent<FPSUtil>();
  return "显示FPS";
}

Message SwitchTier() {
  // A reference, so the assignment below changes the manager's own level. A level other than High
  // switches to High.
  PerformanceLevel& level = GameDataMgr::Instance()->pLevel;
  level = level == PerformanceLevel::High ? PerformanceLevel::Low : PerformanceLevel::High;
  return level == PerformanceLevel::Low ? "最低性能模式" : "高性能模式";
}

void ToggleLanguageButton() {
  UIRoot* root = UIRoot::Instance();
  eng::Button* button = root ? root->languageBtn.Get() : nullptr;
  if (!button) return;
  eng::GameObject* o = button->gameObject();
  o->SetActive(!o->activeSelf());
  if (eng::Text* label = o->GetComponentInChildren<eng::Text>(true)) label->SetText(LanguageManager::usedLanguage());
}

Message AddCoins(int amount) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // Adds to the current balance, so a negative amount takes coins away.
  records.SetGame_Coin(records.Game_Coin() + amount);
  return std::nullopt;
}

std::optional<int> ParseInt(const std::string& input) {
  int value = 0;
  // An empty optional keeps unreadable input apart from a typed 0.
  if (!eng::Culture::TryParseInt(input, value)) return std::nullopt;
  return value;
}

Message RunWithNumber(DebugAttributeType type, const std::string& input) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // Handled before the integer parse because revenue may have a fraction, which ParseInt might
  // turn away. The typed number replaces the total rather than adding to it; unreadable input
  // leaves it as it was, and the message reports the total either way.
  if (type == DebugAttributeType::AddTotalRevenue) {
    double revenue = 0;
    if (eng::Culture::TryParseDouble(input, revenue)) records.SetTotal_Ads_Revenue(revenue);
    return "当前太极累计价值： " + eng::Culture::ToString(records.Total_Ads_Revenue());
  }
  const std::optional<int> x = ParseInt(input);
  // Unreadable input ends here, with nothing changed and no message.
  if (!x) return std::nullopt;
  const std::string number = eng::Culture::ToString(*x);
  switch (type) {
    case DebugAttributeType::AddCoinx:
      AddCoins(*x);
      return "加钻石" + number;
    case DebugAttributeType::AddStar:
      records.SetGame_Star(records.Game_Star() + *x);
      return "加星星" + number;
    case DebugAttributeType::SetFrameRate:
      // Rates under kLowestFrameRate are ignored without a message.
      if (*x < kLowestFrameRate) return std::nullopt;
      eng::Application::SetTargetFrameRate(*x);
      return "帧率：" + number;
    case DebugAttributeType::ChangeChannel: {
      const auto rows = ChannelDataManager::Instance()->GetAllItem();
      // The number is a zero-based row position in the channel table, not a channel id: with 5
      // rows, 0 to 4 are accepted. The check must come before the row is read below.
      if (!rows || *x < 0 || *x >= static_cast<int>(rows->size())) return std::nullopt;
      records.SetChannel((*rows)[*x].Name);
      // The name is read back from the records, so the message shows the channel they now report.
      return "切换渠道:" + records.GameChannel();
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

void ClearData() {
  // The store is emptied before the records are set up again; the other way round, anything
  // InitRecordData stores there would be deleted with the rest.
  eng::Prefs::Current().DeleteAll();
  RecordDataMgr::Instance()->InitRecordData();
}

Message Run(DebugAttributeType type, const std::string& input) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  switch (type) {
    case DebugAttributeType::AutoMove:
      return ToggleAutoMove(false);
    case DebugAttributeType::AutoMoveWithClose:
      return ToggleAutoMove(true);
    case DebugAttributeType::AllUnlockThreeStar:
      // Each song has its own entry under both keys, picked by the id: 1 marks it unlocked, 3 is
      // its star count.
      ForEverySong([&records](int id) {
        records.SetRecordDataInt(RecordKey::UnlockSongList, 1, id);
        records.SetRecordDataInt(RecordKey::SongStarList, 3, id);
      });
      return std::nullopt;
    case DebugAttributeType::ClearData:
      ClearData();
      return "数据清了";
    case DebugAttributeType::AddCoin1000:
      AddCoins(kCoinGift);
      return "加1000钻";
    case DebugAttributeType::UnlockAllSong:
      // Writes only the unlock entry, so the stars stay as they are.
      ForEverySong([&records](int id) { records.SetRecordDataInt(RecordKey::UnlockSongList, 1, id); });
      return "歌曲已全部解锁";
    case DebugAttributeType::ShowFrameRate:
      return ToggleFrameRate();
    case DebugAttributeType::PerformanceSwitch:
      return SwitchTier();
    case DebugAttributeType::AdDebug:
      GameLog::Info("DebugWnd: the ad network's debugger view has no desktop form; nothing is shown");
      eng::AdMediationSdk::Current().ShowMediationDebugger();
      return std::nullopt;
    case DebugAttributeType::ChangeLanguage:
      ToggleLanguageButton();
      return std::nullopt;
    case DebugAttributeType::ShowLog:
      GameLog::DebugLevel = EDebugLevel::Debug;
      return std::nullopt;
    case DebugAttributeType::ReloadConfig:
      // Instance is asked for only when the window exists, so this action does nothing without
      // one.
      if (DebugWnd::Exist()) DebugWnd::Instance()->ShowDebugPopPage();
      return std::nullopt;
    case DebugAttributeType::AdMax:
      if (AdsManager* ads = AdsManager::Instance()) {
        // Both counts get the same value, and only when an ads manager is present.
        ads->adiCount = kAdCapForTesting;
        ads->advCount = kAdCapForTesting;
      }
      return "广告上限变成5次了";
    case DebugAttributeType::GreenBack:
      records.showGreen = !records.showGreen;
      return std::nullopt;
    case DebugAttributeType::GreenItem:
      records.showGreenItem = !records.showGreenItem;
      return std::nullopt;
    case DebugAttributeType::ShowLogLibrary:
      LogConsole::Open();
      return std::nullopt;
    default:
      // The types that need a number land here, as does a type with no case above; RunWithNumber
      // returns no message for one it does not know either.
      return RunWithNumber(type, input);
  }
}

}  // namespace DebugActions
