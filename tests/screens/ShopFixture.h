#pragma once
// A screen test for the skin shops: the shipped skin table (1 free, 2 for 800 coins, 3 by video,
// 4 by games), the shop components, analytics recorded as "event key=value ...", an ad manager
// without a network, and the gallery scripted.
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Gallery.h"
#include "engine/kernel/GameObject.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/sdk/RecordingSdk.h"
#include "gameplay/RoleSkinMgr.h"
#include "screens/shop/SkinShopComponents.h"
#include "services/AdsManager.h"
#include "services/SdkMgr.h"
#include "tests/screens/ScreenFixture.h"

namespace quor::test {

class ShopTest : public ScreenTest {
 protected:
  static constexpr int kFreeSkin = 1, kCoinSkin = 2, kVideoSkin = 3, kGamesSkin = 4;
  static constexpr int kCoinPrice = 800;

  void SetUp() override {
    ScreenTest::SetUp();
    RegisterSkinShopComponents();
    eng::TrackingService::Use(std::make_unique<eng::RecordingTracking>(log_));
    SdkMgr::Instance()->isInit = true;
    ads_ = eng::GameObject::Create("Ads")->AddComponent<AdsManager>();
    auto gallery = std::make_unique<eng::ScriptedGallery>();
    gallery_ = gallery.get();
    eng::Gallery::Use(std::move(gallery));
    eng::MainThreadQueue::Main().Clear();
  }
  void TearDown() override {
    eng::Gallery::Use(nullptr);
    eng::MainThreadQueue::Main().Clear();
    eng::TrackingService::Use(nullptr);
    ScreenTest::TearDown();
  }
  static RecordDataMgr& Records() { return *RecordDataMgr::Instance(); }
  static RoleSkinMgr& Skins() { return *RoleSkinMgr::Instance(); }
  // Tracked events as "name key=value ...", oldest first.
  std::vector<std::string> Tracked() const {
    std::vector<std::string> lines;
    for (const eng::SdkCall& call : eng::CallsOfKind(*log_, "track")) {
      std::string line = call.name;
      if (call.props)
        for (const auto& [key, value] : *call.props) line += " " + key + "=" + eng::ToText(value);
      lines.push_back(line);
    }
    return lines;
  }
  int TrackedCount(const std::string& line) const {
    const auto all = Tracked();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }

  eng::SdkCallLog log_ = eng::NewSdkCallLog();
  AdsManager* ads_ = nullptr;
  eng::ScriptedGallery* gallery_ = nullptr;
};

}  // namespace quor::test
