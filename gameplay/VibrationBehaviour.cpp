#include "gameplay/VibrationBehaviour.h"

#include "engine/kernel/GameObject.h"
#include "gameplay/Vibration.h"

void VibrationBehaviour::Start() {
  eng::DontDestroyOnLoad(gameObject());
  instance_ = this;
}

void VibrationBehaviour::LateUpdate() {
  for (size_t i = 0; i < countList.size();) {
    if (--countList[i] <= 0) {
      // The entry that ran out goes, wherever it stands in the list.
      countList.erase(countList.begin() + static_cast<std::ptrdiff_t>(i));
      Vibration::Vibrate(kDelayedVibrationMs);
    } else {
      ++i;
    }
  }
}
