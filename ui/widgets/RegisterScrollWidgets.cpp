/*
 * Holds the one list that makes these widget types known to the field registry.
 */
#include "ui/widgets/RegisterScrollWidgets.h"

#include "engine/kernel/Fields.h"
#include "ui/widgets/ComMarquee.h"
#include "ui/widgets/ContentSizeFilterEx.h"
#include "ui/widgets/DragScrollLIst.h"
#include "ui/widgets/DyUIHandler.h"
#include "ui/widgets/EventTriggerListener.h"
#include "ui/widgets/ParmsButton.h"
#include "ui/widgets/RotateUI.h"
#include "ui/widgets/ScrollViewForList.h"
#include "ui/widgets/ScrollerSwitcher.h"
#include "ui/widgets/UIEventTriggerListener.h"

// A new widget of this group needs its include and a line here before templates can create it.
void RegisterScrollWidgets() {
  eng::FieldRegistry::Register<ScrollViewForList>();
  eng::FieldRegistry::Register<DragScrollLIst>();
  eng::FieldRegistry::Register<ScrollerSwitcher>();
  eng::FieldRegistry::Register<ComMarquee>();
  eng::FieldRegistry::Register<DyUIHandler>();
  eng::FieldRegistry::Register<RotateUI>();
  eng::FieldRegistry::Register<ContentSizeFilterEx>();
  eng::FieldRegistry::Register<ParmsButton>();
  // This type and the next declare no fields of their own: their callbacks are set from code.
  eng::FieldRegistry::Register<EventTriggerListener>();
  eng::FieldRegistry::Register<UIEventTriggerListener>();
}
