/*
 * Joins the channel rows into one text and compares it with the text saved at the last draw,
 * keeping both behind a replaceable pair of record functions. The check has to run before the
 * save, because the save copies the record that the check wrote.
 */
#include "core/tables/ChannelDataManager.h"

#include "core/RecordKey.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"

namespace {

ChannelRecords StoreRecords() {
  return {
      [](const std::string& key) { return eng::Prefs::Current().GetString(key, ""); },
      [](const std::string& key, const std::string& value) { eng::Prefs::Current().SetString(key, value); },
  };
}

ChannelRecords& Records() {
  static ChannelRecords records = StoreRecords();
  return records;
}

}  // namespace

void ChannelDataManager::SetRecords(ChannelRecords records) {
  const ChannelRecords defaults = StoreRecords();
  Records() = {records.getString ? std::move(records.getString) : defaults.getString,
               records.setString ? std::move(records.setString) : defaults.setString};
}

std::string ChannelDataManager::ChannelText() const {
  // Each row adds its name directly followed by its share, so the order of the rows counts too; no
  // rows give an empty text.
  std::string text;
  if (mItemArray)
    for (const ChannelData& row : *mItemArray) text += row.Name + eng::Culture::ToString(row.Percent);
  return text;
}

bool ChannelDataManager::CheckChangeChannel() {
  if (m_isCheckChangeChannel) return false;
  m_isCheckChangeChannel = true;
  const std::string current = ChannelText();
  // Stored before the comparison, so SaveChannelData finds the current text whichever way the
  // check ends.
  Records().setString(std::string(RecordKey::ChannelData), current);
  if (current == Records().getString(std::string(RecordKey::LastChannelData))) return false;
  eng::Log::Error("表格更新");
  return true;
}

void ChannelDataManager::SaveChannelData() {
  Records().setString(std::string(RecordKey::LastChannelData), Records().getString(std::string(RecordKey::ChannelData)));
}
