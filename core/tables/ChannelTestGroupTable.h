#pragma once
// The channel table as the saved records' test-group draw sees it.
#include "core/TestGroupTable.h"

class ChannelTestGroupTable final : public TestGroupTable {
 public:
  bool CheckChangeChannel() override;
  void SaveChannelData() override;
  // The rows of "Tables/Channel" in table order; none when it did not parse.
  std::vector<Share> Shares() const override;
};
