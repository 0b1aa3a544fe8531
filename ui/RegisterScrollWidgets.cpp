/*
 * Enters this group of UI widget components in the engine's field registry through a single
 * function. Each type has its own Register call, and the function keeps no state of its own.
 * Another widget of the group needs its header included and a line added here.
 */
#include "ui/RegisterScrollWidgets.h"

#include "engine/kernel/Fields.h"
#include "ui/ComMarquee.h"
#include "ui/ContentSizeFilterEx.h"
#include "ui/DragScrollLIst.h"
#include "ui/DyUIHandler.h"
#include "ui/EventTriggerListener.h"
#include "ui/ParmsButton.h"
#include "ui/RotateUI.h"
#include "ui/ScrollViewForList.h"
#include "ui/ScrollerSwitcher.h"
#include "ui/UIEventTriggerListener.h"

void RegisterScrollWidgets() {
  eng::FieldRegistry::Register<ScrollViewForList>();
  eng::FieldRegistry::Register<DragScrollLIst>();
  eng::FieldRegistry::Register<ScrollerSwitcher>();
  eng::FieldRegistry::Register<ComMarquee>();
  eng::FieldRegistry::Register<DyUIHandler>();
  eng::FieldRegistry::Register<RotateUI>();
  eng::FieldRegistry::Register<ContentSizeFilterEx>();
  eng::FieldRegistry::Register<ParmsButton>();
  eng::FieldRegistry::Register<EventTriggerListener>();
  eng::FieldRegistry::Register<UIEventTriggerListener>();
}
