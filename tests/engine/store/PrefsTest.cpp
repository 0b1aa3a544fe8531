/*
 * Checks the process-wide settings store: which one is current, how Use replaces it and what a
 * null store means.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempFolder.h"

namespace eng {
namespace {

// The current store is process-wide: every test leaves a fresh memory store behind.
class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { Prefs::Use(std::make_unique<MemoryStore>()); }
};

TEST_F(PrefsTest, IsAMemoryStoreUntilOneIsInstalled) {
  // The cast gives null for any other kind of store, so this checks the type of the current one.
  EXPECT_NE(dynamic_cast<MemoryStore*>(&Prefs::Current()), nullptr);
  Prefs::Current().SetInt("Coin", 5);
  EXPECT_EQ(Prefs::Current().GetInt("Coin"), 5);
}

TEST_F(PrefsTest, UseInstallsTheGivenStore) {
  test::TempFolder folder;
  auto store = SqliteStore::Open(folder.path() / kPrefsFileName);
  ASSERT_NE(store, nullptr);
  // Taken before the move, because Prefs owns the store afterwards. The address shows that the
  // very same object is installed, not a copy.
  Store* installed = store.get();
  Prefs::Use(std::move(store));

  EXPECT_EQ(&Prefs::Current(), installed);
  Prefs::Current().SetInt("Coin", 7);
  {
    // Installing null logs a warning, which is captured here because it is expected. The block
    // ends the capture before the file is opened again.
    LogCapture quiet;
    Prefs::Use(nullptr);  // closes the file
  }
  auto reopened = SqliteStore::Open(folder.path() / kPrefsFileName);
  ASSERT_NE(reopened, nullptr);
  // Read from the new store directly, so the 7 can only come from the file.
  EXPECT_EQ(reopened->GetInt("Coin"), 7);
}

TEST_F(PrefsTest, UseOfNullFallsBackToAnEmptyMemoryStore) {
  Prefs::Current().SetInt("Coin", 5);
  LogCapture log;
  Prefs::Use(nullptr);
  EXPECT_NE(dynamic_cast<MemoryStore*>(&Prefs::Current()), nullptr);
  // The fallback is a new store: the 5 written before the switch is gone, not carried over.
  EXPECT_FALSE(Prefs::Current().HasKey("Coin"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "memory"));
}

}  // namespace
}  // namespace eng
