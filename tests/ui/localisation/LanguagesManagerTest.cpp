/*
 * Checks LanguagesManager's language list, texts and fallbacks against the tables LanguageManager
 * loads, then its choice of language, change handlers, formatting and row reader. The manager and
 * the message dispatcher are singletons, so the fixture discards both before and after a test. A
 * test that needs a certain table, stored language or device language sets it first and then calls
 * Initialize or InitLanguage, because look-ups answer from what was read last.
 */
#include "ui/localisation/LanguagesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/LocalisationFixture.h"
#include "core/DataManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "tests/support/TempFolder.h"
#include "ui/localisation/Languages.h"
#include "ui/localisation/MessageDispatcher.h"

namespace uiloc_test {
namespace {

class LanguagesManagerTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    // The manager keeps its list and table between calls. One left over from an earlier test would
    // answer "no such key" where NamesWithoutATableOrAText expects the unchanged key.
    LanguagesManager::DestroyInstanceForTest();
    MessageDispatcher::DestroyInstanceForTest();
  }
  void TearDown() override {
    LanguagesManager::DestroyInstanceForTest();
    MessageDispatcher::DestroyInstanceForTest();
    LocalisationTest::TearDown();
  }
  static LanguagesManager& Older() { return *LanguagesManager::Instance(); }

  // A content folder of its own holding one built-in table.
  void UseOwnTable(const std::string& name, const std::string& text) {
    // Held by the fixture, so the folder still exists when Initialize reads the table after this
    // method has returned.
    own.emplace("uiloc-grid");
    std::filesystem::create_directories(own->path() / "Resources" / "tables");
    // Binary mode keeps "\n" a single byte on Windows too. The unnamed stream closes at the end of
    // the statement, so the file is complete before the content path points to it.
    std::ofstream(own->path() / "Resources" / "tables" / (name + ".txt"), std::ios::binary) << text;
    eng::Application::SetContentPath(own->path());
  }

  std::optional<quor::test::TempFolder> own;
};

TEST_F(LanguagesManagerTest, ListsTheShippedLanguagesInListOrder) {
  Older().InitLanguage();
  ASSERT_EQ(Older().SupportedList().size(), 17u);
  for (size_t i = 0; i < 17; ++i) EXPECT_EQ(Older().supportedList[i], LanguageManager::languageNames[i]);
  EXPECT_EQ(Older().supportedListShow[1], "English");
  EXPECT_EQ(Older().supportedListShow[3], "Deutsch");
}

TEST_F(LanguagesManagerTest, ItsTextsAreTheLiveTablesTextsInEveryLanguage) {
  UseShippedTable();
  for (std::string_view language : LanguageManager::languageNames) {
    Older().Initialize("Languages", language);
    const auto dictionary = LanguageManager::LoadDictionary(language);
    ASSERT_NE(dictionary, nullptr) << language;
    for (const auto& [key, text] : *dictionary) {
      // Its Arabic is shaped here from plain letters: the live table stores the same forms.
      EXPECT_EQ(Older().Name(key), text) << language << " / " << key;
    }
  }
}

TEST_F(LanguagesManagerTest, NamesWithoutATableOrAText) {
  EXPECT_EQ(Older().Name("no_such_key"), "no_such_key") << "no table read yet";
  Older().Initialize("Languages", "English");
  // Once a table is loaded, a missing key comes back with its underscores turned into spaces
  // instead of unchanged.
  EXPECT_EQ(Older().Name("no_such_key"), "no such key");
  EXPECT_EQ(Older().GetItem("start"), "Start");
  EXPECT_EQ(Older().GetAllItem().at("start"), "Start");
  // The English texts read just before must not survive a failed choice, so the dictionary ends up
  // empty.
  Older().Initialize("Languages", "Klingon");
  EXPECT_TRUE(Older().GetAllItem().empty()) << "a language the list does not have";
}

TEST_F(LanguagesManagerTest, TheStoredChoiceOrTheSupportedDeviceLanguageIsUsed) {
  UseShippedTable();
  eng::Prefs::Current().SetString("Language", "French");
  Older().InitLanguage();
  EXPECT_EQ(Older().Name("start"), "Jouer");

  // Nothing stored: the device's language once the list supports it, any Chinese as simplified.
  eng::Prefs::Current().DeleteKey("Language");
  eng::SystemLocale::SetForTest({eng::SystemLanguage::ChineseTraditional, std::string("TW")});
  // This answer rests on the list loaded by the first InitLanguage above; the last step of the
  // test shows the result without one.
  EXPECT_EQ(DataManager::Language(), "ChineseSimplified");
  Older().InitLanguage();
  const auto chinese = LanguageManager::LoadDictionary("ChineseSimplified");
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(Older().Name("start"), chinese->at("start"));
  eng::SystemLocale::SetForTest({eng::SystemLanguage::Icelandic, std::string("IS")});
  EXPECT_EQ(DataManager::Language(), "English");

  // Dropping the instance drops its list, and with the stored choice already deleted nothing is
  // left to confirm Korean against.
  LanguagesManager::DestroyInstanceForTest();
  eng::SystemLocale::SetForTest({eng::SystemLanguage::Korean, std::string("KR")});
  EXPECT_EQ(DataManager::Language(), "English") << "no list loaded: English";
}

