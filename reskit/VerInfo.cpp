/*
 * Holds the file list of one group and moves it between memory and text. ToText writes a header
 * and a line per entry, SaveLocal puts that text on disk, and ReadLocal parses such a file back
 * into entries. TakeShippedList fills the entries from a list that is already parsed.
 */
#include "reskit/VerInfo.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/Log.h"
#include "reskit/KitFiles.h"
#include "reskit/SafePath.h"

namespace Vantrel {
namespace {

constexpr float kToastSeconds = 2.0f;
constexpr const char* kStorageFull = "The phone is full of storage space";

}  // namespace

VerInfo::VerInfo(std::string group_, std::string hash, int filecount)
    : group(std::move(group_)), grouphash(std::move(hash)), groupfilecount(filecount) {}

std::string VerInfo::ToText() const {
  std::string text =
      "Ver:" + std::to_string(listverid) + "|FileCount:" + std::to_string(groupfilecount) + "\n";
  for (const auto& [name, entry] : listfiles) {
    text += entry->ToString();
    text += '\n';
  }
  return text;
}

bool VerInfo::SaveLocal(const std::filesystem::path& file, const KitSinks& sinks) const {
  std::string error;
  if (KitFiles::WriteAtomic(file, ToText(), error)) return true;
  GameLog::Error("(ver) cannot save " + group + ": " + error);
  sinks.ShowToast(kStorageFull, kToastSeconds);
  return false;
}

bool VerInfo::ReadLocal(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = KitFiles::ReadAll(file, error);
  if (!text) return false;
  const std::vector<std::string_view> lines = VerText::Lines(*text);
  if (lines.empty()) return false;
  // Set by entries alone, so a list with just a header, or with nothing but unsafe names, ends as
  // false.
  bool any = false;
  for (std::string_view line : lines) {
    if (VerText::IsHeader(line)) {
      const std::optional<VerText::ListHeader> header = VerText::ParseListHeader(line);
      if (!header) return false;
      listverid = header->ver;
      groupfilecount = header->count;
      continue;
    }
    const std::vector<std::string_view> fields = VerText::Split(line, "|");
    if (fields.size() < 4) return false;
    const std::optional<int> size = VerText::ParseInt(fields[2]);
    const std::optional<int> code = VerText::ParseInt(fields[3]);
    if (!size || !code) return false;
    // A code without a usable state would leave the file unreadable: the list is not trusted.
    if (!IsFileState(*code % ResState_NeedUpdate)) return false;
    if (!IsSafeRelativePath(fields[0])) {
      eng::Log::Error("(ver) skipped unsafe name in the cache list of " + group + ": \"" +
                      std::string(fields[0]) + "\"");
      continue;
    }
    auto entry = std::make_shared<ResInfo>(group, std::string(fields[0]), std::string(fields[1]), *size);
    // The code packs two values: its remainder by ResState_NeedUpdate is the file state, checked
    // above, and a code over 15 marks the file as needing an update.
    entry->state = static_cast<ResState>(*code % ResState_NeedUpdate);
    entry->needupdate = *code > 15;
    // The key is copied beforehand because entry is moved away in the call below, where the order
    // of evaluating the arguments is not fixed.
    const std::string key = entry->name;
    listfiles.Set(key, std::move(entry));
    any = true;
  }
  return any;
}

// Takes the files alone: listverid and groupfilecount keep their values, whatever header the list
// has.
void VerInfo::TakeShippedList(const VerText::GroupList& list) {
  for (const VerText::ListFile& file : list.files)
    listfiles.Set(file.name, std::make_shared<ResInfo>(group, file.name, file.hash, file.size));
}

}  // namespace Vantrel
