#pragma once
// Spectrum bars of the song being previewed: the images under "Down" fill with the music's bands.
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/Image.h"

class MusicWaver : public eng::Component {
  ENG_COMPONENT(MusicWaver)
 public:
  static constexpr int kSpectrumSize = 512;
  static constexpr int kBandEveryFrames = 2;
  static constexpr int kPeekEveryFrames = 50;
  static constexpr float kPeekGain = 6;

  std::vector<eng::Ref<eng::Image>> musicNoteImgs;
  int mode = 0;        // 0: the bars stay as they are
  float allSize = 0;   // steps of a bar's height; the template sets it above 0

  // A bar's fill for the summed band s.
  static float BandFill(float bandSum, float allSize);

  static void DeclareFields(eng::Fields<MusicWaver>& f) {
    f.Add("mode", &MusicWaver::mode).Add("allSize", &MusicWaver::allSize);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::Routine Bands();
  eng::Routine OneFrame();
  void ShowBands();
  void ShowPeek();
  void StopBars();

  eng::RoutineHandle bars_;
};
