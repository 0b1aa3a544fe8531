/*
 * Runs the per-frame Update of listed windows and hosts routines for other code. Windows are never
 * removed by hand: one without a live object drops out at the next Update.
 */
#include "ui/window/UIHandler.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"

void UIHandler::AddToUpdate(const std::shared_ptr<IWindow>& window) {
  if (!window) return;
  if (std::find(updateList.begin(), updateList.end(), window) == updateList.end())
    updateList.push_back(window);
}

eng::RoutineHandle UIHandler::StartIE(eng::Routine routine) {
  return StartRoutine(std::move(routine));
}

void UIHandler::StopIE(const eng::RoutineHandle& routine) {
  StopRoutine(routine);
}

// Stops the routines of all callers, since they share this one host.
void UIHandler::StopIE() {
  StopAllRoutines();
}

void UIHandler::Update() {
  std::erase_if(updateList, [](const std::shared_ptr<IWindow>& w) { return !w->WndObject(); });
  // A window's Update may open or activate windows, which appends to the list.
  const std::vector<std::shared_ptr<IWindow>> due = updateList;
  // The object is checked again because an earlier window's Update may have closed this one;
  // windows added during the loop wait for the next frame.
  for (const auto& w : due) {
    const eng::GameObject* object = w->WndObject();
    if (object && object->activeInHierarchy()) w->Update();
  }
}
