#pragma once
// The colour theme of a run scene. Its rows (read from "Configs/ColorConfig/<scene>") give each
// coloured thing three colours, one per colour set; the controller applies the current set to the
// fog, the scene light, the camera background, particle systems and the records that register
// under a row's name.
//
// The rows are read when the controller is created, so a record that registers at any later point
// finds its row. A row that lacks the colour of the set being applied is skipped with one log line.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/ColorReader.h"

class MaterialColorRecord;

class ColorController : public eng::Component {
  ENG_COMPONENT(ColorController)
 public:
  static constexpr std::string_view kConfigFolder = "Configs/ColorConfig/";
  static constexpr float duration = 0.3f;
  static constexpr float interval = 0.033333335f;
  enum RowType : int {
    kFog = 1, kLight = 2, kRecordColor = 3, kParticleMin = 4, kParticleMax = 5, kRecordOneMaterial = 6,
    kRecordAlpha = 7, kRegisteredParticleMin = 8, kRegisteredParticleMax = 9, kRecordAlphaNoStep = 10,
    kCameraBackground = 11,
  };

  static ColorController* Instance() { return mInstance; }

  // Settings of the scene.
  eng::Ref<eng::Light> mLight;
  std::vector<eng::Ref<eng::ParticleSystem>> partycleList;
  std::vector<eng::Ref<eng::ParticleSystem>> testList;

  int currentColorId = 0;
  bool isChange = false;  // the gradual change runs while set; nothing in the game sets it
  eng::Signal<int> OnColorChanged;

  // Reads another theme file in place of the rows held.
  void ReadConfig(std::string_view sceneName);
  void Init(std::string_view sceneName) { ReadConfig(sceneName); }
  void SetColorReaderDic(std::string_view sceneName) { ReadConfig(sceneName); }
  // Reads rows from text (the file's content).
  void ReadRows(std::string_view text);
  const ColorRow* Row(std::string_view name) const;
  int RowCount() const { return static_cast<int>(rows_.size()); }

  void AddColorChanger(const std::string& id, MaterialColorRecord* record);
  void RemoveColorChanger(const std::string& id, MaterialColorRecord* record);
  void AddParticleSystemChanger(const std::string& id, eng::ParticleSystem* system);
  void RemoveParticleSystemChanger(const std::string& id, eng::ParticleSystem* system);

  void SetOriginalColor(int index);
  void StartChangeColor(int originId, int targetId);
  int StepsLeft() const { return times_; }

  static void DeclareFields(eng::Fields<ColorController>& f) {
    f.Add("mLight", &ColorController::mLight);
    f.Add("partycleList", &ColorController::partycleList);
    f.Add("testList", &ColorController::testList);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline ColorController* mInstance = nullptr;

  // The row's colour of that set, or null (logged once per row) when the row lacks it.
  const eng::Color* SetColorOf(const ColorRow& row, int set);
  void ApplyAll(int set);
  void ModifyAllColor(const ColorRow& row, const eng::Color& c);
  void ModifyColorForOne(MaterialColorRecord& record, const ColorRow& row, const eng::Color& c);
  void ApplyGlobal(const ColorRow& row, const eng::Color& c);
  void StepRow(const ColorRow& row, const eng::Color& delta);
  void ClearData();
  std::vector<MaterialColorRecord*> LiveRecords(const std::string& id);
  std::vector<eng::ParticleSystem*> LiveSystems(const std::string& id);

  std::vector<ColorRow> rows_;                 // in file order
  std::map<std::string, size_t, std::less<>> rowIndex_;
  std::map<std::string, eng::Color, std::less<>> stepDelta_;
  std::set<std::string, std::less<>> reportedShortRows_;
  std::map<std::string, std::vector<eng::Ref<MaterialColorRecord>>, std::less<>> colorChangers;
  std::map<std::string, std::vector<eng::Ref<eng::ParticleSystem>>, std::less<>> particleSystemColorChangers;
  int times_ = 0;
  float deltaTimeSum_ = 0;
};
