/*
 * Checks unlocking songs by coins or adverts, taking a picked picture as the player's own texture,
 * and listing the device's music files. The fixture puts the saved records on an in-memory store
 * and points the global game hooks at vectors, so a test can read back which sounds, windows,
 * adverts and events a call caused. Hooks, records, store and song list are all global, so
 * TearDown has to reset them for the next test.
 */
#include "ui/window/GlobalFunc.h"

#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <optional>

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/device/HostActivity.h"
#include "engine/render/Texture.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class GlobalFuncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory store goes in before the old records instance is dropped, so the instance that
    // records() creates below works on the new store.
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    RecordDataMgr::DestroyInstanceForTest();
    GameSeams::playSoundFx = [this](const std::string& name) { sounds_.push_back(name); };
    GameSeams::openNoEnoughCoinWnd = [this](const SongData& song) { noCoinWindows_.push_back(song.SongId); };
    GameSeams::showUnlockSongAd = [this](IAdRewarded* src) { ads_.push_back(src); };
    records()->OnCoinUpdate.AddListener([this](int coins) { coinEvents_.push_back(coins); });
    records()->OnDIYTexUpdate.AddListener([this](int on) { texEvents_.push_back(on); });
  }
  void TearDown() override {
    // The hooks capture this fixture and would point at a dead object if they outlived it. The
    // listeners go away with the records instance, which is destroyed while its store still
    // exists.
    GameSeams::playSoundFx = nullptr;
    GameSeams::openNoEnoughCoinWnd = nullptr;
    GameSeams::showUnlockSongAd = nullptr;
    RecordDataMgr::DestroyInstanceForTest();
    eng::Prefs::Use(nullptr);
    GlobalFunc::songsDIY.clear();
  }
  static RecordDataMgr* records() { return RecordDataMgr::Instance(); }
  // The id is fixed at 1002 because Unlocked() reads the record of that same song.
  static SongData Song(SongDataUnlockType type, int price) {
    SongData song;
    song.SongId = 1002;
    song.UnlockType = type;
    song.UnlockNum = price;
    return song;
  }
  static int Unlocked() { return records()->GetRecordDataInt(RecordKey::UnlockSongList, 1002, 0); }

  std::vector<std::string> sounds_;
  std::vector<int> noCoinWindows_;
  std::vector<IAdRewarded*> ads_;
  std::vector<int> coinEvents_;
  std::vector<int> texEvents_;
};

TEST_F(GlobalFuncTest, CoinUnlockTakesThePriceOnlyWhenTheBalanceCoversIt) {
  const SongData song = Song(SongDataUnlockType::Coin, 300);
  // One coin short of the price. Setting the balance raises a coin event itself, so the list is
  // cleared before the call under test.
  records()->SetGame_Coin(299);
  coinEvents_.clear();
  EXPECT_FALSE(GlobalFunc::UnlockSong(song, SongDataUnlockType::Coin, nullptr, true));
  EXPECT_EQ(records()->Game_Coin(), 299);
  EXPECT_THAT(noCoinWindows_, ElementsAre(1002));
  EXPECT_EQ(Unlocked(), 0);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_TRUE(coinEvents_.empty());

  // A balance equal to the price is enough: 300 - 300 leaves 0, and one event carries that new
  // balance. The window list still holds only the entry from the failed attempt.
  records()->SetGame_Coin(300);
  coinEvents_.clear();
  EXPECT_TRUE(GlobalFunc::UnlockSong(song, SongDataUnlockType::Coin, nullptr, true));
  EXPECT_EQ(records()->Game_Coin(), 0);
  EXPECT_THAT(coinEvents_, ElementsAre(0));
  EXPECT_EQ(Unlocked(), 1);
  EXPECT_THAT(sounds_, ElementsAre("sound_2005"));
  EXPECT_THAT(noCoinWindows_, ElementsAre(1002));
}

