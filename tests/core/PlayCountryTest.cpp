/*
 * Checks that the device's country is kept in the preferences once, cut to two characters, and not
 * replaced by a later start. Start plays one launch: it drops the records object, sets the region
 * the device reports and calls StoreOnce. An empty or failed answer leaves nothing usable, so a
 * later start asks again.
 */
#include "core/PlayCountry.h"

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <string>

#include "core/RecordDataMgr.h"
#include "engine/device/SystemLocale.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"

namespace {

class PlayCountryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    RecordDataMgr::DestroyInstanceForTest();
  }
  void TearDown() override {
    eng::SystemLocale::ResetForTest();
    RecordDataMgr::DestroyInstanceForTest();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  }
  // One start-up of the game with the device reporting this region.
  static void Start(std::optional<std::string> region) {
    // The new instance has empty caches, so StoreOnce sees what the store holds, as after a real
    // restart.
    RecordDataMgr::DestroyInstanceForTest();
    eng::SystemLocale::SetForTest({eng::SystemLanguage::English, std::move(region)});
    PlayCountry::StoreOnce();
  }
  static std::string Stored() { return eng::Prefs::Current().GetString("GamePlayCountry", "<none>"); }
};

TEST_F(PlayCountryTest, TheFirstReadableCountryIsStoredCutToTwoCharacters) {
  struct Case {
    std::optional<std::string> region;
    const char* stored;
  };
  const Case cases[] = {
      {"BR", "BR"},
      {"419", "41"},  // a numeric region code
      {"", ""},       // stored empty: asked again next start
  };
  for (const Case& c : cases) {
    // Each case needs an empty store, since the country kept by the case before would block the
    // new one.
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    Start(c.region);
    EXPECT_EQ(Stored(), c.stored) << c.region.value_or("<failed>");
  }
}

TEST_F(PlayCountryTest, AFailedQueryStoresNothingAndIsAskedAgain) {
  Start(std::nullopt);
  EXPECT_NE(Stored(), "Er");
  EXPECT_EQ(eng::Prefs::Current().GetString("GamePlayCountry"), "");
  Start("VN");
  EXPECT_EQ(Stored(), "VN");
  Start("US");
  EXPECT_EQ(Stored(), "VN") << "a stored country is never replaced";
}

}  // namespace
