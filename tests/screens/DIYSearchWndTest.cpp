// The search window: its rows in both modes, the real window over the shipped templates with its
// input, clear and cancel, the own-song rows of a device scan, and the picture of it with results.
#include <gtest/gtest.h>

#include <utility>

#include "engine/kernel/Screen.h"
#include "engine/ui/RecyclingListView.h"
#include "reskit/BuiltinSprites.h"
#include "screens/DIYItemCell.h"
#include "screens/DIYSearchWnd.h"
#include "screens/MainWnd.h"
#include "screens/SearchSongCell.h"
#include "services/DIYMgr.h"
#include "services/SdkMgr.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

// A row as text: "song:<id>", "own:<name>" or the marker's name.
std::string Describe(const SearchEntry& entry) {
  // std::get_if gives null when the entry holds another alternative, so the two song kinds are
  // tried first and whatever is left must be a marker for std::get to succeed.
  if (const SongData* s = std::get_if<SongData>(&entry)) return "song:" + std::to_string(s->SongId);
  if (const DIYData* d = std::get_if<DIYData>(&entry)) return "own:" + d->songName;
  switch (std::get<DiyItemType>(entry)) {
    case DiyItemType::mainText: return "mainText";
    case DiyItemType::noResult: return "noResult";
    case DiyItemType::diyText: return "diyText";
  }
  // Reached only when the marker's value is none of the three enumerators, so an unexpected row
  // shows up as a readable mismatch.
  return "?";
}
// Keeps the order and any repeats, so one EXPECT_EQ on the result checks a whole list, its order
// included.
std::vector<std::string> Describe(const std::vector<SearchEntry>& rows) {
  std::vector<std::string> out;
  for (const SearchEntry& r : rows) out.push_back(Describe(r));
  return out;
}

// The three ints stand side by side, so swapping them still compiles. Unnamed fields keep
// SongData's defaults, and the default author holds none of the non-empty queries used below, so
// such a row can match by name alone.
SongData Row(int id, int sortId, int tag, std::string name, std::string author = "Someone") {
  SongData s;
  s.SongId = id;
  s.SortId = sortId;
  s.Tag = tag;
  s.Name = std::move(name);
  s.Author = std::move(author);
  return s;
}

// Expected suggestions, traced: locked songs with tag 2 come first (11, 12, 13), then locked songs
// with another non-zero tag (21 to 24), which makes seven. The unlocked 71 takes the eighth place
// and 72 is cut off. Songs 31 and 32 have tag 0 and are not suggested, although their SortIds are
// the lowest.
TEST(SearchRowsTest, MainModeMatchesThenSuggestsEightInThreePasses) {
  // Given out of SortId order; ids 7x are unlocked.
  const std::vector<SongData> songs = {
      Row(12, 12, 2, "Hot Two"),   Row(11, 11, 2, "Hot One"),      Row(13, 13, 2, "Hot Three"),
      Row(21, 21, 1, "Tagged A"),  Row(22, 22, 3, "Tagged abc"),   Row(23, 23, 1, "Tagged C"),
      Row(24, 24, 4, "Tagged D"),  Row(31, 1, 0, "Plain", "ABCD"), Row(32, 2, 0, "Plain Two"),
      Row(71, 71, 2, "Hot Open"),  Row(72, 72, 2, "Hot Open Two"),
  };
  const auto unlocked = [](int id) { return id >= 70; };
  // The same eight are expected for every query. Song 22 therefore appears twice for "ABC", once
  // as a match and once as a suggestion.
  const std::vector<std::string> suggestions = {"song:11", "song:12", "song:13", "song:21",
                                                "song:22", "song:23", "song:24", "song:71"};
  struct Case {
    std::string query;
    std::vector<std::string> before;  // rows before the suggestions
  };
  // kFirstStr stands for a search not yet begun and gives no noResult row, while an empty string
  // counts as a query that found nothing. In the "ABC" case song 31 matches by its author and
  // precedes 22 because its SortId is 1.
  for (const Case& c : std::vector<Case>{{std::string(SearchRows::kFirstStr), {"mainText"}},
                                         {"", {"noResult", "mainText"}},
                                         {"zzz", {"noResult", "mainText"}},
                                         // name or author, in SortId order, capitals or not
                                         {"ABC", {"song:31", "song:22", "mainText"}},
                                         {"hot open", {"song:71", "song:72", "mainText"}}}) {
    std::vector<std::string> expected = c.before;
    expected.insert(expected.end(), suggestions.begin(), suggestions.end());
    EXPECT_EQ(Describe(SearchRows::Main(songs, c.query, unlocked)), expected) << c.query;
  }
  // An empty table still yields both markers, with no suggestions after them.
  EXPECT_EQ(Describe(SearchRows::Main({}, "", unlocked)), (std::vector<std::string>{"noResult", "mainText"}));
}

