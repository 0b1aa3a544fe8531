/*
 * Checks how an InputField takes focus, turns key presses into text, and reports changes and the
 * end of an edit. Taps go through the EventSystem to give or take the focus, keys then reach the
 * focused field, and the two listeners record what the field announces. The label and placeholder
 * are checked as the visible side of the same text.
 */
#include "engine/ui/InputField.h"

#include <gmock/gmock.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = MakeCanvas();
    Image* back = ImageBox("Search", canvas->gameObject(), {0, 0}, {600, 80});
    field = back->gameObject()->AddComponent<InputField>();
    label = Box("Text", back->gameObject(), {0, 0}, {580, 60})->gameObject()->AddComponent<Text>();
    // The label and the placeholder cover most of the field. Taking both out of raycasts makes a
    // tap hit the background image, the object that holds the InputField.
    label->SetRaycastTarget(false);
    hint = ImageBox("Placeholder", back->gameObject(), {0, 0}, {580, 60});
    hint->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    ImageBox("Elsewhere", canvas->gameObject(), {0, 500}, {100, 100});
    // Connected last, after the field has its label and placeholder, so the recorded lists hold
    // only what a test itself causes.
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  static void Tap(Vector2 at) {
    Frame({InputEvent::Down(0, at)});
    Frame({InputEvent::Up(0)});
  }
  // Press and release get a frame each, so a key typed twice counts as two presses.
  static void Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) {
      Frame({InputEvent::KeyPress(k)});
      Frame({InputEvent::KeyRelease(k)});
    }
  }

  EventSystem* events = nullptr;
  InputField* field = nullptr;
  Text* label = nullptr;
  Image* hint = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsTheFocusThatAPressGives) {
  // Typed before the field has focus, this key must be lost for good: the first change recorded
  // later is "a", not "aa".
  Keys({KeyCode::A});
  EXPECT_TRUE(changes.empty());
  Tap({540, 960});
  EXPECT_TRUE(field->isFocused());
  Keys({KeyCode::A, KeyCode::B, KeyCode::Space, KeyCode::Alpha1});
  EXPECT_THAT(changes, ElementsAre("a", "ab", "ab ", "ab 1"));
  EXPECT_EQ(label->text(), "ab 1") << "the label shows the text";
  EXPECT_FALSE(hint->enabled()) << "the placeholder shows only while the text is empty";
  Keys({KeyCode::Backspace});
  EXPECT_EQ(field->text(), "ab ");
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
  Tap({540, 960});
  Keys({KeyCode::X, KeyCode::Return});
  EXPECT_THAT(ends, ElementsAre("x"));
  EXPECT_FALSE(field->isFocused());
  // The second edit starts with the old text in place and the new key goes after it, hence "xy".
  // Ending an edit does not clear the field.
  Tap({540, 960});
  Keys({KeyCode::Y});
  // This point is the middle of Elsewhere, 500 above the field. That image handles no press, so
  // the tap also leaves nothing selected.
  Tap({540, 1460});
  EXPECT_THAT(ends, ElementsAre("x", "xy"));
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// The text has four code points and takes six bytes in UTF-8. A limit of 3 keeps the first three
// code points, which are five bytes; counting bytes would cut after the "t".
TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints) {
  field->SetCharacterLimit(3);
  field->SetText("\u00E9t\u00E9s");
  EXPECT_EQ(field->text(), "\u00E9t\u00E9");
  field->ActivateInputField();
  Keys({KeyCode::Z});
  EXPECT_EQ(field->text(), "\u00E9t\u00E9") << "a full field takes no more";
  field->SetTextWithoutNotify("");
  // One entry only: neither the refused key nor SetTextWithoutNotify is announced. The placeholder
  // returns all the same, as it follows the text and not the notification.
  EXPECT_THAT(changes, ElementsAre("\u00E9t\u00E9"));
  EXPECT_TRUE(hint->enabled());
}

}  // namespace
}  // namespace eng::test
