#pragma once
// Makes the version lists of a content folder, and the folder a content server serves.
//
// The source is a content folder in its run-time layout ("Tables/GlobalData.txt", "Songs/1001.mp3").
// Its files belong to groups by their top folder (Groups()). Publishing writes, for a version N:
//   <group>.ver.txt       "Ver:N|FileCount:M", then "path|digest|size" per file, paths sorted
//   allver-117.ver.txt    "Ver:N", then "group|digest of its list|file count" per group
// and, when the output is another folder, copies each file to <group>/<path> there: the layout of
// the server and of the download cache. With the output equal to the source only the lists are
// written, which is how the shipped lists in content/ are refreshed.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel {

class ContentPublisher {
 public:
  struct Group {
    std::string name;
    std::vector<std::string> folders;  // top folders of the run-time layout
  };
  struct Result {
    bool ok = false;
    std::string error;
    int files = 0;
  };

  // The configuration group (tables, localisation) and the resources group (notes, songs).
  static const std::vector<Group>& Groups();
  // The group a run-time path belongs to, or nullopt for a file of no group.
  static std::optional<std::string> GroupOf(const std::string& path);

  static Result Publish(const std::filesystem::path& source, const std::filesystem::path& out, int version);
  // File name -> text of every list Publish would write for the folder.
  static std::optional<std::map<std::string, std::string>> ListsFor(const std::filesystem::path& source,
                                                                    int version, std::string& error);
  // Whether the folder's lists are the ones Publish would write now, at the version its index has.
  static bool ListsAreCurrent(const std::filesystem::path& source, std::string& why);
};

}  // namespace Vantrel
