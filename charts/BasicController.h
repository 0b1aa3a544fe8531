#pragma once
// The chart generator: hands a clip to the onset analyser and, once the analysis is ready, makes
// a four-lane chart from it over a few frames and has the notes writer store it.
//
// The caller sets DIYNotesWriter::isWriting, names the clip, calls SetAudioClip and waits for the
// finished handler (or for the flag to clear). Every generation ends with exactly one result, and
// the flag is cleared on every path, failures included.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "charts/ChartResult.h"
#include "charts/ChartSettings.h"
#include "charts/noteStruct.h"
#include "engine/audio/OnsetAnalyser.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Routine.h"

namespace eng {
class AudioClip;
class RandomSource;
}  // namespace eng

class BasicController : public eng::Component {
  ENG_COMPONENT(BasicController)

 public:
  static constexpr float kMinClipLength = 30.0f;  // s
  static constexpr const char* kNotesFolder = "DIYNotes";
  using FinishedHandler = std::function<void(const ChartResult&)>;

  BasicController();
  ~BasicController() override;

  // Stores the clip and starts its analysis; returns at once. A generation still running ends
  // as cancelled, and the writing flag then belongs to the new one.
  void SetAudioClip(std::shared_ptr<const eng::AudioClip> clip);
  // The analyser's notification that the clip's analysis is ready.
  void OnReadyToPlay();
  eng::Routine CreatePoint(std::shared_ptr<const eng::AudioClip> clip);

  void SetSettings(const ChartSettings& settings) { settings_ = settings; }
  // The canvas height in UI units; 0 means no canvas, which fails the generation. The batch
  // importer, which has no canvas, gives the screen height instead.
  void SetCanvasHeightSource(std::function<int()> source) { canvasHeight_ = std::move(source); }
  void SetScreenHeight(int height) {
    canvasHeight_ = [height] { return height; };
  }
  // Default: the persistent data folder + "/DIYNotes".
  void SetOutputFolder(std::filesystem::path folder) { outputFolder_ = std::move(folder); }
  // Default: the game's shared random source.
  void SetRandom(eng::RandomSource& random) { random_ = &random; }
  void SetOnFinished(FinishedHandler handler) { onFinished_ = std::move(handler); }
  // Analysis steps per frame.
  void SetPumpBudget(int budget) { pumpBudget_ = budget; }
  // With a worker, the whole analysis runs on a thread of its own and the chart is made on the
  // main thread once it is done, so a long song costs the frame loop nothing.
  void SetAnalyseOnWorker(bool onWorker) { analyseOnWorker_ = onWorker; }

  bool isGenerating() const { return generating_; }
  const std::optional<ChartResult>& lastResult() const { return lastResult_; }
  const std::vector<noteStruct>& timePointConfigList() const { return timePointConfigList_; }
  const eng::OnsetAnalyser& analyser() const { return analyser_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  std::filesystem::path OutputFolder() const;
  void Finish(ChartOutcome outcome, float speed = 0, std::string path = {}, int noteCount = 0,
              bool clearsFlag = true);
  void StartWorker();
  void StopWorker();

  eng::OnsetAnalyser analyser_;
  std::shared_ptr<const eng::AudioClip> audioClip_;
  std::filesystem::path outputFolder_;
  std::filesystem::path txtpath_;
  std::vector<noteStruct> timePointConfigList_;
  ChartSettings settings_;
  std::function<int()> canvasHeight_;
  eng::RandomSource* random_;
  FinishedHandler onFinished_;
  int pumpBudget_ = eng::OnsetAnalyser::kDefaultBudget;
  bool analyseOnWorker_ = false;
  std::thread worker_;  // runs the analyser while it is joinable; main thread touches it then not
  std::atomic<bool> workerStop_ = false;
  std::atomic<bool> workerDone_ = false;
  std::atomic<bool> readyPending_ = false;
  std::thread::id mainThread_;
  bool generating_ = false;
  bool routineStarted_ = false;
  eng::RoutineHandle routine_;
  std::optional<ChartResult> lastResult_;
};
