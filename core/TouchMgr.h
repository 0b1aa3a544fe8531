#pragma once
// Whether a run accepts touches. Set at run start and end; nothing reads it in this build.
#include "core/Singleton.h"

class TouchMgr : public Singleton<TouchMgr> {
 public:
  void EnableTouch() { touchable = true; }
  void DisableTouch() { touchable = false; }
  bool Touchable() const { return touchable; }
  void SetTouchable(bool value) { touchable = value; }

 private:
  friend class Singleton<TouchMgr>;
  TouchMgr() = default;
  bool touchable = false;
};
