/*
 * Turns a content folder into the lists the kit fetches: one text per group with the digest and
 * size of each file, and an index with the digest of each group list. Publish scans, builds the
 * texts in memory, checks the version, copies the files and writes the lists last. ListsAreCurrent
 * builds the same texts again at the index's own version and compares them with the disk. Both
 * rely on the texts being reproducible: the same files and version must give the same bytes.
 */
#include "reskit/ContentPublisher.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "core/Const.h"
#include "engine/file/SafeFile.h"
#include "engine/kernel/Printable.h"
#include "engine/net/Digest.h"
#include "reskit/KitConst.h"
#include "reskit/KitFiles.h"
#include "reskit/SafePath.h"
#include "reskit/VerText.h"

namespace Vantrel {
namespace {

struct FileEntry {
  std::string path;  // run-time path, '/'-separated
  std::string digest;
  std::int64_t size = 0;
};

// Resolves symlinks on both sides before comparing, so a link that leads out counts as outside.
// For folder "a/b", "a/b/c" becomes "c" and is inside, while "a/x" becomes "../x" and is not. The
// folder itself gives "." and counts as inside. The path need not exist yet, which an output
// folder may not.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  const std::filesystem::path relative = std::filesystem::weakly_canonical(path, ec).lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

// The version of the index already in the folder, if it has one.
std::optional<int> PublishedVersion(const std::filesystem::path& folder) {
  std::string error;
  const std::optional<std::string> index = KitFiles::ReadAll(folder / Const::FILE_VERSION(), error);
  const std::vector<std::string_view> lines = index ? VerText::Lines(*index) : std::vector<std::string_view>();
  // A missing or empty index gives nullopt, and CheckVersion then accepts whatever version is
  // asked for.
  return lines.empty() ? std::nullopt : VerText::ParseIndexHeader(lines.front());
}

// Why the lists may not be published at this version over what the output has; "" when they may.
// The kit fetches only a version above its own, so changed lists under the same number would
// never reach a player.
std::string CheckVersion(const std::filesystem::path& out, int version,
                         const std::map<std::string, std::string>& lists) {
  const std::optional<int> published = PublishedVersion(out);
  // With 7 published, 8 passes whatever the lists say, 7 passes only when each list matches byte
  // for byte, and 6 is refused even for equal lists.
  if (!published || version > *published) return {};
  if (version == *published) {
    std::string error;
    bool same = true;
    // A list that cannot be read is an empty optional, which equals no text and so counts as
    // different.
    for (const auto& [name, text] : lists) same = same && KitFiles::ReadAll(out / name, error) == text;
    if (same) return {};
    return "version " + std::to_string(version) + " is already published there with other lists; raise it";
  }
  return "version " + std::to_string(version) + " is below the published " + std::to_string(*published) +
         "; raise it";
}

// The files of one group, sorted by path; nullopt and why when one cannot be listed.
std::optional<std::vector<FileEntry>> ScanGroup(const std::filesystem::path& source,
                                                const ContentPublisher::Group& group, std::string& error) {
  std::vector<FileEntry> files;
  for (const std::string& folder : group.folders) {
    std::error_code ec;
    // A group folder that does not exist adds no files and is no error.
    if (!std::filesystem::is_directory(source / folder, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(source / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // Folders are passed over here, but a symlink to a regular file goes on, because the test
      // follows links. Linked folders are not entered by the iterator.
      if (!it->is_regular_file(ec)) continue;
      // The path as it is in the folder: a symlink is listed under its own name (resolving it
      // would list its target a second time, maybe in another group).
      const std::string path = it->path().lexically_relative(source).generic_string();
      // One refused name fails the whole scan instead of leaving the file out.
      if (!IsSafeRelativePath(path)) {
        error = "a file name the lists cannot hold: " + eng::Printable(path);
        return std::nullopt;
      }
      if (it->is_symlink(ec) && !Inside(source, std::filesystem::canonical(it->path(), ec))) {
        error = "a symlink to a file outside the folder: " + eng::Printable(path);
        return std::nullopt;
      }
      const std::optional<eng::Sha1Digest> digest = eng::Sha1OfFile(it->path().string());
      const std::int64_t size = KitFiles::SizeOf(it->path());
      // The size must fit an int: 2147483647 bytes pass, one more is refused. A negative size
      // means it could not be read.
      if (!digest || size < 0 || size > std::numeric_limits<int>::max()) {
        error = "cannot list " + it->path().string();
        return std::nullopt;
      }
      files.push_back({path, eng::Base64Encode(*digest), size});
    }
    // A failed open or step also ends the loop, so ec tells a broken walk from a finished one.
    // Without this test a partial list would pass for a full one.
    if (ec) {
      error = "cannot read " + (source / folder).string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  // The directory iterator promises no order; sorting makes the list text, and with it the digest,
  // the same on each run.
  std::sort(files.begin(), files.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
  return files;
}

using Scanned = std::vector<std::pair<const ContentPublisher::Group*, std::vector<FileEntry>>>;

std::optional<Scanned> ScanAll(const std::filesystem::path& source, std::string& error) {
  Scanned scanned;
  for (const ContentPublisher::Group& group : ContentPublisher::Groups()) {
    std::optional<std::vector<FileEntry>> files = ScanGroup(source, group, error);
    if (!files) return std::nullopt;
    // Keeping the group's address is sound because Groups returns a static vector that is not
    // changed after it is built.
    scanned.emplace_back(&group, std::move(*files));
  }
  return scanned;
}

// At version 7 a single 12-byte file gives the line "Ver:7|FileCount:1", then one line with its
// path, its digest and 12, parted by "|".
std::string GroupListText(const std::vector<FileEntry>& files, int version) {
  std::string text = "Ver:" + std::to_string(version) + "|FileCount:" + std::to_string(files.size()) + "\n";
  for (const FileEntry& file : files)
    text += file.path + "|" + file.digest + "|" + std::to_string(file.size) + "\n";
  return text;
}

std::map<std::string, std::string> ListTexts(const Scanned& scanned, int version) {
  std::map<std::string, std::string> lists;
  std::string index = "Ver:" + std::to_string(version) + "\n";
  for (const auto& [group, files] : scanned) {
    const std::string list = GroupListText(files, version);
    // The digest covers the list's full text, its version line included, so a raised version
    // changes each group's digest even when no file changed.
    index +=
        group->name + "|" + eng::Base64Encode(eng::Sha1(list)) + "|" + std::to_string(files.size()) + "\n";
    lists.emplace(KitConst::GroupListName(group->name), list);
  }
  // The index sits in the same map as the group lists, so comparing and writing treat it like the
  // others.
  lists.emplace(Const::FILE_VERSION(), index);
  return lists;
}

}  // namespace

// The order here is the order of the groups' lines in the index, so swapping two entries changes
// the published text. Folders are names directly under the source.
const std::vector<ContentPublisher::Group>& ContentPublisher::Groups() {
  static const std::vector<Group> groups = {
      {Const::RES_GROUP_CONFIG(), {"Tables", "Translator"}},
      {std::string(Const::RES_GROUP_RES), {"Notes", "Songs"}},
  };
  return groups;
}

std::optional<std::string> ContentPublisher::GroupOf(const std::string& path) {
  // Takes the part before the first slash: "Tables/x.json" gives "Tables". A path without a slash
  // is taken whole.
  const std::string top = path.substr(0, path.find('/'));
  for (const Group& group : Groups())
    if (std::find(group.folders.begin(), group.folders.end(), top) != group.folders.end()) return group.name;
  return std::nullopt;
}

std::optional<std::map<std::string, std::string>> ContentPublisher::ListsFor(
    const std::filesystem::path& source, int version, std::string& error) {
  const std::optional<Scanned> scanned = ScanAll(source, error);
  if (!scanned) return std::nullopt;
  return ListTexts(*scanned, version);
}

ContentPublisher::Result ContentPublisher::Publish(const std::filesystem::path& source,
                                                   const std::filesystem::path& out, int version) {
  Result result;
  std::error_code ec;
  if (!std::filesystem::is_directory(source, ec)) {
    result.error = "not a folder: " + source.string();
    return result;
  }
  // When out does not exist yet, equivalent reports an error and returns false, which is the right
  // answer here.
  const bool inPlace = std::filesystem::equivalent(source, out, ec);
  // Inside is also true for the source itself, so publishing in place has to be ruled out first.
  // Copies put elsewhere under the source could be listed by a later scan.
  if (!inPlace && Inside(source, out)) {
    result.error = "the output folder " + eng::Printable(out.string()) + " is inside the source";
    return result;
  }
  const std::optional<Scanned> scanned = ScanAll(source, result.error);
  if (!scanned) return result;
  const std::map<std::string, std::string> lists = ListTexts(*scanned, version);
  // Checked before the first copy, so a refused version leaves the output untouched.
  if (std::string why = CheckVersion(out, version, lists); !why.empty()) {
    result.error = std::move(why);
    return result;
  }
  for (const auto& [group, files] : *scanned) {
    result.files += static_cast<int>(files.size());
    // In place the files already stand where they belong, so only the lists are written.
    if (inPlace) continue;
    for (const FileEntry& file : files) {
      // Copies go under a folder named after the group, which the listed paths do not contain:
      // "Tables/x.json" lands in the group's folder as "Tables/x.json".
      const std::filesystem::path target = out / group->name / file.path;
      std::filesystem::create_directories(target.parent_path(), ec);
      std::string error = ec ? ec.message() : "";
      if (ec || !eng::CopyFileSafely(source / file.path, target, error)) {
        result.error = "cannot copy " + eng::Printable(file.path) + ": " + error;
        return result;
      }
    }
  }
  // Written only once each copy has succeeded; a failed copy returns earlier and leaves the old
  // lists standing.
  for (const auto& [name, text] : lists)
    if (!KitFiles::WriteAtomic(out / name, text, result.error)) return result;
  result.ok = true;
  return result;
}

bool ContentPublisher::ListsAreCurrent(const std::filesystem::path& source, std::string& why) {
  std::string error;
  const std::optional<std::string> index = KitFiles::ReadAll(source / Const::FILE_VERSION(), error);
  if (!index) {
    why = error;
    return false;
  }
  const std::vector<std::string_view> lines = VerText::Lines(*index);
  const std::optional<int> version = lines.empty() ? std::nullopt : VerText::ParseIndexHeader(lines.front());
  if (!version) {
    why = "the index has no version line";
    return false;
  }
  // Using the index's own version means a mismatch comes from the files or lists, not from the
  // number. ListsFor puts its own reason into why when the scan fails.
  const std::optional<std::map<std::string, std::string>> expected = ListsFor(source, *version, why);
  if (!expected) return false;
  for (const auto& [name, text] : *expected) {
    const std::optional<std::string> actual = KitFiles::ReadAll(source / name, error);
    // A list that is absent and one that differs give the same answer, and only the first such
    // name is reported.
    if (!actual || *actual != text) {
      why = name + " does not list the folder as it is";
      return false;
    }
  }
  return true;
}

}  // namespace Vantrel
