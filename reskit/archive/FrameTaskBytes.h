#pragma once
// A frame task that reads a cached file in one pump step.
#include <functional>
#include <optional>
#include <string>

#include "reskit/FrameTask.h"

namespace Vantrel {

class FrameTaskBytes : public FrameTask {
 public:
  using OnLoad = std::function<void(std::optional<std::string> bytes, const std::string& tag)>;
  FrameTaskBytes(std::string path, std::string tag, OnLoad onLoad);
  FrameState Update() override;

 private:
  OnLoad onLoad_;
};

}  // namespace Vantrel
