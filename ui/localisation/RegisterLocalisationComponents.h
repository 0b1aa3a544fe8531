#pragma once
// Registers the localised label and the language-list entry with the field registry, so that
// templates can create them. Calling it again is harmless.
void RegisterLocalisationComponents();
