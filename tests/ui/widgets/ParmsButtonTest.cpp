/*
 * Checks a button that raises its plain click and then, if its parameter holds a std::string, a
 * second event with that text. Both listeners write to one list, so the tests see the order as
 * well as the number of calls.
 */
#include "ui/widgets/ParmsButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ScrollWidgetsFixture.h"

namespace uiloc_test {
namespace {

class ParmsButtonTest : public ScrollWidgetsTest {
 protected:
  void SetUp() override {
    ScrollWidgetsTest::SetUp();
    button = Box("Table", canvas, {200, 80})->gameObject()->AddComponent<ParmsButton>();
    button->onClick.AddListener([this] { calls.push_back("click"); });
    button->onStrClick.AddListener([this](const std::string& text) { calls.push_back("text " + text); });
  }
  void Click() {
    eng::PointerEventData e = Press({540, 960});
    button->OnPointerClick(e);
  }

  ParmsButton* button = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ParmsButtonTest, PassesItsTextAfterTheClick) {
  button->parameter = std::string("Tables/SongData");
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "text Tables/SongData"}));
}

TEST_F(ParmsButtonTest, ANonTextParameterGivesTheClickAlone) {
  // The parameter is a std::any: first it holds an int, then after reset nothing at all. Neither
  // is text, so each click adds one entry.
  button->parameter = 42;
  Click();
  button->parameter.reset();
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "click"}));
}

TEST_F(ParmsButtonTest, ANonInteractableButtonPassesNothing) {
  button->parameter = std::string("Tables/SongData");
  // Blocks both events, even though the parameter is valid text.
  button->SetInteractable(false);
  Click();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace uiloc_test
