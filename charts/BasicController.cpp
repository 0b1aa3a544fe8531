/*
 * Turns an audio clip into a written notes file, one generation at a time. SetAudioClip starts the
 * analysis, which either Update pumps slice by slice or a worker thread runs through. The
 * analyser's ready callback leads to OnReadyToPlay on the main thread, which starts the
 * CreatePoint routine to build and write the chart. Finish then stores the result and calls the
 * handler. While worker_ is joinable the analyser is the worker's to use, so it has to be joined
 * before the analysis is replaced or read.
 */
#include "charts/BasicController.h"

#include <system_error>

#include "Debuger/GameLog.h"
#include "charts/ChartBuilder.h"
#include "charts/DIYNotesWriter.h"
#include "charts/OnsetFrames.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Random.h"
#include "gameplay/RunHooks.h"
#include "ui/localisation/LanguageManager.h"

namespace {
constexpr const char* kTooShortKey = "over_30_seconds_1";
constexpr float kToastSeconds = 2;
}  // namespace

BasicController::BasicController()
    : canvasHeight_([] { return 0; }), random_(&eng::Random::Shared()), mainThread_(std::this_thread::get_id()) {
  // On the worker the analyser finishes off the main thread: the main thread picks it up.
  analyser_.SetOnReady([this] {
    if (std::this_thread::get_id() == mainThread_)
      OnReadyToPlay();
    else
      readyPending_ = true;
  });
}

BasicController::~BasicController() { StopWorker(); }

void BasicController::SetAudioClip(std::shared_ptr<const eng::AudioClip> clip) {
  if (generating_) {
    // Stopped before Finish, or the old routine could later report its own end into the new
    // generation.
    StopRoutine(routine_);
    // The caller has already raised the flag for this new generation.
    Finish(ChartOutcome::Cancelled, 0, {}, 0, false);
  }
  StopWorker();
  audioClip_ = clip;
  // Both flags are set before the analysis starts, because OnReadyToPlay ignores a callback while
  // generating_ is false or routineStarted_ is true.
  generating_ = true;
  routineStarted_ = false;
  if (!clip) {
    Finish(ChartOutcome::NoClip);
    return;
  }
  analyser_.AnalyseNewSong(std::move(clip));
  if (analyseOnWorker_ && !analyser_.isDone()) StartWorker();
}

void BasicController::StartWorker() {
  workerStop_ = false;
  workerDone_ = false;
  readyPending_ = false;
  const int budget = pumpBudget_;
  worker_ = std::thread([this, budget] {
    // The stop flag is looked at between pumps, so StopWorker waits for the slice in progress; a
    // smaller budget shortens that wait.
    while (!workerStop_ && analyser_.Pump(budget) > 0) {
    }
    workerDone_ = true;
  });
}

void BasicController::StopWorker() {
  if (!worker_.joinable()) return;
  workerStop_ = true;
  worker_.join();
  // A ready signal left over from the stopped analysis would otherwise start a routine for the
  // next clip.
  readyPending_ = false;
}

void BasicController::OnReadyToPlay() {
  // The analyser also reports analyses that nobody is waiting for.
  if (!generating_ || routineStarted_) return;
  routineStarted_ = true;
  routine_ = StartRoutine(CreatePoint(audioClip_));
}

eng::Routine BasicController::CreatePoint(std::shared_ptr<const eng::AudioClip> clip) {
  timePointConfigList_.clear();
  if (!clip) {
    Finish(ChartOutcome::NoClip);
    co_return;
  }
  if (clip->length() < kMinClipLength) {
    RunHooks::Toast(LanguageManager::GetValidatedString(kTooShortKey), kToastSeconds);
    RunHooks::Call(RunHooks::Current().windows.hideLoading);
    Finish(ChartOutcome::ClipTooShort);
    co_return;
  }
  txtpath_ = OutputFolder();
  std::error_code ec;
  std::filesystem::create_directories(txtpath_, ec);
  if (ec) {
    GameLog::Error("notes folder could not be made: {0}: {1}", txtpath_.string(), ec.message());
    Finish(ChartOutcome::WriteFailed);
    co_return;
  }
  // A named awaitable: GCC 12 may destroy a temporary one in a co_await twice.
  const eng::AudioClip* analysed = clip.get();
  // The joinable test comes first so that the analyser isn't read while the worker runs. The
  // pointer stays valid because the coroutine holds clip, and comparing it rules out an analysis
  // of another clip.
  eng::WaitUntil analysis([this, analysed] {
    return !worker_.joinable() && analyser_.isDone() && analyser_.clip().get() == analysed;
  });
  co_await analysis;

  ChartBuilder builder(settings_, *random_);
  BuiltChart chart =
      builder.Build(OnsetFrames::Of(analyser_), clip->length(), clip->samples(), canvasHeight_());
  if (chart.outcome != ChartOutcome::Written) {
    if (chart.outcome == ChartOutcome::BadSpeed)
      GameLog::Error("chart of {0}: note speed {1} on a screen {2} high", clip->name(), chart.speed,
                     canvasHeight_());
    Finish(chart.outcome, chart.speed);
    co_return;
  }
  timePointConfigList_ = std::move(chart.notes);

  // Building the chart and writing it fall in different frames.
  co_await eng::NextFrame{};
  const std::string name = clip->name() + ".txt";
  const bool written = DIYNotesWriter::write(name, timePointConfigList_, txtpath_);
  if (!written) {
    Finish(ChartOutcome::WriteFailed, chart.speed);
    co_return;
  }
  Finish(ChartOutcome::Written, chart.speed, DIYNotesWriter::FilePath(name, txtpath_).string(),
         static_cast<int>(timePointConfigList_.size()));
}

void BasicController::Update() {
  if (!worker_.joinable()) {
    analyser_.Pump(pumpBudget_);
    return;
  }
  // The worker sets this flag as its last step, so the join below hardly holds up the frame.
  if (!workerDone_) return;
  worker_.join();
  if (readyPending_.exchange(false)) OnReadyToPlay();
}

void BasicController::OnDisable() {
  StopWorker();
  // Its routine stops with it; whoever waits must still hear the end.
  if (generating_) Finish(ChartOutcome::Cancelled);
}

std::filesystem::path BasicController::OutputFolder() const {
  if (!outputFolder_.empty()) return outputFolder_;
  return eng::Application::persistentDataPath() / kNotesFolder;
}

void BasicController::Finish(ChartOutcome outcome, float speed, std::string path, int noteCount,
                             bool clearsFlag) {
  ChartResult result;
  result.outcome = outcome;
  result.speed = speed;
  result.path = std::move(path);
  result.noteCount = noteCount;
  // Cleared before the handler runs: a SetAudioClip from inside it then finds no generation to
  // cancel, and its own flag isn't wiped afterwards.
  generating_ = false;
  if (clearsFlag) DIYNotesWriter::isWriting = false;
  lastResult_ = result;
  if (onFinished_) {
    // Copied first: the handler may start the next generation.
    FinishedHandler handler = onFinished_;
    handler(result);
  }
}
