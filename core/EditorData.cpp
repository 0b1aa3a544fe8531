/*
 * Publishes the component through Instance and keeps its object alive across scene loads.
 */
#include "core/EditorData.h"

#include "engine/kernel/GameObject.h"

void EditorData::Awake() {
  eng::DontDestroyOnLoad(gameObject());
  Instance = this;
}

void EditorData::OnDestroy() {
  // A later Awake may have taken the slot, which must then stay.
  if (Instance == this) Instance = nullptr;
}
