#pragma once
// Built-in resources: files under <content>/Resources/, addressed by folder and name without the
// extension ("UIPrefabs/UIRoot", "Effect/Hit"). Game code builds paths with '\' as well as '/'.
// A path that is absolute or climbs with ".." is refused, so a name from a table or a server can
// never reach outside the folder. Missing resources answer empty, with an error naming the path.
//
// Textures (.png), atlases (.png + .json), clips (.mp3/.ogg/.wav) and materials (.json) are loaded by
// their own modules, which locate the file through FindFile.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Template;

class Resources {
 public:
  // The folder under the content folder that holds them.
  static constexpr std::string_view kFolder = "Resources";

  // A text asset (.txt, .json or .bytes); empty when missing.
  static std::string LoadText(std::string_view path);
  // A parsed template (.json), shared while anyone holds it; null when missing or invalid.
  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  // The file of a resource with the first extension that exists (".png"); empty when missing.
  static std::filesystem::path FindFile(std::string_view path,
                                        std::initializer_list<std::string_view> extensions);
  // Whether a resource of any known kind has that path. Quiet when it is missing.
  static bool Exists(std::string_view path);
  // Forgets cached templates that nobody holds any more.
  static void UnloadUnusedAssets();

  // Turns a path into its '/'-separated form, or says why it is refused.
  static bool NormalizePath(std::string_view path, std::string& normalized, std::string& error);
};

}  // namespace eng
