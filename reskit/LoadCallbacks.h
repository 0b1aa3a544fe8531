#pragma once
// The answers of the kit's group loads: the result (empty when the load failed) and the tag.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "reskit/AssetBundle.h"

namespace eng {
class AudioClip;
class Texture;
}  // namespace eng

namespace Vantrel {

class ResInfo;

using TextCallback = std::function<void(std::optional<std::string> text, const std::string& tag)>;
using BytesCallback = std::function<void(std::optional<std::string> bytes, const std::string& tag)>;
using AudioCallback = std::function<void(std::shared_ptr<eng::AudioClip> clip, const std::string& tag)>;
using TextureCallback = std::function<void(std::shared_ptr<eng::Texture> texture, const std::string& tag)>;
using BundleCallback = std::function<void(AssetBundlePtr bundle, const std::string& tag)>;
// The entry (null when the download could not even be asked for) and the error, none on success.
using DownCallback =
    std::function<void(const std::shared_ptr<ResInfo>& entry, const std::optional<std::string>& error)>;
using ProgressCallback = std::function<void(float progress)>;

}  // namespace Vantrel