TEST_F(GlobalFuncTest, OnlyCoinAndAdTypesDoAnything) {
  struct Case {
    SongDataUnlockType type;
    bool unlockedBefore;
    int ads;
  };
  // Raw numbers cast into the enum, to show that a type without its own handling changes nothing.
  const auto four = static_cast<SongDataUnlockType>(4);
  const auto below = static_cast<SongDataUnlockType>(-1);
  // Only a locked song paid for by Ad asks for an advert. CoinAndAd does nothing when passed as
  // the way to pay, and a song that is already unlocked is left alone whatever its type.
  const Case cases[] = {{SongDataUnlockType::Ad, false, 1},        {SongDataUnlockType::CoinAndAd, false, 0},
                        {four, false, 0},                          {below, false, 0},
                        {SongDataUnlockType::Free, false, 0},      {SongDataUnlockType::Free, true, 0},
                        {SongDataUnlockType::Coin, true, 0},       {SongDataUnlockType::Ad, true, 0},
                        {SongDataUnlockType::CoinAndAd, true, 0}};
  int receiver = 0;
  // Only the address matters: the hook stores it and the test compares it. Nothing may call
  // through this pointer, as there is no real receiver behind it.
  auto* src = reinterpret_cast<IAdRewarded*>(&receiver);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.unlockedBefore ? " unlocked" : ""));
    // The setter takes the value before the song id, while the getter takes the id and then the
    // default.
    records()->SetRecordDataInt(RecordKey::UnlockSongList, c.unlockedBefore ? 1 : 0, 1002);
    records()->SetGame_Coin(1000);
    ads_.clear();
    // False even for Ad: the call only requests the advert, and the song is still locked when it
    // returns.
    EXPECT_FALSE(GlobalFunc::UnlockSong(Song(c.type, 300), c.type, src, false));
    EXPECT_EQ(static_cast<int>(ads_.size()), c.ads);
    if (c.ads) {
      EXPECT_EQ(ads_[0], src);
    }
    EXPECT_EQ(records()->Game_Coin(), 1000);
    EXPECT_EQ(Unlocked(), c.unlockedBefore ? 1 : 0);
    EXPECT_TRUE(sounds_.empty());
    EXPECT_TRUE(noCoinWindows_.empty());
  }
}

TEST_F(GlobalFuncTest, MediaCallbackStoresThePictureItWasGiven) {
  TempFolder folder("quor-media");
  const auto png = folder.path() / "bg.png";
  eng::RgbaImage image{4, 2, std::vector<uint8_t>(4 * 2 * 4, 200)};
  ASSERT_TRUE(eng::SavePng(image, png));
  const auto broken = folder.path() / "broken.png";
  std::ofstream(broken) << "not a picture";
  const auto huge = folder.path() / "huge.png";
  // One pixel wider than the limit but a single row high, so the file is oversized while its
  // buffer stays small.
  eng::RgbaImage wide{GlobalFunc::kMaxPictureSize + 1, 1,
                      std::vector<uint8_t>(static_cast<size_t>(GlobalFunc::kMaxPictureSize + 1) * 4, 9)};
  ASSERT_TRUE(eng::SavePng(wide, huge));

  struct Case {
    std::string path;
    std::optional<int> useDiyTex;  // none: records unchanged and no event
    bool picture;
  };
  // Three outcomes: an empty or missing path leaves the records alone, a file that exists but
  // cannot be used stores 0 with its path, and a good picture stores 1 with its path.
  const Case cases[] = {{"", std::nullopt, false},
                        {(folder.path() / "missing.png").string(), std::nullopt, false},
                        {broken.string(), 0, false},
                        {huge.string(), 0, false},
                        {png.string(), 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // 7 and "before" are values the callback does not write, so an untouched record can be told
    // from a rewritten one. They are set again for each case.
    records()->SetRecordDataInt(RecordKey::UseDiyTex, 7, 0);
    records()->SetRecordDataStr(RecordKey::UseDiyTexPath, "before", 0);
    texEvents_.clear();
    const std::shared_ptr<eng::Texture> picture = GlobalFunc::GetMediaCallback(c.path);
    EXPECT_EQ(picture != nullptr, c.picture);
    if (c.picture) {
      EXPECT_EQ(picture->width(), 4);
    }
    if (c.useDiyTex) {
      // The store itself: a cached 0 would answer the caller's default.
      EXPECT_EQ(eng::Prefs::Current().GetInt(std::string(RecordKey::UseDiyTex), -1), *c.useDiyTex);
      EXPECT_EQ(records()->GetRecordDataStr(RecordKey::UseDiyTexPath, 0, ""), c.path);
      EXPECT_THAT(texEvents_, ElementsAre(*c.useDiyTex));
    } else {
      EXPECT_EQ(records()->GetRecordDataInt(RecordKey::UseDiyTex, 0, -1), 7);
      EXPECT_EQ(records()->GetRecordDataStr(RecordKey::UseDiyTexPath, 0, ""), "before");
      EXPECT_TRUE(texEvents_.empty());
    }
  }
}

TEST_F(GlobalFuncTest, ScanningSongsKeysTheMusicListByFileNameKeepingTheFirst) {
  auto host = std::make_unique<eng::FakeHostActivity>();
  // a.mp3 and a.wav both give the key "a", so the later one is ignored. The list is filled before
  // the host is moved away.
  host->music = {"/m/a.mp3", "/m/b.ogg", "/other/a.wav"};
  eng::HostActivity::Use(std::move(host));
  // An entry from an earlier scan, which must vanish: scanning replaces the list instead of adding
  // to it.
  GlobalFunc::songsDIY = {{"old", "/gone.mp3"}};
  GlobalFunc::ScanningSongs();
  EXPECT_THAT(GlobalFunc::songsDIY, ElementsAre(Pair("a", "/m/a.mp3"), Pair("b", "/m/b.ogg")));
  eng::HostActivity::Use(nullptr);
}

}  // namespace
}  // namespace quor::test
