#pragma once
// The playing field: four lanes, the touch line and the start marker, built when the in-run window
// is made. Each frame it turns due notes into rows of tiles, switches the colour theme at marked
// notes and cross-fades the background; it scores the hits the tiles report, judges taps on empty
// lane area, rolls the field back to a missed tile when a run dies, and lays out the gold rows of
// the bonus stage.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/NoteData.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameStage.h"
#include "gameplay/GoldRowPlan.h"

class PathItem;
class PlayingWndBg;
class TweenEffect;

class PlayingCom : public eng::Component {
  ENG_COMPONENT(PlayingCom)
 public:
  static constexpr const char* tex1 = "_MainTex";
  static constexpr const char* tex2 = "_SecondTex";
  static constexpr const char* rat = "_Ratio";

  std::deque<NoteData> sytleChangedList;
  std::vector<eng::Ref<eng::RectTransform>> roadList;
  eng::Ref<eng::RectTransform> touchLine;
  eng::Ref<eng::ParticleSystem> touchLinePS;
  eng::Ref<eng::RectTransform> parentTrans;
  eng::Ref<PlayingWndBg> wndBg;
  eng::Ref<eng::Image> matChange;
  eng::Ref<eng::GameObject> diyTexMask;
  eng::Ref<eng::Image> clickEffect;
  eng::Sequence onClickEffect;
  eng::Ref<TweenEffect> effect;
  bool isCreateGold = false;
  std::string dyBgEffectRS;
  std::vector<eng::Ref<eng::GameObject>> dyBGEffect;
  std::vector<eng::Ref<PathItem>> tempItemList;
  GoldRowOdds goldOdds;
  int gapForGold = 0;
  int totalLenth = 0;
  eng::Ref<eng::RectTransform> buttonForStart;
  std::string shaderName = "Quor Shaders/4001";
  float step = 1;
  float control = 1;
  float spawnShift = 0;  // the calibrated music offset, read when the field opens
  std::string lastTex;

  // Scoring of a hit; press position in screen pixels (canvas units under auto-play).
  void OnItemClick(PathItem* item, eng::Vector2 pressPos);
  // A tap on empty lane area.
  void OnBgClick(const eng::PointerEventData& eventData);
  void OnStageChanged(GameStage Stage);
  void OnResult();
  void OnGameStartCom();
  void OnPreviewSkinChange(int skinId);
  void OnDIYBgChanged(const std::shared_ptr<eng::Texture>& tex);
  void OnEndlessLevelUp(int level);
  void ChangeSytle(int id);
  void CreateGoldNote(float defaultLenth, int createIndex, int lane, bool isEnd);

  static void DeclareFields(eng::Fields<PlayingCom>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BuildField();
  void CreateRoads();
  void CreateTouchLine();
  void CreateStartPathItem();
  void InitSytle();
  void CheckCreateNote();
  void CheckSytle();
  void CheckRunOver();
  void CheckGoldCreateNote();
  void SpawnTile(const NoteData& note);
  eng::GameObject* SpawnInLane(const std::string& name, int lane);
  float TileWidth(int lane) const;
  void Rollback();
  void MissOnEmptyArea(PathItem& front, eng::Vector2 press);
  void PlayThemeEffect();
  std::shared_ptr<eng::Texture> Texture(const std::string& name);
  void ShowTextures(const std::shared_ptr<eng::Texture>& first, const std::shared_ptr<eng::Texture>& second,
                    eng::Vector2 scale, eng::Vector2 offset);

  std::map<std::string, std::shared_ptr<eng::Texture>> textures_;
  struct Listeners {
    int itemClick = 0, stage = 0, touch = 0, start = 0, bg = 0, diy = 0, level = 0, vector = 0, preview = 0;
  } listeners_;
};
