/*
 * Checks the entries of a language list: each is set up from a native name, shows one of two
 * markers and switches the language when its button is tapped. A tap goes through the button's
 * onClick to LanguageManager, whose change event then reaches the entries, which move the marker,
 * and the text labels, which translate themselves again. Entries hear that event only while they
 * are active. The fixture puts English in use before a list is built.
 */
#include "ui/localisation/LanguageItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/LocalisationFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/RegisterLocalisationComponents.h"

namespace uiloc_test {
namespace {

const std::string kLrm = "\u200E";

class LanguageItemTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    RegisterLocalisationComponents();
    std::vector<std::string> columns(LanguageManager::languageNames.begin(),
                                     LanguageManager::languageNames.end());
    SetTable(columns, {{"language", {{"English", "Language"}, {"German", "Sprache"}, {"French", "Langue"}}}});
    LanguageManager::UseLanguage("English");
  }

  // The settings page's list: one entry per native name, in list order, under one root. The
  // entries are wired before they are enabled, as a template's are.
  void BuildList() {
    eng::GameObject* root = eng::CreateUIObject("scrollViewRoot");
    root->SetActive(false);
    for (std::string_view name : LanguageManager::languageNativeNames) {
      eng::GameObject* entry = eng::CreateUIObject("LanguageItem", root);
      auto* item = entry->AddComponent<LanguageItem>();
      item->languageItemText = eng::CreateUIObject("Text", entry)->AddComponent<eng::Text>();
      item->isOn = eng::CreateUIObject("isOn", entry);
      item->isOFF = eng::CreateUIObject("isOFF", entry);
      item->changeLanguageBtn = entry->AddComponent<eng::Button>();
      item->rt = eng::RectOf(entry);
      // Starts from values other than the expected scale of 1 and depth of 0, so the list test can
      // tell that they were reset.
      item->rt->SetLocalScale({2, 2, 2});
      item->rt->SetLocalZ(5);
      item->Init(name);
      items.push_back(item);
    }
    root->SetActive(true);
  }
  // Which entries show the on-marker, and whether each shows exactly one marker.
  std::vector<std::string> MarkedOn() const {
    std::vector<std::string> on;
    for (const LanguageItem* item : items) {
      EXPECT_NE(item->isOn->activeSelf(), item->isOFF->activeSelf()) << item->systemLan;
      if (item->isOn->activeSelf()) on.push_back(item->systemLan);
    }
    return on;
  }
  // Takes the native name, "Deutsch" and not "German". The callers use the result directly, so the
  // name must be one from the list.
  LanguageItem* Entry(std::string_view nativeName) const {
    for (LanguageItem* item : items)
      if (item->language == nativeName) return item;
    return nullptr;
  }

  std::vector<LanguageItem*> items;
};

TEST_F(LanguageItemTest, TheListShowsEveryLanguageInOrderWithTheOneInUseMarked) {
  BuildList();
  ASSERT_EQ(items.size(), 17u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->index, static_cast<int>(i));
    EXPECT_EQ(items[i]->systemLan, LanguageManager::languageNames[i]);
    EXPECT_EQ(items[i]->languageItemText->text(), LanguageManager::languageNativeNames[i]);
    EXPECT_EQ(items[i]->rt->localScale(), (eng::Vector3{1, 1, 1}));
    EXPECT_EQ(items[i]->rt->localZ(), 0);
  }
  EXPECT_EQ(MarkedOn(), std::vector<std::string>{"English"});
}

TEST_F(LanguageItemTest, TappingAnEntrySwitchesSavesAndMovesTheMarkerAndTheLabelsFollow) {
  BuildList();
  eng::GameObject* object = eng::CreateUIObject("Title");
  object->AddComponent<eng::Text>()->SetFontSize(40);
  auto* title = object->AddComponent<LocalizationText>();
  title->key = "language";
  Step();
  ASSERT_EQ(object->GetComponent<eng::Text>()->text(), kLrm + "Language");

  // Invoke runs the button's listeners at once and no frame is stepped afterwards, so saving,
  // marker and label must all be done within the call.
  Entry("Deutsch")->changeLanguageBtn->onClick.Invoke();
  EXPECT_EQ(LanguageManager::usedLanguage(), "German");
  EXPECT_EQ(Saved(), "German");
  EXPECT_EQ(MarkedOn(), std::vector<std::string>{"German"});
  EXPECT_EQ(object->GetComponent<eng::Text>()->text(), kLrm + "Sprache");
}

TEST_F(LanguageItemTest, TappingTheEntryInUseAppliesItAgain) {
  BuildList();
  int changes = 0;
  LanguageManager::LanguageChanged.AddListener([&](const std::string&) { ++changes; });
  Entry("English")->changeLanguageBtn->onClick.Invoke();
  // The listener was added after the list was built, so the count covers the tap alone. A switch
  // to the language already in use is not skipped as unchanged.
  EXPECT_EQ(changes, 1) << "the labels refresh again";
  EXPECT_EQ(MarkedOn(), std::vector<std::string>{"English"});
}

TEST_F(LanguageItemTest, ASwitchFromElsewhereMovesTheMarker) {
  BuildList();
  LanguageManager::UseLanguage("French");  // as the UI root's language button does
  EXPECT_EQ(MarkedOn(), std::vector<std::string>{"French"});
}

TEST_F(LanguageItemTest, AHiddenEntryNeitherListensNorSwitches) {
  BuildList();
  LanguageItem* german = Entry("Deutsch");
  german->gameObject()->SetActive(false);
  EXPECT_EQ(german->changeLanguageBtn->onClick.listenerCount(), 0u);
  german->changeLanguageBtn->onClick.Invoke();
  EXPECT_EQ(LanguageManager::usedLanguage(), "English");
  LanguageManager::UseLanguage("German");
  // The marker moves with the change event, and the event was raised while this entry was not
  // subscribed, so its marker stays as it was.
  EXPECT_FALSE(german->isOn->activeSelf()) << "it missed the change while hidden";
  german->gameObject()->SetActive(true);
  // German is already in use here. The tap applies it again, and the entry, listening once more,
  // receives the change event.
  german->changeLanguageBtn->onClick.Invoke();
  EXPECT_TRUE(german->isOn->activeSelf());
}

TEST_F(LanguageItemTest, ANameTheListDoesNotHaveSelectsNothing) {
  eng::GameObject* entry = eng::CreateUIObject("LanguageItem");
  auto* item = entry->AddComponent<LanguageItem>();
  // Text, markers and button are not assigned on this item, so Init has to get by without them for
  // a name it cannot find.
  item->Init("Nederlands");
  EXPECT_EQ(item->index, -1);
  EXPECT_EQ(item->systemLan, "");
  EXPECT_EQ(item->language, "Nederlands");
}

}  // namespace
}  // namespace uiloc_test
