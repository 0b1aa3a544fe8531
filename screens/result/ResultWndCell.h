#pragma once
// A recommended song on the result screen: name, author, cover, preview, lock state, difficulty
// badge and price. Playing it leaves the result for that song's level.
#include <memory>
#include <string>

#include "engine/kernel/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CellForPlaySong.h"

class ResultWndCell : public CellForPlaySong {
  ENG_COMPONENT(ResultWndCell)

 public:
  static constexpr const char* kPosition = "result_song";
  static constexpr const char* kPlayButton = "000";
  static constexpr int kDifficulties = 4;

  void Init(std::shared_ptr<const SongData> data, int row);
  void RefreshUI(int row);
  void OnBgButtonClick();
  void OnPlayBtnClick();
  void OnBGMChanged(const std::string& musicName);
  void EnterGame() override;

  int index = 0;
  std::string position;
  eng::Ref<eng::GameObject> bgButton, hardGroup;
  eng::Ref<eng::Text> nameText, authorText, priceText;
  eng::Ref<eng::Image> cover;

  static void DeclareFields(eng::Fields<ResultWndCell>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::ListenerId bgmListener_ = 0;
};
