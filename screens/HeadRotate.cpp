/*
 * Turns the cover after the frame's updates, scaled by elapsed time: at -20 degrees per second, a
 * 0.05 second frame adds -1 degree.
 */
#include "screens/HeadRotate.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AudioMgr.h"

void HeadRotate::LateUpdate() {
  if (targetSong.empty() || !headImage) return;
  eng::RectTransform* box = eng::RectOf(headImage->gameObject());
  if (!box) return;
  if (AudioMgr::Instance()->IsTryListenSong(targetSong))
    box->SetLocalEulerZ(box->localEulerZ() + kDegreesPerSecond * eng::Time::deltaTime());
  else if (box->localEulerZ() != 0)
    box->SetLocalEulerZ(0);
}
