/*
 * Unpacks a whole zip into memory at load and answers each lookup from that map, so neither the
 * archive nor the source bytes are needed afterwards. Templates and clips both start from
 * LoadAssetBytes; a clip then takes a detour through a file on disk, because it is streamed. After
 * Unload a lookup ends as it does for a missing asset.
 */
#include "reskit/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "Debuger/GameLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Template.h"
#include "engine/net/Digest.h"
#include "reskit/KitFiles.h"

namespace Vantrel {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char matters: tolower is undefined for the negative values a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string WithoutExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: "sounds/bgm_1.mp3" becomes "sounds/bgm_1",
  // but "v1.2/bgm" stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// Size is the unpacked length from the entry's stat. Reading fewer bytes counts as damage and
// gives nullopt, while an empty entry gives an empty string without a read.
std::optional<std::string> ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) return std::nullopt;
  std::string bytes(size, '\0');
  const zip_int64_t read = size == 0 ? 0 : zip_fread(file, bytes.data(), size);
  zip_fclose(file);
  if (read < 0 || static_cast<zip_uint64_t>(read) != size) return std::nullopt;
  return bytes;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, std::string name) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip reads from it without a copy, so bytes must
  // stay alive until the archive is discarded below.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    GameLog::Error("(Res) not an asset archive: " + name + ": " + zip_error_strerror(&error));
    // Only a successful open hands the source over to the archive; after a failed one it must be
    // freed here.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  std::map<std::string, std::string> entries;
  bool ok = true;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && ok; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name) continue;
    const std::string path = stat.name;
    if (path.empty() || path.back() == '/') continue;  // a folder entry
    std::optional<std::string> entry = ReadEntry(archive, static_cast<zip_uint64_t>(i), stat.size);
    // One unreadable entry ends the loop and fails the whole load, so a bundle with a damaged
    // entry is not handed out.
    ok = entry.has_value();
    // Lookups lower-case the wanted name, so keys must be lower case too. Of two paths that differ
    // only in case, emplace keeps the one that comes first in the archive.
    if (ok) entries.emplace(Lower(path), std::move(*entry));
  }
  // Closes without writing anything back and also frees the source.
  zip_discard(archive);
  if (!ok) {
    GameLog::Error("(Res) damaged asset archive: " + name);
    return nullptr;
  }
  return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(name), std::move(entries)));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> bytes = KitFiles::ReadAll(file, error);
  if (!bytes) {
    GameLog::Error("(Res) " + error);
    return nullptr;
  }
  return LoadFromMemory(*bytes, file.filename().string());
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [path, bytes] : entries_) names.push_back(path);
  return names;
}

std::optional<std::string> AssetBundle::LoadAssetBytes(std::string_view asset) const {
  const std::string wanted = Lower(asset);
  if (auto found = entries_.find(wanted); found != entries_.end()) return found->second;
  // The exact path has been tried, so this pass serves names without an extension. It walks the
  // map in sorted order: with "bgm.mp3" and "bgm.ogg" stored, "bgm" finds the mp3.
  for (const auto& [path, bytes] : entries_)
    if (WithoutExtension(path) == wanted) return bytes;
  return std::nullopt;
}

std::shared_ptr<const eng::Template> AssetBundle::LoadTemplate(std::string_view asset) const {
  const std::optional<std::string> bytes = LoadAssetBytes(asset);
  if (!bytes) return nullptr;
  return eng::Template::Parse(*bytes, name_ + "/" + std::string(asset));
}

std::shared_ptr<eng::AudioClip> AssetBundle::LoadAudioClip(std::string_view asset,
                                                           const std::filesystem::path& folder) const {
  const std::optional<std::string> bytes = LoadAssetBytes(asset);
  if (!bytes) return nullptr;
  // Named by content, so a changed asset never reuses an older file.
  const std::filesystem::path file = folder / (eng::Sha1Hex(*bytes) + ".clip");
  std::string error;
  // A file already there is used without writing, since its name is the digest of the same bytes.
  if (!KitFiles::Exists(file) && !KitFiles::WriteAtomic(file, *bytes, error)) {
    GameLog::Error("(Res) cannot keep " + std::string(asset) + " of " + name_ + ": " + error);
    return nullptr;
  }
  std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::Load(file.string(), eng::ClipLoad::Stream);
  // Without this the clip would not carry the asset's name, as its file is called after a digest;
  // "sounds/bgm_1.mp3" is named "bgm_1".
  if (clip) clip->SetName(std::filesystem::path(std::string(asset)).stem().string());
  return clip;
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  entries_.clear();
  unloaded_ = true;
}

}  // namespace Vantrel
