#pragma once
// One file of a group: where its current copy lives, whether it must be downloaded, and the digest
// and size it is listed with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reskit/ResState.h"

namespace Vantrel {

class ResInfo : public std::enable_shared_from_this<ResInfo> {
 public:
  ResInfo(std::string group, std::string name, std::string hash, int size);

  // The last path segment.
  std::string FileName;
  // name with '\' taken as '/', split at '/'.
  std::vector<std::string> PathList;
  ResState state = ResState_UseLocal;
  // Marked for download.
  bool needupdate = false;
  std::string group;
  // The path inside the group's folder; the entry's key.
  std::string name;
  int size = 0;
  // Base64 of the SHA-1 of the bytes; "" for a file asked for before any list named it.
  std::string hash;

  // The state as the cache list stores it: 16 more while marked for download.
  int Code() const { return static_cast<int>(state) + (needupdate ? ResState_NeedUpdate : 0); }
  // The cache list line "name|hash|size|code", without its line end.
  std::string ToString() const;
  static std::vector<std::string> GetPathList(std::string_view name);
  // A download of the file arrived and passed its checks.
  void RecordDownload(int downloadedSize, std::string downloadedHash);
};

using ResInfoPtr = std::shared_ptr<ResInfo>;

}  // namespace Vantrel
