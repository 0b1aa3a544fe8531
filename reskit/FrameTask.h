#pragma once
// Work the kit's pump steps once per call, in order, besides its requests.
#include <string>

#include "reskit/FrameState.h"

namespace Vantrel {

class FrameTask {
 public:
  FrameTask(std::string path_, std::string tag_) : path(std::move(path_)), tag(std::move(tag_)) {}
  virtual ~FrameTask() = default;
  virtual FrameState Update() = 0;

  std::string path;
  std::string tag;
};

}  // namespace Vantrel
