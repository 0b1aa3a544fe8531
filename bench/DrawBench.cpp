// Cost of drawing one frame in software: a full screen of 200 sprite images and 50 text labels
// under one canvas, drawn by the desktop painter into an offscreen picture (the draw list is built
// each time, as the window backend does). Arguments: the screen's width and height in pixels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ui.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kTexts = 50;

std::shared_ptr<eng::Sprite> Checker() {
  constexpr int kSize = 64;
  std::vector<uint8_t> px;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Squares 8 pixels wide: at y 0, x 0 to 7 give 96 and x 8 to 15 give 255. Blue stays full,
      // so the dark squares are blue and the light ones white.
      const uint8_t v = ((x / 8 + y / 8) % 2) ? 255 : 96;
      px.insert(px.end(), {v, v, 255, 255});
    }
  auto texture = std::make_shared<eng::Texture>("checker", kSize, kSize);
  texture->SetPixels(std::move(px));
  return std::make_shared<eng::Sprite>("checker", texture);
}

// Places a box by its top left corner, with y counted downwards from the parent's top. Anchors and
// pivot all sit at that corner and the engine's y points up, hence the minus sign.
eng::RectTransform* Cell(eng::GameObject* parent, float x, float y, float w, float h) {
  eng::RectTransform* rt = eng::RectOf(eng::CreateUIObject("Cell", parent));
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({x, -y});
  rt->SetSizeDelta({w, h});
  return rt;
}

void BuildScreen(int width, int height) {
  using namespace eng;
  Engine::Reset();
  Screen::SetResolution(width, height);
  RegisterUiComponents();
  GameObject* canvas = CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  const auto sprite = Checker();
  const float w = 1080.0f / kColumns;
  const float h = 1920.0f / kRows;
  for (int i = 0; i < kColumns * kRows; ++i) {
    // Fills row by row in cells of 108 by 96: image 23 is in column 3, row 2, at x 324 and y 192.
    Image* image =
        Cell(canvas, w * (i % kColumns), h * (i / kColumns), w, h)->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    // Each image gets its own tint; green falls from 1 to 0.204 at the last one, so it stays in
    // range.
    image->SetColor(Color{1, 1 - 0.004f * i, 0.8f, 1});
  }
  for (int i = 0; i < kTexts; ++i) {
    Text* text =
        Cell(canvas, 216.0f * (i % 5), 192.0f * (i / 5) + 60, 216, 72)->gameObject()->AddComponent<Text>();
    // The step of 37 makes every label different, from 1000 to 2813. The glyph check in the
    // benchmark expects one entry per label.
    text->SetText("Score " + std::to_string(1000 + 37 * i));
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
  }
}

void BM_DrawFullScreen(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  BuildScreen(width, height);
  eng::OffscreenTarget target(width, height);
  if (!target.ok()) return state.SkipWithError("no software renderer");
  // This first paint is outside the timing, and it also fills the glyph store that the next line
  // checks.
  target.painter().PaintScene(eng::Color::Black());  // glyphs and textures uploaded once
  if (target.painter().glyphs().size() != kTexts) return state.SkipWithError("text did not draw");
  for (auto _ : state) target.painter().PaintScene(eng::Color::Black());
  // Counted after the loop, so this extra build of the list is not timed.
  state.counters["elements"] = static_cast<double>(eng::BuildDrawList().size());
  eng::Engine::Reset();
}
BENCHMARK(BM_DrawFullScreen)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
