// Cost of the UI's per-frame work on a busy screen: 2,000 boxes in 20 grid panels under one
// canvas, laid out, listed for drawing and hit by two held fingers each frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/ui.h"

namespace {

constexpr int kPanels = 20;
constexpr int kCellsPerPanel = 100;

// Panels of 10 x 10 cells, 1080 units wide, stacked from the top; every cell an image, every
// tenth a button, so that the fingers land on raycast targets with handlers above them.
void BuildScreen() {
  using namespace eng;
  Engine::Reset();
  Input::Reset();
  Screen::Reset();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  for (int p = 0; p < kPanels; ++p) {
    RectTransform* panel = RectOf(CreateUIObject("Panel" + std::to_string(p), canvas));
    panel->SetAnchorMin({0, 1});
    panel->SetAnchorMax({1, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({0, 96});
    panel->SetAnchoredPosition({0, -96.0f * static_cast<float>(p)});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 40});
    grid->SetSpacing({8, 8});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(10);
    for (int c = 0; c < kCellsPerPanel; ++c) {
      GameObject* cell = CreateUIObject("Cell", panel->gameObject());
      cell->AddComponent<Image>();
      if (c % 10 == 0) cell->AddComponent<Button>();
    }
  }
}

void BM_UiFrameOf2000Boxes(benchmark::State& state) {
  BuildScreen();
  eng::Input::PushEvent(eng::InputEvent::Down(0, {300, 1500}));
  eng::Input::PushEvent(eng::InputEvent::Down(1, {800, 400}));
  eng::Input::BeginFrame();
  eng::Engine::Frame(1.0f / 60);
  size_t drawn = 0;
  for (auto _ : state) {
    eng::Input::BeginFrame();  // both fingers held still: hit testing runs every frame all the same
    eng::Engine::Frame(1.0f / 60);
    drawn = eng::BuildDrawList().size();
    benchmark::DoNotOptimize(drawn);
  }
  if (drawn != kPanels * kCellsPerPanel) state.SkipWithError("not every box was listed");
  if (!eng::EventSystem::current()->IsPointerOverGameObject(1)) state.SkipWithError("the finger hit nothing");
  state.counters["boxes"] = static_cast<double>(drawn);
  eng::Engine::Reset();
  eng::Input::Reset();
}
BENCHMARK(BM_UiFrameOf2000Boxes)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_HitTestOf2000Boxes(benchmark::State& state) {
  BuildScreen();
  for (auto _ : state) {
    auto hits = eng::EventSystem::RaycastAll({300, 1500});
    benchmark::DoNotOptimize(hits);
  }
  eng::Engine::Reset();
}
BENCHMARK(BM_HitTestOf2000Boxes)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
