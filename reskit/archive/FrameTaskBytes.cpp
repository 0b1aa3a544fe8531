#include "reskit/archive/FrameTaskBytes.h"

#include "Debuger/GameLog.h"
#include "reskit/ResmgrNative.h"

namespace Vantrel {

FrameTaskBytes::FrameTaskBytes(std::string path_, std::string tag_, OnLoad onLoad)
    : FrameTask(std::move(path_), std::move(tag_)), onLoad_(std::move(onLoad)) {}

FrameState FrameTaskBytes::Update() {
  GameLog::Debug("FrameTaskBytes Update: " + path);
  // A failed read answers none instead of raising into the pump.
  std::optional<std::string> bytes = ResmgrNative::Instance()->LoadFromCacheDirect(path);
  if (onLoad_) onLoad_(std::move(bytes), tag);
  return FrameState::Finish;
}

}  // namespace Vantrel