TEST_F(LanguagesManagerTest, AHandlerHearsTheChangeAndTheMessageGoesOut) {
  std::vector<EMessageType> messages;
  MessageDispatcher::Instance()->OnMessage.AddListener([&](EMessageType m) { messages.push_back(m); });
  Older().InitLanguage();
  EXPECT_TRUE(messages.empty()) << "nothing is raised without a handler";
  int heard = 0;
  const eng::ListenerId id = Older().AddLanguageChangeHandler([&] { ++heard; });
  Older().InitLanguage();
  EXPECT_EQ(heard, 1);
  // InitLanguage has run twice by now, but one message is expected: the run before the handler was
  // added sent none.
  EXPECT_EQ(messages, std::vector<EMessageType>{EMessageType::LanguagleChangeUI});
  Older().RemoveLanguageChangeHandler(id);
  Older().InitLanguage();
  EXPECT_EQ(heard, 1);
}

TEST_F(LanguagesManagerTest, FormatsWithValuesAndArabicDigitPlaceholders) {
  // The second line holds the text keys and each later row is one language, so "got" for English
  // is the third cell of the English row. The Arabic row writes its placeholders with Arabic-Indic
  // digits, {٠} and {١}.
  UseOwnTable("Fmt",
              "Language\tName\tTexts\n"
              "Key\tLanguageName\tgot\tmulti\tbrace\n"
              "English\tEnglish\tGot {0} of {1}\tLine one\\nLine two\tOops {\n"
              "Arabic\t\u0627\u0644\u0639\u0631\u0628\u064A\u0629\t{\u0660} / {\u0661}\tx\ty\n");
  Older().Initialize("Fmt", "English");
  const eng::FormatArg values[] = {3, 5};
  EXPECT_EQ(Older().Name("got", values), "Got 3 of 5");
  EXPECT_EQ(Older().Name("multi"), "Line one\nLine two") << "written line breaks become real ones";
  eng::LogCapture log;
  // The lone brace cannot be parsed as a placeholder, so the raw text is returned and the error
  // line names the key.
  EXPECT_EQ(Older().Name("brace", values), "Oops {") << "not a format: shown as it is";
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "brace"));

  eng::Prefs::Current().SetString("Language", "Arabic");
  // An empty language makes Initialize take the stored one, here Arabic. The placeholders ٠ and ١
  // then count as 0 and 1 and pick 3 and 5.
  Older().Initialize("Fmt", "");
  EXPECT_EQ(Older().Name("got", values), "3 / 5");
}

TEST_F(LanguagesManagerTest, ItsReaderCopyReadsRowsFromTheTablesFolder) {
  UseOwnTable("Rows", "Id\tText\nID\tText\nhello\t\"\"quoted\"\"\nbye\tBye\n");
  const TableRows<Languages> rows = LanguagesManager::Parse<Languages>("Rows");
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].ID, "hello");
  // The cell goes from ""quoted"" to "quoted" and then to the bare word.
  EXPECT_EQ((*rows)[0].Text, "quoted") << "doubled quotes made single, then the outer pair dropped";
  EXPECT_EQ((*rows)[1].Key(), 0);

  eng::LogCapture log;
  EXPECT_EQ(LanguagesManager::Parse<Languages>("Missing"), nullptr);
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Error, "\u65E0\u6CD5\u52A0\u8F7D\u8868\u683C\u6587\u4EF6\uFF1AMissing"));

  const std::vector<const TableField*> fields =
      LanguagesManager::GetPropertyInfos<Languages>("ID\tOther\tText");
  ASSERT_EQ(fields.size(), 3u);
  // A column without a matching field keeps a null entry, so positions in the list still agree
  // with the cells of a row. Leaving it out would put "skipped" into Text.
  EXPECT_EQ(fields[1], nullptr);
  const std::vector<std::string_view> lines = {"caption", "ID\tOther\tText", "a\tskipped\tb"};
  Languages row;
  // The 2 is an index into all the lines, caption and column names included, so it picks the first
  // data row.
  EXPECT_TRUE(LanguagesManager::ParseObject(lines, 2, fields, row));
  EXPECT_EQ(row.ID, "a");
  EXPECT_EQ(row.Text, "b");
}

}  // namespace
}  // namespace uiloc_test