// The scan is deliberately not alphabetical: "b" must stay ahead of "a", since device rows keep
// the order of the scan.
TEST(SearchRowsTest, DeviceModeListsTheScanInItsOrderAndRowHeights) {
  const std::vector<std::pair<std::string, std::string>> scan = {
      {"b", "file:///m/b.mp3"}, {"a", "file:///m/a.mp3"}, {"Песня", "file:///m/Песня.mp3"}};
  struct Case {
    std::string query;
    std::vector<std::string> rows;
  };
  // Unlike the main mode, an empty query lists everything, just as kFirstStr does, and a query
  // without a match leaves the header alone with no noResult row. "ПЕС" finding "Песня" shows that
  // ignoring capitals must work beyond ASCII.
  for (const Case& c : std::vector<Case>{{"", {"diyText", "own:b", "own:a", "own:Песня"}},
                                         {std::string(SearchRows::kFirstStr), {"diyText", "own:b", "own:a", "own:Песня"}},
                                         {"A", {"diyText", "own:a"}},
                                         {"ПЕС", {"diyText", "own:Песня"}},
                                         {"x", {"diyText"}}})
    EXPECT_EQ(Describe(SearchRows::Device(scan, c.query)), c.rows) << c.query;
  const auto rows = SearchRows::Device(scan, "a");
  // Row 0 is the diyText header, so the single hit is row 1. Its path must be the scan's string
  // unchanged.
  EXPECT_EQ(std::get<DIYData>(rows[1]).audioPath, "file:///m/a.mp3");
  EXPECT_EQ(SearchRows::Height(SongData{}), 255);
  EXPECT_EQ(SearchRows::Height(DIYData{}), 255);
  EXPECT_EQ(SearchRows::Height(DiyItemType::noResult), 266);
  EXPECT_EQ(SearchRows::Height(DiyItemType::mainText), 140);
  EXPECT_EQ(SearchRows::Height(DiyItemType::diyText), 140);
}

// Used both for the screen resolution and for the captured picture, so the two agree. The kept
// reference pictures depend on this size too.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class DIYSearchWndTest : public ScreenTest {
 protected:
  // Resolution, sprites and the search components are all set before a test opens the window.
  void SetUp() override {
    ScreenTest::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
    RegisterSearchComponents();
  }
  // Dereferences the window and its page unchecked, so this, Rows and Shown may be called only
  // while the window is open.
  static SearchPage& Page() { return *DIYSearchWnd::Instance()->page; }
  static std::vector<std::string> Rows() { return Describe(Page().list.data()); }
  // The cells the list shows, top first.
  template <class Cell>
  static std::vector<Cell*> Shown() {
    // Rows reads the list's data, which follows the query at once; this reads the cells on screen,
    // so the tests run a Step after a change before calling it. The pointers are borrowed from the
    // list.
    std::vector<Cell*> cells;
    for (eng::ListCellView* c : Page().scroller->ActiveCellViews())
      if (auto* cell = dynamic_cast<Cell*>(c)) cells.push_back(cell);
    return cells;
  }
};

TEST_F(DIYSearchWndTest, TypingClearingAndCancelling) {
  // Home is opened first so that the test can see it hidden under the search and shown again after
  // cancelling.
  GlobalFunc::OpenWnd<MainWnd>();
  GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, static_cast<int>(SearchEnum::mainSearch));
  Step();
  ASSERT_TRUE(DIYSearchWnd::Instance()->page);
  EXPECT_FALSE(MainWnd::Instance()->WndObject()->activeSelf()) << "home hides under the search";
  EXPECT_EQ(Rows().front(), "mainText");
  EXPECT_TRUE(Page().inputField->isFocused()) << "focused a frame after opening";

  Page().inputField->SetText("SKY");
  const auto rows = Rows();
  // A match is followed at least by the mainText marker, hence two rows. The check also guards the
  // indexing below.
  ASSERT_GE(rows.size(), 2u);
  const SongData& found = std::get<SongData>(Page().list.data()[0]);
  EXPECT_NE(found.Name.find("Skyline"), std::string::npos);
  Step();
  const auto cells = Shown<SearchSongCell>();
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells[0]->songName->text(), found.Name);

  // Emptying the field and pressing clear are different: the first is a query without results, the
  // second returns to the rows shown on opening.
  Page().inputField->SetText("");
  EXPECT_EQ(Rows()[0], "noResult") << "an emptied query";
  Page().clearBtn->onClick.Invoke();
  EXPECT_EQ(Rows()[0], "mainText") << "the clear button";

  Page().cancelBtn->onClick.Invoke();
  Step();
  EXPECT_FALSE(DIYSearchWnd::Exist());
  ASSERT_TRUE(MainWnd::Exist());
  EXPECT_TRUE(MainWnd::Instance()->WndObject()->activeSelf());
}

