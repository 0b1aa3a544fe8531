#pragma once
// Spins a song's cover while that song is previewed; the cover stands straight otherwise.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Image.h"

class HeadRotate : public eng::Component {
  ENG_COMPONENT(HeadRotate)
 public:
  // Degrees per second; negative turns clockwise.
  static constexpr float kDegreesPerSecond = -20;

  std::string targetSong;
  eng::Ref<eng::Image> headImage;

  void Init(const std::string& musicRes) { targetSong = musicRes; }

  static void DeclareFields(eng::Fields<HeadRotate>& f) {
    f.Add("targetSong", &HeadRotate::targetSong).Add("headImage", &HeadRotate::headImage);
  }

 protected:
  void LateUpdate() override;
};
