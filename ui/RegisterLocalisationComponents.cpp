/*
 * Registers the two localisation components with the engine's field registry, one call per type.
 */
#include "ui/RegisterLocalisationComponents.h"

#include "engine/kernel/Fields.h"
#include "ui/LanguageItem.h"
#include "ui/LocalizationText.h"

void RegisterLocalisationComponents() {
  eng::FieldRegistry::Register<LocalizationText>();
  eng::FieldRegistry::Register<LanguageItem>();
}
