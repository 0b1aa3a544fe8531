/*
 * Finds notes texts by name in the built-in store, then through the kit, and keeps them in the
 * shared cache under their normalised name. Imported notes take a separate path through LoadDIY,
 * with a cache of their own.
 */
#include "reskit/archive/NoteAssetManager.h"

#include "core/Const.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Resources.h"
#include "reskit/KitFiles.h"
#include "reskit/ResmgrNative.h"
#include "reskit/SafePath.h"

namespace {

constexpr std::string_view kText = ".txt";

std::string WithoutTxt(const std::string& name) {
  return name.size() >= kText.size() && name.compare(name.size() - kText.size(), kText.size(), kText) == 0
             ? name.substr(0, name.size() - kText.size())
             : name;
}

}  // namespace

std::string NoteAssetManager::Normalise(const std::string& name) const {
  // Removing ".txt" before adding it gives one key for every spelling: "notes/a", "a" and "a.txt"
  // all become "a.txt".
  return WithoutTxt(CachedAssetManager::Normalise(name)) + std::string(kText);
}

std::optional<std::string> NoteAssetManager::FromStore(const std::string& path) const {
  // The store takes names without extension: "Notes/a.txt" is looked up as "Notes/a".
  const std::string resource = WithoutTxt(path);
  if (!eng::Resources::Exists(resource)) return std::nullopt;
  return eng::Resources::LoadText(resource);
}

// Puts the base path back that Normalise removed, so "a.txt" is requested as "notes/a.txt". The
// answer may come after Preload has returned.
void NoteAssetManager::LoadFallback(const std::string& name, int index,
                                    const std::function<void(int)>& onLoad) {
  const std::string group(Const::RES_GROUP1);
  Vantrel::ResmgrNative::Instance()->LoadAssetTextAsync(
      group, BasePath() + name, "",
      [this, name, index, onLoad, group](std::optional<std::string> text, const std::string&) {
        // An empty text counts as missing and is not cached, so a later Preload asks again.
        if (!text || text->empty()) {
          GameLog::Error("Load Notes error: Not Found Note in bundle: <color=magenta>[{0}-{1}]</color>",
                         group, name);
          if (onLoad) onLoad(-1);
          return;
        }
        mLoadedAssets[name] = std::move(text);
        if (onLoad) onLoad(index);
      },
      nullptr);
}

bool NoteAssetManager::CheckNoteFileExist(const std::string& name) const {
  const std::string note = Normalise(name);
  return Vantrel::ResmgrNative::Instance()->CheckResInfoExist(std::string(Const::RES_GROUP), note) ||
         Vantrel::ResmgrNative::Instance()->CheckNoteResources(note);
}

// Indexes passed to onLoad refer to the filtered list, not to names: if only the third name is
// missing, it answers with 0. Names already found get no answer.
void NoteAssetManager::Predown(const std::vector<std::string>& names, std::function<void(int)> onLoad) {
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!CheckNoteFileExist(name)) missing.push_back(name);
  Preload(missing, std::move(onLoad));
}

std::filesystem::path NoteAssetManager::DIYNotePath() const {
  return eng::Application::persistentDataPath() / "DIYNotes";
}

std::optional<std::string> NoteAssetManager::LoadDIY(const std::string& name) {
  const std::string note = Normalise(name);
  if (const auto found = mDIYAssetsNotes.find(note); found != mDIYAssetsNotes.end()) return found->second;
  // Checked before the name is joined to the folder, because the name comes from the caller and
  // could otherwise lead outside DIYNotePath.
  if (!Vantrel::IsSafeRelativePath(note)) return std::nullopt;
  std::string error;
  std::optional<std::string> text = Vantrel::KitFiles::ReadAll(DIYNotePath() / note, error);
  // A failed read is not remembered, so a file added later is found by the next call.
  if (!text) {
    GameLog::Debug(MissFormat(), note);
    return std::nullopt;
  }
  return mDIYAssetsNotes[note] = std::move(*text);
}
