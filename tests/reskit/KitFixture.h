#pragma once
// The kit against a loopback content server: a temporary shipped folder and server folder, a fresh
// kit per test, and frames whose components pump the kit twice each, as in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "reskit/ContentPublisher.h"
#include "reskit/KitSinks.h"
#include "reskit/LocalVersion.h"
#include "reskit/ResmgrNative.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempFolder.h"

namespace quor::test {

// Stands in for the two components that pump the kit each frame.
class KitPump : public eng::Component {
  ENG_COMPONENT(KitPump)
 protected:
  void Update() override {
    Vantrel::ResmgrNative::Instance()->Update();
    Vantrel::ResmgrNative::Instance()->Update();
  }
};

// What the kit told the UI and analytics.
struct RecordingSinks : Vantrel::IKitToast, Vantrel::IKitAnalytics {
  std::vector<std::string> toasts;
  std::vector<std::string> events;  // "name id reason"
  void ShowToast(const std::string& text, float /*seconds*/) override { toasts.push_back(text); }
  void SendShuShuEvent(std::string_view name, int songId, std::string_view reason) override {
    events.push_back(std::string(name) + " " + std::to_string(songId) +
                     (reason.empty() ? "" : " " + std::string(reason)));
  }
};

// The byte and file helpers of the network tests serve here too.
using eng::test::MakeBytes;
using eng::test::ReadFile;
using eng::test::WriteFile;

// A short mono WAV file: something the audio module decodes.
inline std::string MakeWav(int frames = 800, int rate = 8000) {
  auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
  std::string wav = "RIFF";
  put(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  put(wav, 16, 4);
  put(wav, 1, 2);  // PCM
  put(wav, 1, 2);  // mono
  put(wav, static_cast<std::uint32_t>(rate), 4);
  put(wav, static_cast<std::uint32_t>(rate) * 2, 4);
  put(wav, 2, 2);
  put(wav, 16, 2);
  wav += "data";
  put(wav, dataBytes, 4);
  for (int i = 0; i < frames; ++i) put(wav, static_cast<std::uint32_t>((i % 64) * 256), 2);
  return wav;
}

class KitTest : public GameHarness {
 protected:
  // Frames of 0.1 s unless a test sets another delta; limits keep a broken test from hanging.
  static constexpr float kDelta = 0.1f;
  static constexpr int kFrameLimit = 2000;
  static constexpr std::chrono::milliseconds kSettleLimit{4000};
  static constexpr std::chrono::milliseconds kFrameSettle{100};

  void SetUp() override {
    GameHarness::SetUp();
    GameLog::DebugLevel = EDebugLevel::Exception;
    eng::Application::SetContentPath(shipped_.path());
    Vantrel::ResmgrNative::DestroyInstanceForTest();
    ASSERT_TRUE(server_.Start());
    kit()->remoteurl = server_.Url("{0}");
    kit()->sinks.toast = sinks_;
    kit()->sinks.analytics = sinks_;
    SetDelta(kDelta);
    // These tests pace the transfers themselves (FramesUntil below) and run game time ahead of
    // the sockets where a limit is under test.
    backend().SetPaced(false);
  }
  void TearDown() override {
    Vantrel::ResmgrNative::DestroyInstanceForTest();
    server_.Stop();
    GameHarness::TearDown();
  }

  static Vantrel::ResmgrNative* kit() { return Vantrel::ResmgrNative::Instance(); }
  // A scene whose only object pumps the kit; tests with the real managers boot their own.
  void BootPump() {
    BootScene("KitPump", [] { eng::GameObject::Create("Pump")->AddComponent<KitPump>(); });
  }

  std::filesystem::path Served(const std::string& path) const { return served_.path() / path; }
  std::filesystem::path Shipped(const std::string& path) const { return shipped_.path() / path; }
  std::filesystem::path Cached(const std::string& path) const { return persistentPath() / "vercache" / path; }
  void Serve(const std::string& path, const std::string& bytes) { WriteFile(Served(path), bytes); }
  void Ship(const std::string& path, const std::string& bytes) { WriteFile(Shipped(path), bytes); }

  using Files = std::map<std::string, std::string>;  // run-time path -> bytes
  // Files in the shipped folder and its lists, as the publishing tool makes them.
  void ShipContent(const Files& files, int version) {
    for (const auto& [path, bytes] : files) Ship(path, bytes);
    const Vantrel::ContentPublisher::Result result =
        Vantrel::ContentPublisher::Publish(shipped_.path(), shipped_.path(), version);
    ASSERT_TRUE(result.ok) << result.error;
  }
  // The same files published on the server, in its layout (<group>/<path>).
  void ServeContent(const Files& files, int version) {
    std::filesystem::remove_all(staging_.path());
    for (const auto& [path, bytes] : files) WriteFile(staging_.path() / path, bytes);
    const Vantrel::ContentPublisher::Result result =
        Vantrel::ContentPublisher::Publish(staging_.path(), served_.path(), version);
    ASSERT_TRUE(result.ok) << result.error;
  }
  // The kit's local start-up step: the shipped lists merged with the cache.
  std::shared_ptr<Vantrel::LocalVersion> InitLocal(std::vector<std::string> groups = {"config-117",
                                                                                      "resources"}) {
    auto local = std::make_shared<Vantrel::LocalVersion>();
    kit()->verLocal = local;
    auto done = std::make_shared<bool>(false);
    local->BeginInit([done] { *done = true; }, std::move(groups));
    EXPECT_TRUE(FramesUntil([done] { return *done; }));
    return local;
  }

  // Frames until the condition holds. Before each frame the transfers get a moment of real time to
  // finish, so that game time does not race ahead of the sockets and wake the stall watchdog; tests
  // of holds and stalls pass settle = false.
  bool FramesUntil(const std::function<bool()>& condition, int limit = kFrameLimit, bool settle = true) {
    return FramesUntilSettling(condition, limit, settle ? kFrameSettle : std::chrono::milliseconds(0));
  }
  bool FramesUntilSettling(const std::function<bool()>& condition, int limit,
                           std::chrono::milliseconds settle) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      if (settle.count() > 0) SettleFor(settle, [] { return kit()->client().RunningCount() == 0; });
      Step(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return condition();
  }
  // Lets transfers move without any game time passing: only the HTTP side is pumped.
  bool Settle(const std::function<bool()>& condition) { return SettleFor(kSettleLimit, condition); }
  bool SettleFor(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      kit()->client().Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Until no transfer of the kit is still running on the HTTP side.
  bool SettleTransfers() {
    return Settle([] { return kit()->client().RunningCount() == 0; });
  }

  TempFolder shipped_{"quor-shipped"};
  TempFolder served_{"quor-served"};
  TempFolder staging_{"quor-staging"};
  ContentServer server_{served_.path()};
  std::shared_ptr<RecordingSinks> sinks_ = std::make_shared<RecordingSinks>();
};

}  // namespace quor::test
