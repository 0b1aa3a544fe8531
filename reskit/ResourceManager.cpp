/*
 * Keeps texts and audio clips in memory under normalised names, fills those stores through the
 * resource kit, and loads built-in resources by type. LoadAllConfig installs the text source for
 * the table readers, reads the configuration files into loadedTexts and calls finish after the
 * last answer. The forms of LoadText and LoadAudio without a callback only look into the stores,
 * while the callback forms fetch what is missing and keep it. Queued loads move forward only while
 * the kit's pump is called, which Update does. Callbacks test their reference to the manager
 * before they touch its stores.
 */
#include "reskit/ResourceManager.h"

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Template.h"
#include "engine/render/Texture.h"
#include "reskit/KitConst.h"
#include "reskit/KitFiles.h"
#include "reskit/ResmgrNative.h"
#include "reskit/VerText.h"

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  // The length test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Calls finish once, after count answers (at once for none).
class Countdown {
 public:
  Countdown(int count, std::function<void()> finish) : count_(count), finish_(std::move(finish)) {}
  void Arrived() {
    // With a count of 2, the first arrival leaves 1 and the second reaches 0 and calls finish. The
    // exchange empties finish_ before the call, and later arrivals go below zero and do nothing.
    // The count must start at 1 or more.
    if (--count_ == 0 && finish_) std::exchange(finish_, nullptr)();
  }

 private:
  int count_;
  std::function<void()> finish_;
};

// The table readers reach the live loader through this.
class ResourceManagerTextSource final : public ITableTextSource {
 public:
  std::optional<std::string> LoadText(const std::string& name) const override {
    // Reaches the lookup without a callback, so a table reader gets only text that is already
    // stored and never starts a load.
    return ResourceManager::Instance()->LoadText(name);
  }
};

}  // namespace

// ---- built-in resources ----

BuiltinLoader<eng::Template>::Result BuiltinLoader<eng::Template>::Load(const std::string& path, ResType) {
  return eng::Resources::LoadTemplate(path);
}

BuiltinLoader<eng::AudioClip>::Result BuiltinLoader<eng::AudioClip>::Load(const std::string& path,
                                                                          ResType type) {
  const std::filesystem::path file = eng::Resources::FindFile(path, {".mp3", ".ogg", ".wav"});
  if (file.empty()) return nullptr;
  // Only audioClipFx is decoded into memory as a whole; other types are streamed from the file.
  const eng::ClipLoad mode =
      type == ResType::audioClipFx ? eng::ClipLoad::DecodeInMemory : eng::ClipLoad::Stream;
  return eng::AudioClip::Load(file.string(), mode);
}

BuiltinLoader<eng::Texture>::Result BuiltinLoader<eng::Texture>::Load(const std::string& path, ResType) {
  const std::filesystem::path file = eng::Resources::FindFile(path, {".png", ".jpg"});
  if (file.empty()) return nullptr;
  const Vantrel::TextureDecoder& decode = Vantrel::ResmgrNative::Instance()->decodeTexture;
  std::string error;
  const std::optional<std::string> bytes = Vantrel::KitFiles::ReadAll(file, error);
  // decodeTexture is empty until an owner of image decoding installs it, so a readable file can
  // still give no texture. Both cases are logged and answer null.
  if (!bytes || !decode) {
    eng::Log::Error("ResourceManager: cannot make a texture of " + file.string() +
                    (bytes ? ": no decoder" : ": " + error));
    return nullptr;
  }
  return decode(*bytes, file.stem().string());
}

BuiltinLoader<std::string>::Result BuiltinLoader<std::string>::Load(const std::string& path, ResType) {
  // Tested first so that a missing resource gives nullopt, while one that exists but is empty can
  // still give an empty text.
  if (!eng::Resources::Exists(path)) return std::nullopt;
  return eng::Resources::LoadText(path);
}

std::optional<std::string> ResourceManager::ResourcePath(ResType resType, const std::string& resName) {
  const std::optional<std::string_view> folder = ResTypeFolder(resType);
  if (!folder) return std::nullopt;
  // Nothing is put between the two parts, so the folder text has to bring its own closing slash.
  return std::string(*folder) + resName;
}

// ---- the loader ----

Vantrel::ResmgrNative* ResourceManager::Resmgr() const {
  return Vantrel::ResmgrNative::Instance();
}

void ResourceManager::Update() {
  Resmgr()->Update();
}

std::string ResourceManager::NormaliseTextPath(const std::string& file) {
  // "abc" and "abc.txt" both become "abc.txt" and so share one key in loadedTexts.
  return EndsWith(file, ".txt") ? file : file + ".txt";
}

std::string ResourceManager::NormaliseAudioPath(const std::string& file) {
  return EndsWith(file, ".mp3") ? file : Const::GetSongPath(file);
}

void ResourceManager::LoadAllConfig(std::function<void()> finish) {
  // Installed before the branches, so the table readers have their source whichever way the texts
  // arrive.
  ITableTextSource::Use(std::make_unique<ResourceManagerTextSource>());
  const Vantrel::VerInfoPtr group = Resmgr()->GetVerInfo(Const::RES_GROUP_CONFIG());
  if (!group) {
    GameLog::Error(
        "(ResourceManager) the configuration group is in no version list; reading the shipped list");
    LoadShippedConfig(std::move(finish));
    return;
  }
  // Answered here because an empty list makes no requests: nothing would ever arrive at the
  // countdown, and finish would not run.
  if (group->listfiles.empty()) {
    if (finish) finish();
    return;
  }
  auto countdown = std::make_shared<Countdown>(static_cast<int>(group->listfiles.size()), std::move(finish));
  eng::Ref<ResourceManager> self(this);
  for (const auto& [name, entry] : group->listfiles) {
    entry->BeginLoadTextAsset(name,
                              [self, countdown](std::optional<std::string> text, const std::string& tag) {
                                // A failed read stores nothing: the table reader then finds no text, and the
                                // file is marked for download at the next start.
                                if (self && text && !text->empty()) self->loadedTexts[tag] = std::move(*text);
                                // Counted after a failed read too, and when the manager is gone;
                                // otherwise a single bad file would keep finish from running.
                                countdown->Arrived();
                              });
  }
}

