/*
 * Follows remote values from a scripted fetch through RemoteData into the cache and the typed
 * readers, and checks the FirebaseSDK start-up that triggers the fetch. A test queues its answers
 * first, then calls StartServices and steps frames until the routine has merged them. With no
 * answer queued the fetch fails. RemoteData::loaded means that the attempt is over, not that it
 * succeeded: it also turns true after a failed fetch or a failed start-up.
 */
#include "services/RemoteData.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/sdk/RecordingRemoteConfig.h"
#include "engine/store/Prefs.h"
#include "services/FirebaseSDK.h"
#include "tests/services/SdkFixture.h"

namespace quor::test {
namespace {

using eng::RecordingRemoteConfig;
using Answer = RecordingRemoteConfig::Answer;

class RemoteDataTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    auto r = std::make_unique<RecordingRemoteConfig>();
    // The pointer is taken before the move, since the service owns the object from then on. It
    // stays valid until TearDown installs nothing in its place.
    remote = r.get();
    eng::RemoteConfigService::Use(std::move(r));
    RemoteData::loaded = false;
  }
  void TearDown() override {
    SdkFixture::TearDown();
    eng::RemoteConfigService::Use(nullptr);
  }

  // The start objects of the start scene: the remote values, then the service start-up.
  void StartServices() {
    eng::GameObject* root = eng::GameObject::Create("Services");
    // RemoteData has to exist before the service starts; without it FirebaseSDK ends as FAILED.
    data = root->AddComponent<RemoteData>();
    firebase = root->AddComponent<FirebaseSDK>();
  }

  // Only the values are set. The remaining fields keep their defaults, which make the answer count
  // as a completed fetch.
  static Answer Values(std::map<std::string, eng::RemoteConfigValue> values) {
    Answer answer;
    answer.values = std::move(values);
    return answer;
  }

  RecordingRemoteConfig* remote = nullptr;
  RemoteData* data = nullptr;
  FirebaseSDK* firebase = nullptr;
};

TEST_F(RemoteDataTest, TheCachedValueHoldsFromCreationAndThroughAFailedFetch) {
  eng::Prefs::Current().SetInt("Kesq_Rate", 3);
  StartServices();
  // Checked before the first frame: the cached value is there from creation and does not wait for
  // the fetch.
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 3);
  Step(5);
  EXPECT_EQ(remote->fetchCount, 1);
  EXPECT_TRUE(RemoteData::loaded);
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 3);
  EXPECT_EQ(eng::Prefs::Current().GetInt("Kesq_Rate"), 3);
}

TEST_F(RemoteDataTest, FetchedValuesAreMergedByExactNameAndCached) {
  // Only the first name is a key. The last differs from it by case alone, so a match that ignored
  // case could leave 9 instead of 5.
  remote->answers.push_back(Values({{"Rate", RecordingRemoteConfig::Number(5)},
                                    {"Foo", RecordingRemoteConfig::Text("x")},
                                    {"rate", RecordingRemoteConfig::Number(9)}}));
  eng::LogCapture capture;
  StartServices();
  Step(5);
  // An expiration of zero asks for fresh values instead of ones fetched earlier.
  EXPECT_EQ(remote->lastCacheExpiration, std::chrono::seconds(0));
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 5);
  EXPECT_EQ(eng::Prefs::Current().GetInt("Kesq_Rate"), 5);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Normal, "(RemoteData)Invalid key: Foo"));
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Normal, "(RemoteData)Invalid key: rate"));
  EXPECT_EQ(remote->fetchCount, 1);
}

TEST_F(RemoteDataTest, AFetchWithoutKeysIsRetriedExactlyOnce) {
  remote->answers.push_back(Values({}));
  remote->answers.push_back(Values({}));
  // This answer must stay unused. A second retry would take it and turn Rate into 5, so the 0
  // below confirms the count of two fetches.
  remote->answers.push_back(Values({{"Rate", RecordingRemoteConfig::Number(5)}}));
  StartServices();
  Step(20);
  EXPECT_EQ(remote->fetchCount, 2);
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), 0);
}

TEST_F(RemoteDataTest, AnIntegerValueIsNarrowedAndAThrottledFetchIsLogged) {
  remote->answers.push_back(Values({{"Rate", RecordingRemoteConfig::Number(1e12)}}));
  StartServices();
  Step(5);
  // 1e12 does not fit an int, whose maximum is 2147483647, so the value stops at that limit
  // instead of wrapping round.
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), std::numeric_limits<int>::max());

  remote->answers.push_back(Answer{
      eng::FetchTaskState::Faulted, eng::LastFetchStatus::Failure, eng::FetchFailureReason::Throttled, {}});
  eng::LogCapture capture;
  // The fetch at start-up is already over, so the throttled one is started by hand.
  data->LoadRemoteConfig();
  Step(3);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Normal, "Fetch throttled until"));
  EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), std::numeric_limits<int>::max());
}

