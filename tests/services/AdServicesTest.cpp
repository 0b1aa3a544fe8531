/*
 * Starts all ad services through StartAdServices, then checks the first loads and that the objects
 * survive a scene change. StartAds is not used, since the call under test has to build the objects
 * itself.
 */
#include "services/AdServices.h"

#include <gtest/gtest.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "services/ATTManager.h"
#include "services/AdSettings.h"
#include "services/OpenAdManager.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

class AdServicesTest : public AdsFixture {};

TEST_F(AdServicesTest, OneCallStartsEveryAdServiceAndKeepsThemAcrossScenes) {
  eng::GameObject* object = StartAdServices();
  ASSERT_TRUE(object);
  EXPECT_EQ(StartAdServices(), object) << "a second call makes nothing new";
  EXPECT_EQ(appOpen->loadedUnits().size(), 1u) << "the app-open manager loads its first ad";
  // The interstitial and the rewarded video are loaded after this delay, unlike the app-open ad
  // checked above.
  StepSeconds(AdsManager::kStartPrepareDelay + 0.2);
  AdsManager* manager = AdsManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->adn);
  EXPECT_TRUE(manager->adn->initialized);
  EXPECT_EQ(fake->loadCount(AdSettings::Current().interstitialUnit), 1);
  EXPECT_EQ(fake->loadCount(AdSettings::Current().rewardedUnit), 1);

  eng::SceneManager::Register("Other", [] { eng::GameObject::Create("Thing"); });
  ASSERT_TRUE(eng::SceneManager::LoadScene("Other"));
  Step();
  // Comparing with the earlier pointer shows that the manager was kept, and not made anew in the
  // second scene.
  EXPECT_EQ(AdsManager::Instance(), manager);
  EXPECT_TRUE(OpenAdManager::Instance());
  EXPECT_TRUE(eng::Engine::FindObjectOfType<ATTManager>());
}

}  // namespace
}  // namespace quor::test
