/*
 * Turns revives and passed offers into saved counts and asks AdsManager for an interstitial when
 * they call for one. GetRevive records a revive; CheckRevive runs at an offer and either asks for
 * the ad or adds to the passed count. Both change the phase through SetWillRevive, which zeroes
 * the counters so that a new phase starts afresh.
 */
#include "services/ReviveMgr.h"

#include <string>

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "services/AdsManager.h"

namespace {

int ReadInt(std::string_view key, int fallback) {
  return RecordDataMgr::Instance()->GetRecordDataInt(key, 0, fallback);
}

void WriteInt(std::string_view key, int value) {
  RecordDataMgr::Instance()->SetRecordDataInt(key, value, 0);
}

bool InterstitialReady() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->adn && ads->adn->isInterstitialVideoAvailable();
}

void AskForInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialVideo(AdType::Revive);
}

}  // namespace

// The first-launch records start players at 1. A default other than 0 would hide a stored 0: the
// records answer a cached 0 with the caller's default.
int ReviveMgr::WillRevive() const {
  return ReadInt(RecordKey::ReviveWill, 0);
}

void ReviveMgr::SetWillRevive(int value) {
  // Leaving on an equal value keeps the counters when GetRevive sets 1 again, so a second revive
  // in a row raises ClickReviveCount from 1 to 2.
  if (value < 0 || value == WillRevive()) return;
  WriteInt(RecordKey::ReviveWill, value);
  SetClickReviveCount(0);
  SetNotClickReviveCount(0);
}

int ReviveMgr::ClickReviveCount() const {
  return ReadInt(RecordKey::ClickReviveCount, 0);
}
void ReviveMgr::SetClickReviveCount(int value) {
  WriteInt(RecordKey::ClickReviveCount, value);
}
int ReviveMgr::NotClickReviveCount() const {
  return ReadInt(RecordKey::NoClickReviveCount, 0);
}
void ReviveMgr::SetNotClickReviveCount(int value) {
  WriteInt(RecordKey::NoClickReviveCount, value);
}

void ReviveMgr::GetRevive() {
  // Comes before the increment: a change from 0 to 1 zeroes the counters and would wipe the revive
  // just counted.
  SetWillRevive(1);
  SetClickReviveCount(ClickReviveCount() + 1);
  SetNotClickReviveCount(0);
}

void ReviveMgr::CheckRevive(bool isNormal) {
  auto* records = RecordDataMgr::Instance();
  // Asking for an interstitial below sets showAdiRevive to -1, so further offers end here while it
  // stays negative.
  if (records->gameChannel != kTestGroup || records->showAdiRevive < 0) return;
  GameLog::Info("[WillReviveChange] WillReviveChange当前值: " + std::to_string(WillRevive()));
  if (WillRevive() == 1) {
    if (ClickReviveCount() > 0 && InterstitialReady()) {
      AskForInterstitial();
      GameLog::Info("[WillReviveChange] WillReviveChange当前值: " + std::to_string(WillRevive()) +
                    " ClickReviveCount: " + std::to_string(ClickReviveCount()) +
                    " NotClickReviveCount: " + std::to_string(NotClickReviveCount()));
      SetClickReviveCount(0);
      records->showAdiRevive = -1;
    } else {
      // Also reached after a revive when no interstitial is ready; ClickReviveCount then keeps its
      // value for the next offer. Offers of 2 + 2, or 2 + 1 + 1, reach the limit of 4.
      SetNotClickReviveCount(NotClickReviveCount() + (isNormal ? 1 : 2));
      GameLog::Info("[WillReviveChange] NotClickReviveCount:  " + std::to_string(NotClickReviveCount()) +
                    " ClickReviveCount: " + std::to_string(ClickReviveCount()));
    }
    if (NotClickReviveCount() >= kNoClickLimit) {
      SetWillRevive(0);
      GameLog::Info("[WillReviveChange] WillReviveChange重置: " + std::to_string(WillRevive()));
    }
    return;
  }
  AskForInterstitial();
  GameLog::Info("[WillReviveChange] WillReviveChange当前值: " + std::to_string(WillRevive()) + "展示插屏");
  records->showAdiRevive = -1;
}

bool ReviveMgr::CanShowReviveADI() const {
  return WillRevive() == 0 || NotClickReviveCount() > 0;
}
