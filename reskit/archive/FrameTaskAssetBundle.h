#pragma once
// A frame task that makes an archive of a cached file: the first step reads the file, the next
// makes the archive and answers, so the two costs fall in different pump calls.
#include <functional>
#include <optional>
#include <string>

#include "reskit/AssetBundle.h"
#include "reskit/FrameTask.h"

namespace Vantrel {

class FrameTaskAssetBundle : public FrameTask {
 public:
  using OnLoad = std::function<void(AssetBundlePtr bundle, const std::string& tag)>;
  FrameTaskAssetBundle(std::string path, std::string tag, OnLoad onLoad);
  FrameState Update() override;

 private:
  OnLoad onLoad_;
  // The pending load: the file's bytes, read by the first step.
  std::optional<std::optional<std::string>> request;
};

}  // namespace Vantrel
