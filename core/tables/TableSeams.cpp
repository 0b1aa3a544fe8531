/*
 * Hands the table managers callbacks into the saved records, and gives RecordDataMgr ownership of
 * the table for its test groups.
 */
#include "core/tables/TableSeams.h"

#include <memory>

#include "core/RecordDataMgr.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/ChannelTestGroupTable.h"
#include "core/tables/SongDataManager.h"

namespace TableSeams {

void ConnectToRecords() {
  // The callbacks fetch the RecordDataMgr instance when they run, so no pointer to it is stored
  // here.
  ChannelDataManager::SetRecords({
      [](const std::string& key) { return RecordDataMgr::Instance()->GetRecordDataStr(key, 0, ""); },
      [](const std::string& key, const std::string& value) {
        RecordDataMgr::Instance()->SetRecordDataStr(key, value, 0);
      },
  });
  SongDataManager::SetGameChannelSource([] { return RecordDataMgr::Instance()->GameChannel(); });
  RecordDataMgr::Instance()->UseChannelTable(std::make_unique<ChannelTestGroupTable>());
}

}  // namespace TableSeams
