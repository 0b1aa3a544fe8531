#pragma once
// The persistent host of two kinds of work that outlive single windows: the per-frame hook of
// windows that ask for one, and routines that must keep running after the window that started
// them has closed.
#include <memory>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "ui/window/IWindow.h"

class UIHandler : public MonoSingleton<UIHandler> {
  ENG_COMPONENT(UIHandler)
 public:
  // Raised by the reward popup when it closes; the star-reward bar listens while enabled.
  eng::Signal<> OnRewardPopWndClose;

  // Listed once; the window's Update then runs every frame while its object is active.
  void AddToUpdate(const std::shared_ptr<IWindow>& window);
  const std::vector<std::shared_ptr<IWindow>>& UpdateList() const { return updateList; }

  eng::RoutineHandle StartIE(eng::Routine routine);
  void StopIE(const eng::RoutineHandle& routine);
  void StopIE();

 protected:
  void Update() override;

 private:
  std::vector<std::shared_ptr<IWindow>> updateList;
};
