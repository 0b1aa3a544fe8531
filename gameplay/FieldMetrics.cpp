/*
 * Answers the field's measures from the UI root, data tables, audio and screen, asking afresh on
 * each call. The canvas size falls back to 1080 by 1920 while there is no UI root.
 */
#include "gameplay/FieldMetrics.h"

#include <string>

#include "Debuger/GameLog.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/ItemData.h"
#include "engine/kernel/Screen.h"
#include "gameplay/AudioMgr.h"
#include "ui/window/UIRoot.h"

namespace FieldMetrics {
namespace {
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;
}  // namespace

float CanvasWidth() {
  const UIRoot* root = UIRoot::Instance();
  return root ? root->GetMainCanvasV2X() : kReferenceWidth;
}

float CanvasHeight() {
  const UIRoot* root = UIRoot::Instance();
  return root ? root->GetMainCanvasV2Y() : kReferenceHeight;
}

// On a canvas 1080 wide a lane is 270.
float LaneWidth() { return CanvasWidth() / kLaneCount; }

float DefaultLength() {
  const ItemData* tap = ItemDataManager::Instance()->GetItem(kTapItemId);
  // A missing table row gives 0, so callers that divide by this length must check it.
  return tap ? tap->DefaultLength : 0;
}

float Config(int id) { return GlobalDataManager::Instance()->GetConfigValue(id); }

double MusicTime() { return AudioMgr::Instance()->GetMusicPlayedTime(); }

float PositiveOrDefault(float value, float fallback, const char* what) {
  // NaN also fails this test and gets the fallback.
  if (value > 0) return value;
  GameLog::Error(std::string(what) + " must be positive: " + std::to_string(value) + ", using " + std::to_string(fallback));
  return fallback;
}

eng::Vector2 ScreenToCanvas(eng::Vector2 pixels) {
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // Avoids dividing by zero. Otherwise x = 360 on a screen 720 wide becomes 540 on a 1080 canvas.
  if (w <= 0 || h <= 0) return pixels;
  return {pixels.x * CanvasWidth() / w, pixels.y * CanvasHeight() / h};
}

}  // namespace FieldMetrics