// Works in two stages: it reads the shipped list of the group, then requests each file that the
// list names. Like LoadAllConfig, it stores texts under the listed name.
void ResourceManager::LoadShippedConfig(std::function<void()> finish) {
  eng::Ref<ResourceManager> self(this);
  Resmgr()->LoadFromStreamingAssets(
      Vantrel::KitConst::GroupListName(Const::RES_GROUP_CONFIG()), "",
      [self, finish = std::move(finish)](Vantrel::KitRequest& request, const std::string& tag) {
        // A failed request and a list that does not parse both end as nullopt. The byte order mark
        // is dropped before parsing.
        const std::optional<Vantrel::VerText::GroupList> list =
            request.failed()
                ? std::nullopt
                : Vantrel::VerText::ParseGroupList(Vantrel::VerText::DropBom(request.text()), tag);
        // finish also runs when there is nothing to read, so start-up does not wait for it. An
        // empty list takes this way without the error, which is logged only when no list could be
        // had.
        if (!self || !list || list->files.empty()) {
          if (!list)
            GameLog::Error("(ResourceManager) no shipped configuration list either; tables stay empty");
          if (finish) finish();
          return;
        }
        auto countdown = std::make_shared<Countdown>(static_cast<int>(list->files.size()), finish);
        for (const Vantrel::VerText::ListFile& file : list->files) {
          self->Resmgr()->LoadFromStreamingAssets(
              file.name, file.name, [self, countdown](Vantrel::KitRequest& read, const std::string& name) {
                if (self && !read.failed() && !read.text().empty()) self->loadedTexts[name] = read.text();
                countdown->Arrived();
              });
        }
      });
}

std::optional<std::string> ResourceManager::LoadText(const std::string& file) const {
  const auto found = loadedTexts.find(NormaliseTextPath(file));
  // nullopt means not loaded yet, or a load that failed; neither one leaves an entry.
  if (found == loadedTexts.end()) return std::nullopt;
  return found->second;
}

void ResourceManager::LoadText(const std::string& file, TextLoaded onload) {
  const std::string path = NormaliseTextPath(file);
  if (const auto found = loadedTexts.find(path); found != loadedTexts.end()) {
    // A stored text is answered before the call returns, so onload must cope with running inside
    // the caller's own call.
    onload(found->second);
    return;
  }
  eng::Ref<ResourceManager> self(this);
  Resmgr()->LoadAssetTextAsync(
      std::string(Const::RES_GROUP_RES), path, "",
      [self, path, onload = std::move(onload)](std::optional<std::string> text, const std::string&) {
        // An empty text counts as a failure and is not stored, so the next call for this file
        // tries again.
        if (!text || text->empty() || !self) {
          onload(std::nullopt);
          return;
        }
        // emplace leaves an existing text alone. If two loads of one file overlap, the first to
        // finish is stored, and the second answers with that same text.
        const auto [stored, added] = self->loadedTexts.emplace(path, std::move(*text));
        onload(stored->second);
      },
      nullptr);
}

bool ResourceManager::IsLoaded(const std::string& file) const {
  const auto found = loadedAudio.find(NormaliseAudioPath(file));
  // The key alone is not enough: an entry that holds a null clip counts as not loaded.
  return found != loadedAudio.end() && found->second;
}

std::shared_ptr<eng::AudioClip> ResourceManager::LoadAudio(const std::string& file) const {
  const auto found = loadedAudio.find(NormaliseAudioPath(file));
  return found == loadedAudio.end() ? nullptr : found->second;
}

void ResourceManager::LoadAudio(const std::string& file, AudioLoaded onload,
                                std::function<void(float)> onProgress) {
  const std::string path = NormaliseAudioPath(file);
  if (std::shared_ptr<eng::AudioClip> stored = LoadAudio(path)) {
    onload(std::move(stored));
    return;
  }
  eng::Ref<ResourceManager> self(this);
  Resmgr()->LoadAssetAudioAsync(
      std::string(Const::RES_GROUP_RES), path, "",
      [self, path, onload = std::move(onload)](std::shared_ptr<eng::AudioClip> clip, const std::string&) {
        // A failed load passes null on and stores nothing, so a later call tries again. If only
        // the manager is gone, the caller still gets the clip.
        if (!clip || !self) {
          onload(std::move(clip));
          return;
        }
        // The index creates an empty slot for a new path. A clip that arrived earlier stays in
        // place, so later callers share it and do not replace one already in use.
        std::shared_ptr<eng::AudioClip>& stored = self->loadedAudio[path];
        if (!stored) stored = std::move(clip);
        onload(stored);
      },
      std::move(onProgress));
}

void ResourceManager::BackgroudUpdate() {
  // Fetches only the configuration files that are already marked for download. loadedTexts is not
  // touched, so texts in memory stay as they are after the new files arrive.
  for (const Vantrel::ResInfoPtr& entry : Resmgr()->GetNeedDownloadRes({Const::RES_GROUP_CONFIG()})) {
    GameLog::Debug("Backgroud Update File Is " + entry->FileName);
    entry->Download(
        [](const Vantrel::ResInfoPtr&, const std::optional<std::string>& error) {
          // An error is only logged; the other downloads of the loop do not depend on it.
          if (error) GameLog::Info(*error);
        },
        nullptr, true);
  }
}
