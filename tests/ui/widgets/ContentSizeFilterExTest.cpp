/*
 * Checks a one-time layout pass that runs at start: the child gets the height its filter sibling
 * leaves free, and the box is then sized from the child.
 */
#include "ui/widgets/ContentSizeFilterEx.h"

#include <gtest/gtest.h>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/kernel/Log.h"

namespace uiloc_test {
namespace {

class ContentSizeFilterExTest : public ScrollWidgetsTest {};

TEST_F(ContentSizeFilterExTest, TheChildTakesTheRoomBesideTheFilterAndTheBoxGrowsByItsOffset) {
  eng::RectTransform* own = Box("Page", canvas, {1080, 1600});
  eng::RectTransform* filter = Box("Header", own->gameObject(), {1080, 300});
  eng::RectTransform* child = Box("List", own->gameObject(), {900, 500});
  child->SetAnchoredPosition({0, -40});
  auto* fix = own->gameObject()->AddComponent<ContentSizeFilterEx>();
  fix->child = child;
  fix->filter = filter;
  eng::LogCapture log;
  Step();
  // The height is 1600 - 300 = 1300; the width of 900 is kept.
  EXPECT_EQ(child->rect().size(), (eng::Vector2{900, 1300}));
  // The child's new height plus its anchored y: 1300 + (-40) = 1260, with the width unchanged.
  EXPECT_EQ(own->rect().size(), (eng::Vector2{1080, 1260}));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal,
                           "(1080.0, 1260.0) child size (900.0, 1300.0) filter (1080.0, 300.0)"));
  Step();
  EXPECT_EQ(own->rect().size(), (eng::Vector2{1080, 1260})) << "once, at start";
}

}  // namespace
}  // namespace uiloc_test