// A song locked behind a video offers coins beside it only after the first run, in the search as at home.
TEST_F(DIYSearchWndTest, AVideoLockedSongOffersCoinsBesideTheVideoOnlyAfterTheFirstRun) {
  GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, static_cast<int>(SearchEnum::mainSearch));
  Step();
  for (const bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "first run" : "later run");
    // Set before the query is typed again, so the cells filled for that query are the ones that
    // see the new value.
    SdkMgr::Instance()->isFirst = firstRun;
    Page().inputField->SetText("");  // the same query typed again changes nothing
    Page().inputField->SetText("quartz");
    Step();
    const auto cells = Shown<SearchSongCell>();
    ASSERT_FALSE(cells.empty());
    SearchSongCell& cell = *cells[0];
    ASSERT_TRUE(cell.songData);
    // Pins the lock type of the song that "quartz" finds. If the shipped table changes, the test
    // stops here instead of failing on the buttons.
    ASSERT_EQ(cell.songData->UnlockType, SongDataUnlockType::Ad);
    EXPECT_TRUE(cell.unlockByAdBtn->activeSelf());
    EXPECT_EQ(cell.doubleUnlockCoinBtn->activeSelf(), !firstRun);
  }
}

TEST_F(DIYSearchWndTest, DeviceModeRowsAreOwnSongRowsReadyToImport) {
  DIYMgr::Instance()->SetScanDict({{"Summer Demo", "file:///music/Summer Demo.mp3"}, {"Night Drive", "file:///music/Night Drive.ogg"}});
  GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, static_cast<int>(SearchEnum::DiySearch));
  Step();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"diyText", "own:Summer Demo", "own:Night Drive"}));
  // One cell type carries both the diyText and the noResult parts, so the test checks which of
  // them is active.
  const auto headers = Shown<SearchListCell>();
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_TRUE(headers[0]->diyText->activeSelf());
  EXPECT_FALSE(headers[0]->noResult->activeSelf());
  // Table songs and own songs share this cell type: songRoot shows the former, diyItem the latter.
  // The header is another type and is filtered out, so cells[1] is the second scanned song.
  const auto cells = Shown<SearchSongCell>();
  ASSERT_EQ(cells.size(), 2u);
  DIYItemCell& own = *cells[1]->diyItem;
  EXPECT_TRUE(own.gameObject()->activeSelf());
  EXPECT_FALSE(cells[1]->songRoot->activeSelf());
  EXPECT_EQ(own.songName->text(), "Night Drive");
  EXPECT_TRUE(own.playBtn->gameObject()->activeSelf());
  EXPECT_FALSE(own.adBtn->gameObject()->activeSelf());
  EXPECT_EQ(own.diyData->audioPath, "file:///music/Night Drive.ogg");
}

TEST_F(DIYSearchWndTest, SearchWithResultsLooksAsKept) {
  const std::pair<const char*, const char*> pictures[] = {{"English", "search_results.png"},
                                                          {"Arabic", "search_results_Arabic.png"},
                                                          {"Japanese", "search_results_Japanese.png"}};
  // The window is closed and opened anew for each language, with the language chosen first, so no
  // picture depends on texts set for the previous one.
  for (const auto& [language, picture] : pictures) {
    SCOPED_TRACE(language);
    LanguageManager::UseLanguage(language);
    GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, static_cast<int>(SearchEnum::mainSearch));
    Step();
    Page().inputField->SetText("ar");
    Step(2);
    // A failed ASSERT inside the helper leaves only the helper, so the window is still closed and
    // the remaining languages are still compared.
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens", picture);
    Page().inputField->DeactivateInputField();
    DIYSearchWnd::Instance()->Close();
    Step();
  }
  DIYMgr::Instance()->SetScanDict({{"Summer Demo", "file:///music/Summer Demo.mp3"}, {"Night Drive", "file:///music/Night Drive.ogg"}});
  for (const auto& [language, picture] : {std::pair{"English", "search_device.png"}, std::pair{"Arabic", "search_device_Arabic.png"}}) {
    SCOPED_TRACE(language);
    LanguageManager::UseLanguage(language);
    GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, static_cast<int>(SearchEnum::DiySearch));
    Step(2);
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens", picture);
    DIYSearchWnd::Instance()->Close();
    Step();
  }
}

}  // namespace
}  // namespace quor::test
