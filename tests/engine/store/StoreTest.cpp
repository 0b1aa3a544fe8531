// What every store promises, run against both implementations so that the double cannot drift from
// the file-backed store. Each check reads through Reopened(): for the file-backed store that is a new
// connection to the same file, so the values have really been written.
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempFolder.h"

namespace eng {
namespace {

using namespace std::string_literals;

// Backing for the typed tests. The path is ignored, and with kReopens false Reopened() keeps the
// same object, since a new MemoryStore would not hold the old one's values.
struct InMemory {
  static std::unique_ptr<Store> Open(const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }
  static constexpr bool kReopens = false;
};

// Open can answer null here, which SetUp and Reopened() check.
struct OnSqlite {
  static std::unique_ptr<Store> Open(const std::filesystem::path& file) { return SqliteStore::Open(file); }
  static constexpr bool kReopens = true;
};

// Runs each test once per backing. The base class depends on the template parameter, so test
// bodies must reach the members through this->.
template <typename Backing>
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = Backing::Open(File());
    // A fatal failure in SetUp keeps the test body from running, so store() is not reached with a
    // null pointer.
    ASSERT_NE(store_, nullptr);
  }

  Store& store() { return *store_; }

  // The store as the next run of the game finds it.
  Store& Reopened() {
    if constexpr (Backing::kReopens) {
      // Closes the old connection first. Assignment alone would open the new one while the old was
      // still alive, and values could then be seen without surviving a close. For the file-backed
      // store this leaves earlier Store& references dangling, so tests must go on with the
      // reference returned here.
      store_.reset();
      store_ = Backing::Open(File());
      // EXPECT, because the fatal ASSERT works only in functions that return void.
      EXPECT_NE(store_, nullptr);
    }
    return *store_;
  }

 private:
  std::filesystem::path File() const { return folder_.path() / kPrefsFileName; }

  // Declared before store_, so it is destroyed after it: the database is closed before its folder
  // goes.
  test::TempFolder folder_;
  std::unique_ptr<Store> store_;
};

// Googletest asks this class for each type's name in the test output. Whatever is not InMemory is
// called "SqliteStore", so a third backing needs its own case here.
class BackingNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, InMemory> ? "MemoryStore" : "SqliteStore";
  }
};

using Backings = ::testing::Types<InMemory, OnSqlite>;
TYPED_TEST_SUITE(StoreTest, Backings, BackingNames);

// Keys as the game builds them, and as a server could send them: none may reach the SQL text.
const std::vector<std::string> kAwkwardKeys = {
    "Coin",
    "coin",
    "",
    " ",
    "GameChanne l.0.3",
    "ADIDailyCount_12/17/2026",
    "it's",
    "say \"hi\"",
    "a;b;c",
    "x' OR '1'='1",
    "'); DELETE FROM prefs; --",
    "Robert'); DROP TABLE prefs;--",
    "?1",
    "%s%n",
    "back\\slash",
    "渠道",
    "🎵_12",
    "nul\0inside"s,
    "nul",
    std::string(2000, 'k'),
};

TYPED_TEST(StoreTest, AwkwardKeysAreKeptApartAndVerbatim) {
  // Each key gets its own number, 100 for "Coin", 101 for "coin" and so on, so two keys falling
  // together show up as a wrong value. If keys were cut at a zero byte, "nul\0inside" (117) would
  // be overwritten by "nul" (118) and read back as 118.
  for (size_t i = 0; i < kAwkwardKeys.size(); ++i) this->store().SetInt(kAwkwardKeys[i], 100 + int(i));

  Store& store = this->Reopened();
  for (size_t i = 0; i < kAwkwardKeys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(store.HasKey(kAwkwardKeys[i]));
    // The default -1 lies outside the stored range, so a lost key cannot pass for a stored one.
    EXPECT_EQ(store.GetInt(kAwkwardKeys[i], -1), 100 + int(i));
  }
  // Four bytes, between "nul" with three and "nul\0inside" with ten: a key must match in full
  // length, not as a prefix or up to the zero byte. "COIN" likewise must match neither spelling
  // stored above.
  EXPECT_FALSE(store.HasKey("nul\0"s));
  EXPECT_FALSE(store.HasKey("COIN"));
}

TYPED_TEST(StoreTest, IntsRoundTrip) {
  // Both ends of the int range are included, where a detour through float would lose digits: the
  // maximum and the maximum minus one would become the same number.
  const std::vector<int> values = {0,
                                   1,
                                   -1,
                                   42,
                                   -100000,
                                   std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max() - 1};
  for (size_t i = 0; i < values.size(); ++i) this->store().SetInt("int_" + std::to_string(i), values[i]);

  // The default 7 in the reads below is not among the values, so a missing row fails the
  // comparison.
  Store& store = this->Reopened();
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store.GetInt("int_" + std::to_string(i), 7), values[i]) << "value #" << i;
}

TYPED_TEST(StoreTest, FloatsRoundTripBitForBit) {
  using limits = std::numeric_limits<float>;
  // Covers both zeros, the smallest normal and the smallest subnormal number, and the infinities.
  // Widening a float to SQLite's double and narrowing it again is exact, so bit-for-bit equality
  // can be asked even of 0.1f.
  const std::vector<float> values = {0.1f,
                                     0.04f,
                                     0.0f,
                                     -0.0f,
                                     1.0f / 3,
                                     -2.5f,
                                     limits::min(),
                                     limits::denorm_min(),
                                     limits::max(),
                                     -limits::max(),
                                     limits::infinity(),
                                     -limits::infinity()};
  for (size_t i = 0; i < values.size(); ++i) this->store().SetFloat("float_" + std::to_string(i), values[i]);
  // Kept out of the list because only being NaN is promised, not its exact bits. SQLite turns a
  // NaN bound as a double into NULL, so a plain REAL value would not bring it back.
  this->store().SetFloat("nan", limits::quiet_NaN());

  Store& store = this->Reopened();
  // Compares bits instead of values, since -0.0f == 0.0f holds and a lost sign would go unnoticed.
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("float_" + std::to_string(i), 7)),
              std::bit_cast<uint32_t>(values[i]))
        << "value #" << i << " " << values[i];
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 7)));
}

