#include "ui/localisation/RegisterLocalisationComponents.h"

#include "engine/kernel/Fields.h"
#include "ui/localisation/LanguageItem.h"
#include "ui/localisation/LocalizationText.h"

void RegisterLocalisationComponents() {
  eng::FieldRegistry::Register<LocalizationText>();
  eng::FieldRegistry::Register<LanguageItem>();
}
