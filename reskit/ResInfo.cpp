#include "reskit/ResInfo.h"

#include <algorithm>

namespace Vantrel {

ResInfo::ResInfo(std::string group_, std::string name_, std::string hash_, int size_)
    : PathList(GetPathList(name_)),
      group(std::move(group_)),
      name(std::move(name_)),
      size(size_),
      hash(std::move(hash_)) {
  FileName = PathList.empty() ? name : PathList.back();
}

std::vector<std::string> ResInfo::GetPathList(std::string_view name) {
  std::string slashed(name);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = slashed.find('/', start);
    parts.push_back(slashed.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string ResInfo::ToString() const {
  return name + "|" + hash + "|" + std::to_string(size) + "|" + std::to_string(Code());
}

void ResInfo::RecordDownload(int downloadedSize, std::string downloadedHash) {
  size = downloadedSize;
  hash = std::move(downloadedHash);
  state = ResState_UseDownloaded;
  needupdate = false;
}

}  // namespace Vantrel