TEST_F(RemoteDataTest, ReadersAnswerByTheEntrysType) {
  StartServices();
  struct Case {
    RemoteData::Value value;
    std::array<float, 2> array;
    int asInt;
    bool asBool;
  };
  // An array needs at least two numeric parts: "3|4|5" gives its first two, while a single "3" or
  // one bad part as in "3|y" turns both into 0. A bool is true for exactly 1, so 2 reads as false.
  // A float is not converted for the int reader: 1.5 gives 0, not 1.
  const Case cases[] = {
      {std::string("3|4|5"), {3, 4}, 0, false},
      {std::string("x"), {0, 0}, 0, false},
      {std::string("3"), {0, 0}, 0, false},
      {std::string("3|y"), {0, 0}, 0, false},
      {std::string("|4"), {0, 0}, 0, false},
      {1, {0, 0}, 1, true},
      {2, {0, 0}, 2, false},
      {1.5f, {0, 0}, 0, false},
  };
  for (const Case& c : cases) {
    // Written straight into the dictionary, so the entry has exactly the type of the row, whatever
    // type a fetch would store.
    data->RemoteDict[RemoteData::Key::Rate] = c.value;
    EXPECT_EQ(data->GetFloatArray(RemoteData::Key::Rate), c.array);
    EXPECT_EQ(data->GetInt(RemoteData::Key::Rate), c.asInt);
    EXPECT_EQ(data->GetBool(RemoteData::Key::Rate), c.asBool);
  }
  data->RemoteDict[RemoteData::Key::Rate] = std::string("t");
  EXPECT_EQ(data->GetString(RemoteData::Key::Rate), std::optional<std::string>("t"));
  data->RemoteDict[RemoteData::Key::Rate] = 1.5f;
  EXPECT_EQ(data->GetFloat(RemoteData::Key::Rate), 1.5f);
  // A number is not turned into text; a reader for another type answers with nothing.
  EXPECT_EQ(data->GetString(RemoteData::Key::Rate), std::nullopt);
}

TEST_F(RemoteDataTest, AvailableDependenciesMakeTheServiceReadyOnTheNextFrame) {
  for (bool onThread : {false, true}) {
    SCOPED_TRACE(onThread ? "answer on a worker thread" : "answer at once");
    appAnalytics->answerOnThread = onThread;
    std::string userId;
    FirebaseSDK::InitInstanceIdForSdk = [&userId](const std::string& id) { userId = id; };
    StartServices();
    // Even an answer given at once leaves the status at INIT here, because the service is started
    // in Update and no frame has run yet.
    EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseStatus::INIT);
    EXPECT_TRUE(userId.empty());
    // Start asks; a frame's Update after the answer starts the service.
    ASSERT_TRUE(RunUntil(
        [this] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));  // gives the worker its turn
          return firebase->firebaseStatus.load() != FirebaseStatus::INIT;
        },
        2000));
    EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseStatus::READY);
    EXPECT_EQ(userId, "instance-1");
    EXPECT_EQ(remote->fetchCount, 1);
    eng::DestroyImmediate(firebase->gameObject());
    // The double lives through both passes, so its count is reset for the second pass to expect 1
    // again.
    remote->fetchCount = 0;
  }
}

TEST_F(RemoteDataTest, UnavailableDependenciesFailForGood) {
  appAnalytics->dependencyAnswer = eng::DependencyStatus::UnavailableMissing;
  bool linked = false;
  FirebaseSDK::InitInstanceIdForSdk = [&linked](const std::string&) { linked = true; };
  StartServices();
  Step(10);
  EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseStatus::FAILED);
  // Loading counts as finished although no fetch was made, so code that waits for the flag can go
  // on.
  EXPECT_TRUE(RemoteData::loaded);
  EXPECT_FALSE(linked);
  EXPECT_EQ(remote->fetchCount, 0);
  sdk->InitSdk();
  sdk->SendFireBaseEvent("ad_impression", eng::Properties{{"value", 0.5}});
  // SdkMgr passes no event on to a service that failed to start.
  EXPECT_TRUE(Calls("log_event").empty());
}

TEST_F(RemoteDataTest, StartingWithoutTheRemoteValuesFails) {
  firebase = eng::GameObject::Create("Services")->AddComponent<FirebaseSDK>();
  Step(3);
  EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseStatus::FAILED);
  EXPECT_TRUE(RemoteData::loaded);
}

}  // namespace
}  // namespace quor::test
