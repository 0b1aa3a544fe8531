/*
 * Fills a row of bar images from the audio spectrum in two ways: a routine sums a group of bins
 * for each bar, and Update writes single scaled bins at a slower beat. Both set the same fill
 * amounts, so the later write stands. Awake collects the images the two of them draw on.
 */
#include "screens/MusicWaver.h"

#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "gameplay/AudioMgr.h"

namespace {
constexpr const char* kBarsRoot = "Down";
}  // namespace

float MusicWaver::BandFill(float bandSum, float steps) {
  // A bar without steps would divide by zero; it stays empty.
  if (!(steps > 0) || !(bandSum > 0)) return 0;
  // The logarithm flattens loud bands, and floor snaps the fill to multiples of 2/steps: a sum of
  // 0.1 with 10 steps gives floor(1.906) / 5 = 0.2.
  return std::floor(std::log(bandSum + 1) * steps * 2) / (steps * 0.5f);
}

void MusicWaver::Awake() {
  musicNoteImgs.clear();
  const eng::GameObject* down = gameObject()->Find(kBarsRoot);
  if (!down) return;
  for (size_t i = 0; i < down->childCount(); ++i)
    if (eng::Image* bar = down->GetChild(i)->GetComponent<eng::Image>()) musicNoteImgs.emplace_back(bar);
}

void MusicWaver::OnEnable() {
  StopBars();
  // mode is read only here, so a change takes effect at the next enable.
  bars_ = StartRoutine(mode != 0 ? Bands() : OneFrame());
}

void MusicWaver::OnDestroy() { StopBars(); }

void MusicWaver::StopBars() {
  if (bars_.IsRunning()) StopRoutine(bars_);
  bars_ = {};
}

eng::Routine MusicWaver::Bands() {
  for (;;) {
    if (eng::Time::frameCount() % kBandEveryFrames == 0) ShowBands();
    co_await eng::NextFrame{};
  }
}

eng::Routine MusicWaver::OneFrame() { co_await eng::NextFrame{}; }

void MusicWaver::ShowBands() {
  const auto spectrum = AudioMgr::Instance()->GetSpectrumData(kSpectrumSize);
  const size_t bars = musicNoteImgs.size();
  if (bars == 0) return;
  // Shares out the lower half of the spectrum: 512 values and 4 bars give 64 bins each.
  const size_t perBar = spectrum ? (spectrum->size() / 2) / bars : 0;
  size_t next = 0;
  for (const auto& bar : musicNoteImgs) {
    float sum = 0;
    for (size_t k = 0; k < perBar; ++k) sum += (*spectrum)[next++];
    if (bar) bar->SetFillAmount(spectrum ? BandFill(sum, allSize) : 0);
  }
}

void MusicWaver::ShowPeek() {
  const auto spectrum = AudioMgr::Instance()->GetSpectrumData(kSpectrumSize);
  for (size_t i = 0; i < musicNoteImgs.size(); ++i)
    if (const auto& bar = musicNoteImgs[i])
      bar->SetFillAmount(spectrum && i < spectrum->size() ? (*spectrum)[i] * kPeekGain : 0);
}

void MusicWaver::Update() {
  if (eng::Time::frameCount() % kPeekEveryFrames == 0) ShowPeek();
}
