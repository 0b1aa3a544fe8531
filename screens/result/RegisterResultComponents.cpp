/*
 * Hands the result list, its cell, the star reward item and the coin burst to the engine's field
 * registry, one call per type.
 */
#include "screens/result/RegisterResultComponents.h"

#include "engine/kernel/Fields.h"
#include "screens/result/GoldCreate.h"
#include "screens/result/ResultWndCell.h"
#include "screens/result/ResultWndList.h"
#include "screens/result/StarRewardItem.h"

void RegisterResultComponents() {
  eng::FieldRegistry::Register<ResultWndList>();
  eng::FieldRegistry::Register<ResultWndCell>();
  eng::FieldRegistry::Register<StarRewardItem>();
  eng::FieldRegistry::Register<GoldCreate>();
}
