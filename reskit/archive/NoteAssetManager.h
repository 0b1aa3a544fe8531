#pragma once
// Notes texts by name: the built-in "Notes/" first, then the text "notes/" + name of group "music";
// and the notes of imported songs under the persistent folder's "DIYNotes".
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "reskit/archive/CachedAssetManager.h"

class NoteAssetManager : public Singleton<NoteAssetManager>,
                         public CachedAssetManager<std::optional<std::string>> {
  friend class Singleton<NoteAssetManager>;

 public:
  std::string BasePath() const override { return "notes/"; }
  // Listed in group "game-117", or a built-in notes text.
  bool CheckNoteFileExist(const std::string& name) const;
  // Preloads the names that CheckNoteFileExist does not find.
  void Predown(const std::vector<std::string>& names, std::function<void(int)> onLoad);
  // The notes of an imported song, read from DIYNotePath once.
  std::optional<std::string> LoadDIY(const std::string& name);
  void PreLoadDIY() {}

  std::map<std::string, std::string> mDIYAssetsNotes;
  std::filesystem::path DIYNotePath() const;

 protected:
  // Names get ".txt" when they lack it.
  std::string Normalise(const std::string& name) const override;
  std::vector<std::string> PreloadFolders() const override { return {"Notes/"}; }
  std::optional<std::string> FromStore(const std::string& path) const override;
  void LoadFallback(const std::string& name, int index, const std::function<void(int)>& onLoad) override;
  const char* MissFormat() const override {
    return "Load Notes error: Not Found Text: <color=magenta>[{0}]</color>";
  }

 private:
  NoteAssetManager() = default;
};
