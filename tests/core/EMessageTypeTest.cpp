/*
 * Checks that ToString gives a message its enumerator's exact spelling, oddities included.
 */
#include "core/EMessageType.h"

#include <gtest/gtest.h>

namespace {

TEST(EMessageTypeTest, EachMessageIsSentByItsOwnName) {
  EXPECT_EQ(ToString(EMessageType::PlayerModifyColor), "PlayerModifyColor");
  EXPECT_EQ(ToString(EMessageType::LanguagleChangeUI), "LanguagleChangeUI");
  EXPECT_EQ(ToString(EMessageType::ToSettlementWnd), "ToSettlementWnd");
  // One past ToSettlementWnd has no name and gives an empty string.
  EXPECT_EQ(ToString(static_cast<EMessageType>(static_cast<int>(EMessageType::ToSettlementWnd) + 1)), "");
}

}  // namespace
