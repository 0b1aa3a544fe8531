/*
 * Checks that a remembered scroll place is handed back once, to the tag that left it, and only if
 * the list still reaches it.
 */
#include "screens/TagScrollMemory.h"

#include <gtest/gtest.h>

TEST(TagScrollMemory, APlaceIsUsedOnceAndOnlyOnTheTagThatLeftIt) {
  TagScrollMemory memory;
  memory.Remember(0, 12);
  // Asking for another tag must not use the place up: the next call still gets 12.
  EXPECT_EQ(memory.Take(1, 40), std::nullopt);
  EXPECT_EQ(memory.Take(0, 40), 12);
  EXPECT_EQ(memory.Take(0, 40), std::nullopt);
}

TEST(TagScrollMemory, NoJumpForTheTopOrAPlaceTheListNoLongerReaches) {
  struct Case {
    int stored;
    int length;
    bool jumps;
  };
  for (const Case c : {Case{0, 40, false}, Case{12, 12, false}, Case{12, 5, false}, Case{11, 12, true}}) {
    TagScrollMemory memory;
    memory.Remember(2, c.stored);
    EXPECT_EQ(memory.Take(2, c.length).has_value(), c.jumps) << c.stored << " in " << c.length;
  }
}
