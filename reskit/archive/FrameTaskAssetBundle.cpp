/*
 * Spreads reading a cached file and building its archive over two Update calls, with request as
 * the state between them.
 */
#include "reskit/archive/FrameTaskAssetBundle.h"

#include "reskit/ResmgrNative.h"

namespace Vantrel {

FrameTaskAssetBundle::FrameTaskAssetBundle(std::string path_, std::string tag_, OnLoad onLoad)
    : FrameTask(std::move(path_), std::move(tag_)), onLoad_(std::move(onLoad)) {}

FrameState FrameTaskAssetBundle::Update() {
  if (!request) {
    request = ResmgrNative::Instance()->LoadFromCacheDirect(path);
    return FrameState::Slow;
  }
  // An empty outer optional means not read yet, an empty inner one a failed read, which answers
  // nullptr.
  AssetBundlePtr bundle = *request ? AssetBundle::LoadFromMemory(**request, path) : nullptr;
  if (onLoad_) onLoad_(std::move(bundle), tag);
  return FrameState::Finish;
}

}  // namespace Vantrel
