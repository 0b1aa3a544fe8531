// Remote configuration against a loopback content server: whatever the server does, start-up
// finishes and the cached value or the default holds unless a good answer came.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/sdk/DesktopRemoteConfig.h"
#include "engine/store/Prefs.h"
#include "services/DesktopRemoteConfigSetup.h"
#include "services/FirebaseSDK.h"
#include "services/RemoteData.h"
#include "tests/services/SdkFixture.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

constexpr const char* kFile = "remote-config.json";
// Far below the 3000 ms for which the stalled answer is held, so that case ends by the time limit
// and not by a late answer.
constexpr std::chrono::milliseconds kTimeLimit{600};

// Serves a temporary folder over loopback and points the desktop service at it, so these tests go
// through a real request instead of a scripted answer.
class RemoteConfigLoopbackTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    std::ofstream(served.path() / kFile) << R"({"Rate": 5, "Foo": "x"})";
    ASSERT_TRUE(server.Start());
    eng::RemoteConfigService::Use(std::make_unique<eng::DesktopRemoteConfig>(server.Url(kFile), kTimeLimit));
    // The flag is static and outlives a test. Left true, it would end the wait loop below before
    // the fetch had finished.
    RemoteData::loaded = false;
  }
  void TearDown() override {
    server.Stop();
    SdkFixture::TearDown();
    eng::RemoteConfigService::Use(nullptr);
  }

  // Starts the services; true when the start-up (READY) came within a few frames, whatever the
  // fetch does. Then runs until the fetch has ended.
  bool StartAndWaitForTheFetch() {
    eng::GameObject* root = eng::GameObject::Create("Services");
    data = root->AddComponent<RemoteData>();
    firebase = root->AddComponent<FirebaseSDK>();
    Step(2);
    // Sampled before the wait for the fetch, so a slow server cannot delay the result unnoticed.
    const bool ready = firebase->firebaseStatus.load() == FirebaseStatus::READY;
    // The fetch runs in real time, so the loop sleeps between frames instead of counting them. If
    // the fetch does not end within 10 seconds the loop gives up, and the caller's check of loaded
    // fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!RemoteData::loaded && std::chrono::steady_clock::now() < deadline) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Step(2);  // the routine merges in the frame after the end
    return ready;
  }

  TempFolder served{"quor-remote"};
  ContentServer server{served.path()};
  RemoteData* data = nullptr;
  FirebaseSDK* firebase = nullptr;
};

TEST_F(RemoteConfigLoopbackTest, AGoodAnswerIsAppliedAndCached) {
  // Through the content-server setting, as the game starts it.
  setenv("QUOR_CONTENT_SERVER", server.Url("{0}").c_str(), 1);
  EXPECT_EQ(DesktopRemoteConfigUrl(), server.Url(kFile));
  // Replaces the service that SetUp installed, so the fetch below uses the address taken from the
  // setting.
  UseDesktopRemoteConfig();
  unsetenv("QUOR_CONTENT_SERVER");
  EXPECT_TRUE(StartAndWaitForTheFetch());
  EXPECT_TRUE(RemoteData::loaded);
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 5);
  EXPECT_EQ(eng::Prefs::Current().GetInt("Kesq_Rate"), 5);
  // Foo is in the served file but is not a known key, so it must not reach the cache.
  EXPECT_FALSE(eng::Prefs::Current().HasKey("Kesq_Foo"));
}

TEST_F(RemoteConfigLoopbackTest, AFailingServerLeavesTheCacheAndStartUpGoesOn) {
  struct Case {
    const char* what;
    ContentRule rule;
    const char* logged;
  };
  ContentRule stall;
  stall.holdBeforeHeaders = true;
  stall.holdFor = std::chrono::milliseconds(3000);
  ContentRule error500;
  error500.status = 500;
  ContentRule malformed;
  // Cut off after the comma, so the text never becomes a complete object even though Rate can be
  // read in it.
  malformed.body = R"({"Rate": 5,)";
  ContentRule notAnObject;
  notAnObject.body = "[5]";
  ContentRule huge;
  // Well-formed and with a usable Rate of 5, so only its size, a little over 5 MB, can be the
  // reason to refuse it.
  huge.body = "{\"Rate\": 5, \"pad\": \"" + std::string(5 * 1024 * 1024, 'a') + "\"}";
  const Case cases[] = {
      {"timeout", stall, "remote config: fetch failed"},
      {"status 500", error500, "remote config: fetch failed"},
      {"malformed JSON", malformed, "not a JSON object"},
      {"not an object", notAnObject, "not a JSON object"},
      {"5 MB answer", huge, "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetRule(kFile, c.rule);
    // 3 differs from both the served 5 and the default 0, so a wrongly merged answer and a lost
    // cache would each be seen. It has to be stored before the start, because RemoteData reads the
    // cache when it is created.
    eng::Prefs::Current().SetInt("Kesq_Rate", 3);
    RemoteData::loaded = false;
    eng::LogCapture capture;
    EXPECT_TRUE(StartAndWaitForTheFetch());
    EXPECT_TRUE(RemoteData::loaded);
    EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 3);
    EXPECT_EQ(eng::Prefs::Current().GetInt("Kesq_Rate"), 3);
    EXPECT_TRUE(capture.Contains(eng::LogChannel::Warning, c.logged));
    // Both components sit on this object, so RemoteData goes with it and the next row reads the
    // cache afresh.
    eng::DestroyImmediate(firebase->gameObject());
    server.Release(kFile);
  }
}

TEST_F(RemoteConfigLoopbackTest, WithoutAServerTheDefaultHolds) {
  eng::RemoteConfigService::Use(std::make_unique<eng::DesktopRemoteConfig>(""));
  EXPECT_TRUE(StartAndWaitForTheFetch());
  EXPECT_TRUE(RemoteData::loaded);
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 0);
  // The default is only answered, not written to the cache.
  EXPECT_FALSE(eng::Prefs::Current().HasKey("Kesq_Rate"));
}

TEST(RemoteConfigAnswerTest, KeysAndValuesFromOutsideAreLimited) {
  // One character over the limit, like the value below; entries beyond a limit are dropped, not
  // shortened.
  const std::string longKey(eng::DesktopRemoteConfig::kMaxKeyLength + 1, 'k');
  const std::string longValue(eng::DesktopRemoteConfig::kMaxValueLength + 1, 'v');
  const auto values = eng::DesktopRemoteConfig::ParseAnswer(nlohmann::json{
      {"Rate", 7}, {longKey, 1}, {"Long", longValue}, {"List", {1, 2}}, {"Text", "3|4"}, {"F", 0.5}}
                                                                .dump());
  ASSERT_TRUE(values);
  std::vector<std::string> keys;
  for (const auto& entry : *values) keys.push_back(entry.first);
  // Three of six entries remain: the long key, the long value and the list are gone. The names are
  // expected in sorted order, not in the order they were written.
  EXPECT_EQ(keys, (std::vector<std::string>{"F", "Rate", "Text"}));
  EXPECT_EQ(values->at("Rate").longValue, 7);
  EXPECT_EQ(values->at("F").doubleValue, 0.5);
  EXPECT_EQ(values->at("Text").stringValue, "3|4");
  // A text is not parsed as a number, not even its leading 3.
  EXPECT_EQ(values->at("Text").longValue, 0);
}

}  // namespace
}  // namespace quor::test
