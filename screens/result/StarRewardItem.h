#pragma once
// The star-reward bar: five thresholds of the reward table around the saved star total, a fill
// that grows from the total it last showed to the current one, then the popup of the gift earned.
#include <optional>
#include <vector>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/Text.h"
#include "screens/result/StarRewardPage.h"

class StarRewardItem : public eng::ListCellView {
  ENG_COMPONENT(StarRewardItem)

 public:
  static constexpr const char* kTemplate = "UIPrefabs/StarRewardItem";
  static constexpr float kFillSeconds = 0.4f;
  static constexpr int kDeveloperStars = 3;
  static constexpr const char* kWaitState = "doudong_2";
  static constexpr float kToastSeconds = 1;
  static constexpr float kToastOffset = 564;

  void Init();
  void GetReward();
  void CheckAction();
  void CheckIcon(int showNum, int lastNum, bool showWaitAni);
  void OnAdiClosedEvent();
  void OnPopWndBack();
  void ShowThost();
  // The bar is shown only with a reward table.
  bool HasPage() const { return page_.has_value(); }
  const StarRewardPage::Page& rewardNum() const { return *page_; }

  std::vector<eng::Ref<eng::GameObject>> rewardList;
  eng::Ref<eng::Text> starNum;
  eng::Ref<eng::Image> fillImage;
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Canvas> canvs;

  StarRewardPage::Reward thisReward;
  bool showAciton = false;
  bool showEffect2 = false;
  bool isResultWnd = false;

  static void DeclareFields(eng::Fields<StarRewardItem>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RunResultSequence();
  static std::vector<int> TableThresholds();
  std::optional<StarRewardPage::Page> page_;
  eng::ListenerId adiListener_ = 0;
  eng::ListenerId popListener_ = 0;
};
