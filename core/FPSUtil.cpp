#include "core/FPSUtil.h"

#include "engine/kernel/Culture.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Time.h"

namespace {
constexpr float kSmoothing = 0.1f;
constexpr int kScreenHeightPerLine = 50;
}  // namespace

void FPSUtil::Update() {
  deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

std::string FPSUtil::Label() const {
  const float msec = deltaTime * 1000.0f;
  const float fps = 1.0f / deltaTime;
  return eng::Culture::Format("{0:0.0} ms ({1:0.} fps)", msec, fps);
}

int FPSUtil::FontSize() {
  return eng::Screen::height() / kScreenHeightPerLine;
}

eng::Rect FPSUtil::LabelRect() {
  const float lineHeight = static_cast<float>(FontSize());
  return eng::Rect{0, 0, static_cast<float>(eng::Screen::width()), lineHeight};
}
