#pragma once
// One group of the device state: the digest and file count of its list, the version of the list
// its entries come from, and the entries.
#include <filesystem>
#include <memory>
#include <string>

#include "reskit/KitSinks.h"
#include "reskit/OrderedMap.h"
#include "reskit/ResInfo.h"
#include "reskit/VerText.h"

namespace Vantrel {

class VerInfo {
 public:
  VerInfo(std::string group, std::string hash, int filecount);

  std::string group;
  std::string grouphash;
  int groupfilecount = 0;
  // Version of the group list the entries come from; 0 until a list header is read.
  int listverid = 0;
  OrderedMap<ResInfoPtr> listfiles;

  // The cache list (format 3): "Ver:listverid|FileCount:groupfilecount", then one line per entry.
  std::string ToText() const;
  // Writes the cache list; a failure (a full disk, say) is logged and toasted, and the state in
  // memory stays as it is. False then.
  bool SaveLocal(const std::filesystem::path& file, const KitSinks& sinks) const;
  // Reads a cache list. False for a missing file, a malformed line, a state code outside the file
  // states, or no entries; entries read before the fault stay. Unsafe names are skipped.
  bool ReadLocal(const std::filesystem::path& file);
  // Takes the entries of a shipped group list, all in ResState_UseLocal.
  void TakeShippedList(const VerText::GroupList& list);
};

using VerInfoPtr = std::shared_ptr<VerInfo>;

}  // namespace Vantrel
