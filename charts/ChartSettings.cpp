/*
 * Collects the chart settings from the global data table and the item table. A missing row reads
 * as 0, which Build reports as BadSpeed for a speed, while a chance of 0 just makes no such notes.
 */
#include "charts/ChartSettings.h"

#include "charts/noteStruct.h"
#include "core/ConfigId.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/ItemData.h"

namespace {

float ConfigValue(int id) {
  const GlobalData* row = GlobalDataManager::Instance()->GetItem(id);
  return row ? row->Value : 0;
}

}  // namespace

ChartSettings ChartSettings::FromTables() {
  ChartSettings settings;
  settings.longNoteChance = ConfigValue(ConfigId::LowSensitivity);
  settings.speedA = ConfigValue(ConfigId::HighSensitivity);
  settings.speedB = ConfigValue(ConfigId::GeneratedNoteSpeed);
  settings.doubleNoteChance = ConfigValue(ConfigId::MirroredNoteChance);
  const ItemData* tap = ItemDataManager::Instance()->GetItem(noteStruct::kTapId);
  settings.defaultLength = tap ? tap->DefaultLength : 0;
  return settings;
}
