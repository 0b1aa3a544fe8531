/*
 * Enters the localised label, the language-list entry and the reading mirror in the field
 * registry, one call per type.
 */
#include "ui/localisation/RegisterLocalisationComponents.h"

#include "engine/kernel/Fields.h"
#include "ui/localisation/LanguageItem.h"
#include "ui/localisation/LocalizationText.h"
#include "ui/localisation/ReadingMirror.h"

void RegisterLocalisationComponents() {
  eng::FieldRegistry::Register<LocalizationText>();
  eng::FieldRegistry::Register<LanguageItem>();
  eng::FieldRegistry::Register<ReadingMirror>();
}
