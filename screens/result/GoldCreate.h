#pragma once
// A coin burst: when its object first starts, ten coins spring out of the coin template and fly to
// the result window's coin counter.
#include <string>
#include <vector>

#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/RectTransform.h"

class GoldCreate : public eng::Component {
  ENG_COMPONENT(GoldCreate)

 public:
  static constexpr int kCoins = 10;
  static constexpr float kMinScale = 2;
  static constexpr float kMaxScale = 2.5f;
  static constexpr float kMinBurst = 150;
  static constexpr float kMaxBurst = 250;
  static constexpr float kBurstSeconds = 0.3f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kFlySeconds = 0.5f;
  static constexpr const char* kSound = "gift_coin";

  eng::Ref<eng::RectTransform> targetPos;
  eng::Ref<eng::RectTransform> root;
  std::vector<eng::Ref<eng::RectTransform>> diaomdImageList;

  static void DeclareFields(eng::Fields<GoldCreate>& f);

 protected:
  void Start() override;

 private:
  // The failure, or "" when the coins fly.
  std::string Burst();
};
