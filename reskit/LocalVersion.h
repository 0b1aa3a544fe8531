#pragma once
// The device's version state: the shipped lists merged with the download cache's lists, saved back
// to the cache folder "vercache" after every change.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reskit/OrderedMap.h"
#include "reskit/ResInfo.h"
#include "reskit/VerInfo.h"

namespace Vantrel {

class RemoteVersion;

class LocalVersion : public std::enable_shared_from_this<LocalVersion> {
 public:
  // Version of the index.
  int ver = 0;
  // The requested groups, in order.
  std::vector<std::string> mGroups;
  // Every group of the shipped index, plus requested groups that only the server knows. Only the
  // requested ones have their lists read.
  OrderedMap<VerInfoPtr> groups;

  // Reads the shipped index and the requested group lists through the kit's queue, merges the cache
  // and then calls onInit once.
  void BeginInit(std::function<void()> onInit, std::vector<std::string> requested);
  // Writes the cache index and the cache list of each named group the state holds.
  void Save(const std::vector<std::string>& names);
  void Save() { Save(mGroups); }
  void SaveGroup(const std::string& group);
  // The entries of the group named by the path's first segment whose path begins with the rest.
  std::vector<ResInfoPtr> GetResInfoList(const std::string& path) const;

  // The steps, each synchronous.
  // Format 1 into groups; false (nothing taken) when malformed.
  bool InitGroups(std::string_view text);
  // A shipped group list into its group; false (no files, listverid kept) when malformed.
  bool InitGroupOne(const std::string& group, std::string_view text);
  void MergeLocalVer(const std::filesystem::path& folder, const std::filesystem::path& index);
  // False when the cache index is unreadable or malformed; groups merged before the fault stay.
  bool ReadLocalVer(const std::filesystem::path& folder, const std::filesystem::path& index);
  void SaveLocalVer(const std::filesystem::path& folder, const std::filesystem::path& index,
                    const std::vector<std::string>& names);
  // Applies the server's answer: changed and new files are marked for download and take the
  // server's digest and size, which their download must match. A group whose list was asked for and
  // did not arrive keeps its version, so it is asked for again next time.
  void ApplyRemote(const RemoteVersion& remote);

  static std::filesystem::path CacheFolder();
  static std::filesystem::path CacheIndex();

 private:
  void InitEmbedVer(std::string_view text);
  void OnGroupList(const std::string& group, const std::string& bytes);
  void FinishLocal();
  void MergeCachedGroup(VerInfo& cached);

  std::function<void()> onInit_;
  int pendingLists_ = 0;
};

}  // namespace Vantrel