TYPED_TEST(StoreTest, StringsRoundTripByteForByte) {
  // The s suffix on "a\0b" keeps all three bytes; without it the string would end at the zero
  // byte. The "\xff\xfe" entry is invalid UTF-8, so a store must not check or repair the text.
  const std::vector<std::string> values = {
      "",
      "plain",
      "渠道： default",
      "مرحبا بالعالم",
      "🎵🎶 e\u0301",
      "a\0b"s,
      "'; DROP TABLE prefs; --",
      "line\nbreak\ttab\r",
      "\xff\xfe not utf-8",
      R"({"json": [1, 2, "three"]})",
      std::string(100000, 'x'),
  };
  for (size_t i = 0; i < values.size(); ++i) this->store().SetString("str_" + std::to_string(i), values[i]);
  // A default string_view has a null data pointer, which SQLite would bind as NULL. It has to be
  // stored as an empty string, present and distinct from a missing key.
  this->store().SetString("unset_view", std::string_view{});

  Store& store = this->Reopened();
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store.GetString("str_" + std::to_string(i), "default"), values[i]) << "value #" << i;
  EXPECT_TRUE(store.HasKey("unset_view"));
  EXPECT_EQ(store.GetString("unset_view", "default"), "");
}

// Without a default argument the readers fall back to 0, 0.0f and "".
TYPED_TEST(StoreTest, MissingKeyAnswersTheDefault) {
  Store& store = this->store();
  EXPECT_FALSE(store.HasKey("never"));
  EXPECT_EQ(store.GetInt("never"), 0);
  EXPECT_EQ(store.GetInt("never", 19), 19);
  EXPECT_EQ(store.GetFloat("never"), 0.0f);
  EXPECT_EQ(store.GetFloat("never", 0.04f), 0.04f);
  EXPECT_EQ(store.GetString("never"), "");
  EXPECT_EQ(store.GetString("never", "default"), "default");
}

// A value of one type is invisible to the readers of the others, even when it would convert.
TYPED_TEST(StoreTest, ReadingAsAnotherTypeAnswersTheDefault) {
  // All three hold twelve, so SQLite's own column conversions could turn each into the others.
  // Only a check of the stored type makes the readers below answer their defaults.
  this->store().SetInt("i", 12);
  this->store().SetFloat("f", 12.0f);
  this->store().SetString("s", "12");

  auto check = [](const Store& store) {
    EXPECT_EQ(store.GetFloat("i", -1), -1);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1), -1);
    // HasKey does not look at the type: the key exists even where a reader answers its default.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store.HasKey(key)) << key;
  };
  // Checked on the live store and after reopening, so a type remembered only in memory would fail
  // the second round.
  check(this->store());
  check(this->Reopened());
}

// A key holds one value of one type: int 5 gives way to "five", then to 5.5, then to 6 and 7.
// After each change of type checked here, the reader of the previous type is back to its default.
TYPED_TEST(StoreTest, SettingAnotherTypeReplacesValueAndType) {
  Store& store = this->store();
  store.SetInt("k", 5);
  store.SetString("k", "five");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
  store.SetFloat("k", 5.5f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  store.SetInt("k", 6);
  // Writes the same type again, the plain overwrite that the type changes above do not cover.
  store.SetInt("k", 7);

  // From here on `store` must not be used: for the file-backed store it refers to the object
  // Reopened() destroyed.
  Store& reopened = this->Reopened();
  EXPECT_EQ(reopened.GetInt("k"), 7);
  EXPECT_EQ(reopened.GetFloat("k", -1), -1);
  EXPECT_EQ(reopened.GetString("k", "d"), "d");
}

TYPED_TEST(StoreTest, DeleteKeyRemovesOnlyThatKey) {
  Store& store = this->store();
  store.SetInt("a", 1);
  store.SetString("b", "two");
  store.DeleteKey("a");
  // Deleting a key that was never set does nothing, and "b" must survive it.
  store.DeleteKey("missing");
  EXPECT_FALSE(store.HasKey("a"));

  Store& reopened = this->Reopened();
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("a", 9), 9);
  EXPECT_EQ(reopened.GetString("b"), "two");
  // A deleted key can be set again, with no trace of the old entry in the way.
  reopened.SetInt("a", 3);
  EXPECT_EQ(reopened.GetInt("a"), 3);
}

TYPED_TEST(StoreTest, DeleteAllEmptiesTheStore) {
  Store& store = this->store();
  store.SetInt("a", 1);
  // One key of each type, so a deletion that covered a single type would leave a key behind.
  store.SetFloat("b", 2);
  store.SetString("c", "3");
  store.DeleteAll();

  Store& reopened = this->Reopened();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(reopened.HasKey(key)) << key;
  // Emptying the store leaves it usable: the next write works without opening it again.
  reopened.SetString("c", "again");
  EXPECT_EQ(reopened.GetString("c"), "again");
}

}  // namespace
}  // namespace eng
