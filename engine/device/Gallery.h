#pragma once
// The host's photo picker: the player chooses one picture, and the answer (its path, or "" when
// the player cancelled) arrives on the main thread in a later frame, never inside the call.
//
// On the desktop the chooser is the desktop's own file dialog, zenity or kdialog, whichever is
// installed first on PATH, started with an argument vector (no shell reads the title or the
// filter). Without either, PickImage answers false and nothing is asked. Scripted runs and tests
// install the scripted gallery, which answers what the script says.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Gallery {
 public:
  using Answer = std::function<void(const std::string& path)>;
  virtual ~Gallery() = default;

  // mimeType: "image/*". False when there is no picker; the answer then never comes.
  virtual bool PickImage(const std::string& title, const std::string& mimeType, Answer answer) = 0;

  static Gallery& Current();
  // Null installs the desktop gallery again.
  static void Use(std::unique_ptr<Gallery> gallery);
};

class DesktopGallery final : public Gallery {
 public:
  // In the order they are tried.
  static constexpr const char* kChoosers[] = {"zenity", "kdialog"};

  // The first chooser found in the folders of searchPath (PATH's form); empty when none is.
  static std::optional<std::filesystem::path> FindChooser(const std::string& searchPath);
  // The argument vector of a chooser (argv[0] first) for one picture.
  static std::vector<std::string> ChooserArguments(const std::filesystem::path& chooser, const std::string& title);

  bool PickImage(const std::string& title, const std::string& mimeType, Answer answer) override;
};

class ScriptedGallery final : public Gallery {
 public:
  // Answers a request now if one waits; otherwise keeps it for the next request.
  void Answer(const std::string& path);
  // Requests made and not answered yet.
  int waiting() const { return static_cast<int>(waiting_.size()); }
  int requests() const { return requests_; }

  bool PickImage(const std::string& title, const std::string& mimeType, Gallery::Answer answer) override;

 private:
  std::deque<Gallery::Answer> waiting_;
  std::deque<std::string> ready_;
  int requests_ = 0;
};

}  // namespace eng
