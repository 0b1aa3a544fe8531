#include "ui/RegisterLocalisationComponents.h"

#include "engine/kernel/Fields.h"
#include "ui/LocalizationText.h"

void RegisterLocalisationComponents() {
  eng::FieldRegistry::Register<LocalizationText>();
}
