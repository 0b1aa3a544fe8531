/*
 * Forwards the test-group draw's calls to the shared ChannelDataManager instance and keeps no
 * state of its own; a null row list gives an empty list of shares.
 */
#include "core/tables/ChannelTestGroupTable.h"

#include "core/tables/ChannelDataManager.h"

bool ChannelTestGroupTable::CheckChangeChannel() {
  return ChannelDataManager::Instance()->CheckChangeChannel();
}

void ChannelTestGroupTable::SaveChannelData() {
  ChannelDataManager::Instance()->SaveChannelData();
}

std::vector<TestGroupTable::Share> ChannelTestGroupTable::Shares() const {
  std::vector<Share> shares;
  if (const auto rows = ChannelDataManager::Instance()->GetAllItem())
    for (const ChannelData& row : *rows) shares.push_back({row.Name, row.Percent});
  return shares;
}
