/*
 * Follows the guide window from opening to its OK button: opening records it as shown and logs a
 * page view, and OK adds a sound and a button event before the window closes.
 */
#include "screens/GuideWnd.h"

#include <gmock/gmock.h>

#include "core/RecordKey.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;

class GuideWndTest : public ScreenTest {};

TEST_F(GuideWndTest, OpeningMarksTheGuideShownAndOkClosesIt) {
  GlobalFunc::OpenWnd<GuideWnd>(nullptr, 1001);
  ASSERT_TRUE(GuideWnd::Exist());
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::HasShowGuideWnd, 0, 0), 1);
  EXPECT_THAT(calls_, ElementsAre("page_show guide 1001"));
  const auto okBtn = GuideWnd::Instance()->okBtn;
  ASSERT_TRUE(okBtn);
  okBtn->onClick.Invoke();
  EXPECT_THAT(calls_, ElementsAre("page_show guide 1001", "sound sound_2001", "button_click guide 0 501"));
  // One step is allowed for the close to finish.
  Step(1);
  EXPECT_FALSE(GuideWnd::Exist());
}

}  // namespace
}  // namespace quor::test
