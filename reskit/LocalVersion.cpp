/*
 * Builds the device's version state and later applies the server's. BeginInit loads the shipped
 * index, then one list for each requested group found in it; the answers return through callbacks,
 * and FinishLocal follows the last one, merging the cache folder and then calling onInit.
 * ApplyRemote belongs after that, since it compares the server's files with the merged groups,
 * marks entries for download and saves. Groups sit behind shared pointers: a cache merge replaces
 * a whole VerInfo, while ApplyRemote edits it in place.
 */
#include "reskit/LocalVersion.h"

#include <algorithm>
#include <system_error>

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "engine/kernel/Log.h"
#include "reskit/KitConst.h"
#include "reskit/KitFiles.h"
#include "reskit/RemoteVersion.h"
#include "reskit/ResmgrNative.h"
#include "reskit/SafePath.h"

namespace Vantrel {
namespace {

constexpr float kToastSeconds = 2.0f;
constexpr const char* kStorageFull = "The phone is full of storage space";

std::string ListText(const std::vector<std::string>& names) {
  std::string text = "[";
  for (const std::string& name : names) text += (text.size() > 1 ? ", " : "") + name;
  return text + "]";
}

}  // namespace

std::filesystem::path LocalVersion::CacheFolder() {
  return ResmgrNative::Instance()->cacheurl;
}

std::filesystem::path LocalVersion::CacheIndex() {
  return CacheFolder() / KitConst::CACHE_INDEX;
}

// ---- 1. the shipped state ----

void LocalVersion::BeginInit(std::function<void()> onInit, std::vector<std::string> requested) {
  mGroups = std::move(requested);
  onInit_ = std::move(onInit);
  // The callback holds only a weak pointer, so an answer that arrives after this object is gone is
  // dropped. The object must be owned by a shared_ptr, or lock() yields null and onInit is never
  // called.
  std::weak_ptr<LocalVersion> self = weak_from_this();
  ResmgrNative::Instance()->LoadFromStreamingAssets(
      Const::FILE_VERSION(), "", [self](KitRequest& request, const std::string&) {
        const std::shared_ptr<LocalVersion> version = self.lock();
        if (!version) return;
        // Start-up goes on without a shipped index, but ReadLocalVer merges only groups already
        // known, so the cache adds none that are missing here.
        if (request.failed())
          version->FinishLocal();
        else
          version->InitEmbedVer(request.text());
      });
}

void LocalVersion::InitEmbedVer(std::string_view text) {
  if (!InitGroups(VerText::DropBom(text))) {
    FinishLocal();
    return;
  }
  std::vector<std::string> present;
  for (const std::string& group : mGroups)
    if (groups.Contains(group)) present.push_back(group);
  // With no list to wait for, no answer would ever count down to FinishLocal, so it is called
  // directly.
  if (present.empty()) {
    FinishLocal();
    return;
  }
  // Set to the full count before the first request, so an answer handled inside the loop cannot
  // reach zero early. With three groups, the third answer finishes.
  pendingLists_ = static_cast<int>(present.size());
  std::weak_ptr<LocalVersion> self = weak_from_this();
  for (const std::string& group : present) {
    ResmgrNative::Instance()->LoadFromStreamingAssets(
        KitConst::GroupListName(group), group, [self](KitRequest& request, const std::string& tag) {
          if (const std::shared_ptr<LocalVersion> version = self.lock())
            version->OnGroupList(tag, request.data());
        });
  }
}

void LocalVersion::OnGroupList(const std::string& group, const std::string& bytes) {
  const VerInfoPtr* info = groups.Find(group);
  // The digest covers the bytes as read, byte-order mark included; the mark is dropped only for
  // parsing. A mismatch is logged and the list is still read.
  if (info && ResmgrNative::Instance()->Digest(bytes) != (*info)->grouphash)
    GameLog::Debug("(Ver)hash 不匹配:" + group);
  InitGroupOne(group, VerText::DropBom(bytes));
  // Every answer counts, even one whose list failed to parse, so a bad list cannot hold up onInit.
  if (--pendingLists_ > 0) return;
  GameLog::Debug("(ver)InitEmbedVer LoadFinish.");
  FinishLocal();
}

void LocalVersion::FinishLocal() {
  MergeLocalVer(CacheFolder(), CacheIndex());
  // Moved to a local first, so a callback that calls BeginInit again does not overwrite the
  // function that is running.
  if (std::function<void()> onInit = std::move(onInit_)) onInit();
}

bool LocalVersion::InitGroups(std::string_view text) {
  const std::optional<VerText::Index> index = VerText::ParseIndex(text, Const::FILE_VERSION());
  if (!index) return false;
  // An index without a version line leaves ver as it was.
  if (index->ver) ver = *index->ver;
  for (const VerText::IndexEntry& entry : index->entries)
    groups.Set(entry.group, std::make_shared<VerInfo>(entry.group, entry.hash, entry.count));
  return true;
}

bool LocalVersion::InitGroupOne(const std::string& group, std::string_view text) {
  VerInfoPtr* info = groups.Find(group);
  if (!info) return false;
  const std::optional<VerText::GroupList> list =
      VerText::ParseGroupList(text, KitConst::GroupListName(group));
  if (!list) return false;
  VerInfo& target = **info;
  // Disagreement with the index is only logged; the files are taken either way. Without a header,
  // listverid keeps its value.
  if (list->header) {
    target.listverid = list->header->ver;
    if (list->header->ver != ver) GameLog::Debug("版本不匹配:" + group);
    if (list->header->count != target.groupfilecount) GameLog::Debug("文件数量不匹配:" + group);
  }
  target.TakeShippedList(*list);
  return true;
}

// ---- 2. merging the cache ----

void LocalVersion::MergeLocalVer(const std::filesystem::path& folder, const std::filesystem::path& index) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const bool exists = KitFiles::Exists(index);
  GameLog::Debug(index.string() + "-----------" + (exists ? "True" : "False"));
  bool read = false;
  if (exists) {
    read = ReadLocalVer(folder, index);
    if (!read) GameLog::Error("ReadLocalVer---------------------Error" + index.string());
  }
  // A missing or faulty index is written anew from the state in memory, which includes any groups
  // merged before the fault.
  if (!read) {
    GameLog::Debug("SaveLocalVer---" + folder.string() + "--" + index.string() + "--" + ListText(mGroups));
    SaveLocalVer(folder, index, mGroups);
  }
}

bool LocalVersion::ReadLocalVer(const std::filesystem::path& folder, const std::filesystem::path& index) {
  std::string error;
  const std::optional<std::string> text = KitFiles::ReadAll(index, error);
  if (!text) {
    GameLog::Error(error);
    return false;
  }
  // Cache texts keep a byte-order mark: a first line that starts with one is an entry, and fails.
  for (std::string_view line : VerText::Lines(*text)) {
    if (VerText::IsHeader(line)) {
      // The cached index version is only compared for the log and never adopted; which files win
      // is settled for each group by its listverid.
      const std::optional<int> cached = VerText::ParseIndexHeader(line);
      if (!cached) return false;
      if (*cached < ver) GameLog::Debug("(ver)储存版本旧了,使用嵌入");
      if (*cached > ver) GameLog::Debug("(ver)储存版本新，覆盖嵌入");
      continue;
    }
    // An entry reads "name|hash|12". Fewer than three fields or a count that is no number ends the
    // whole read, unlike an unusable group below, which is just skipped.
    const std::vector<std::string_view> fields = VerText::Split(line, "|");
    const std::optional<int> count = fields.size() >= 3 ? VerText::ParseInt(fields[2]) : std::nullopt;
    if (!count) return false;
    const std::string group(fields[0]);
    VerInfo cached(group, std::string(fields[1]), *count);
    // The name comes from a file and becomes part of a path, so it is checked before ReadLocal
    // uses it. Contains is needed too, because MergeCachedGroup dereferences what Find returns.
    if (IsSafeGroupName(group) && groups.Contains(group) &&
        cached.ReadLocal(folder / KitConst::GroupListName(group))) {
      MergeCachedGroup(cached);
    } else {
      GameLog::Debug("Group读取失败:" + group);
    }
  }
  return true;
}

// Starts from the cached list and fills in shipped entries. With cached version 5 and shipped 7, a
// file in both takes the shipped entry and the result is version 7; with 7 and 5 the cached entry
// stays. Only names the cache lacked raise the count.
void LocalVersion::MergeCachedGroup(VerInfo& cached) {
  VerInfoPtr& slot = *groups.Find(cached.group);
  const VerInfo& shipped = *slot;
  for (const auto& [name, entry] : shipped.listfiles) {
    if (!cached.listfiles.Contains(name)) {
      cached.listfiles.Set(name, entry);
      ++cached.groupfilecount;
    } else if (cached.listverid < shipped.listverid) {
      cached.listfiles.Set(name, entry);
    }
  }
  GameLog::Debug("(ver)覆盖Group: " + cached.group + " local ver " + std::to_string(cached.listverid) + " " +
                 std::to_string(shipped.listverid));
  cached.listverid = std::max(cached.listverid, shipped.listverid);
  // Must come last: shipped refers to the object that slot owns, and this assignment may free it.
  slot = std::make_shared<VerInfo>(std::move(cached));
}

// ---- 3. saving ----

void LocalVersion::SaveLocalVer(const std::filesystem::path& folder, const std::filesystem::path& index,
                                const std::vector<std::string>& names) {
  const KitSinks& sinks = ResmgrNative::Instance()->sinks;
  std::string text = "Ver:" + std::to_string(ver) + "\n";
  // The lists are written before the index that names them. A group the state does not hold is
  // left out of the index, so the index never names an unknown group.
  for (const std::string& group : names) {
    const VerInfoPtr* info = groups.Find(group);
    if (!info) {
      eng::Log::Warning("指定的Group:" + group + " 不存在于版本库中，无法保存");
      continue;
    }
    (*info)->SaveLocal(folder / KitConst::GroupListName(group), sinks);
    text += group + "|" + (*info)->grouphash + "|" + std::to_string((*info)->groupfilecount) + "\n";
  }
  std::string error;
  if (!KitFiles::WriteAtomic(index, text, error)) {
    GameLog::Error("(ver) cannot save the cache index: " + error);
    sinks.ShowToast(kStorageFull, kToastSeconds);
    return;
  }
  GameLog::Debug("(ver)SaveLocalVer 生成全部信息");
}

void LocalVersion::Save(const std::vector<std::string>& names) {
  SaveLocalVer(CacheFolder(), CacheIndex(), names);
}

// Writes the group's list alone; the index keeps the hash and count of its last save.
void LocalVersion::SaveGroup(const std::string& group) {
  if (const VerInfoPtr* info = groups.Find(group))
    (*info)->SaveLocal(CacheFolder() / KitConst::GroupListName(group), ResmgrNative::Instance()->sinks);
}

// ---- 5. applying the server state ----

void LocalVersion::ApplyRemote(const RemoteVersion& remote) {
  GameLog::Debug("(ver)onInitRemote");
  for (const auto& [name, group] : remote.groups)
    GameLog::Debug("(ver)Server Down File--- Count = {0}, Hash = {1}, Ver = {2}", group.filecount, group.hash,
                   remote.ver);
  for (const auto& [name, group] : groups)
    GameLog::Debug("(ver)Local File--- Count = {0}, Hash = {1}, Ver = {2}", group->groupfilecount,
                   group->grouphash, ver);
  // The index version moves on even if some groups below are skipped; those keep their own
  // listverid, which is what later comparisons use.
  ver = remote.ver;
  int additions = 0;
  int updates = 0;
  for (const std::string& g : mGroups) {
    const RemoteVersion::Group* server = remote.groups.Find(g);
    VerInfoPtr* device = groups.Find(g);
    if (!device) {
      if (!server) {
        eng::Log::Warning("group:" + g + " 在服务器和本地均不存在");
        continue;
      }
      // A group only the server knows starts empty, so each of its files takes the add branch
      // below and raises the count from 0.
      device = &groups.Set(g, std::make_shared<VerInfo>(g, "", 0));
    }
    if (!server) continue;
    VerInfo& local = **device;
    GameLog::Debug("(ResmgrNative) Local version > Remote version " + g + " " +
                   std::to_string(local.listverid) + " remote " + std::to_string(remote.ver) + " count " +
                   std::to_string(server->files.size()));
    // Only a strictly older server is ignored: local 7 against remote 5 is skipped, while 7
    // against 7 is still compared, which catches files whose hash or size differs under the same
    // version.
    if (remote.ver < local.listverid) {
      GameLog::Debug("(ResmgrNative) Local version > Remote version " + g);
      continue;
    }
    if (server->list == RemoteVersion::Group::List::Failed) {
      GameLog::Debug("(ver)group list not received, version kept:" + g);
      continue;
    }
    // Hash and version are taken only after the checks above, so a group whose list failed does
    // not look up to date.
    local.grouphash = server->hash;
    local.listverid = remote.ver;
    GameLog::Debug("Remote file count " + std::to_string(server->files.size()));
    // Walks the server's files only; a local entry the server does not list stays unchanged.
    for (const auto& [fileName, file] : server->files) {
      GameLog::Debug("Remote file name " + fileName);
      if (ResInfoPtr* entry = local.listfiles.Find(fileName)) {
        GameLog::Debug("verlocal state " + std::string(ResStateName((*entry)->state)));
        // Either difference is enough to mark the entry. Its state is left alone, and only
        // needupdate tells that a newer file is wanted.
        if ((*entry)->hash != file.hash || (*entry)->size != file.length) {
          // The server's digest and size are what the download must match to count as good.
          (*entry)->hash = file.hash;
          (*entry)->size = file.length;
          (*entry)->needupdate = true;
          ++updates;
          GameLog::Debug("(ver)update:" + fileName);
        }
      } else {
        GameLog::Debug("(ver)add:" + fileName);
        auto added = std::make_shared<ResInfo>(g, fileName, file.hash, file.length);
        added->state = ResState_UseRemote;
        added->needupdate = true;
        local.listfiles.Set(fileName, std::move(added));
        ++local.groupfilecount;
        ++additions;
      }
    }
  }
  GameLog::Debug("(ver)Addcount:" + std::to_string(additions) + ",Updatecount:" + std::to_string(updates));
  // Saved even when nothing was added or updated, since the version and group hashes may have
  // changed.
  Save(mGroups);
}

// ---- lookups ----

std::vector<ResInfoPtr> LocalVersion::GetResInfoList(const std::string& path) const {
  const std::vector<std::string> segments = ResInfo::GetPathList(path);
  const VerInfoPtr* group = segments.empty() ? nullptr : groups.Find(segments.front());
  if (!group) {
    GameLog::Debug("path err" + path);
    return {};
  }
  std::vector<ResInfoPtr> found;
  for (const auto& [name, entry] : (*group)->listfiles) {
    // Keeps std::equal from reading past the entry's segments: a path of three segments needs two
    // after the group, so an entry with one is skipped. A path naming only the group compares
    // nothing and returns all its entries.
    if (entry->PathList.size() + 1 < segments.size()) continue;
    if (std::equal(segments.begin() + 1, segments.end(), entry->PathList.begin())) found.push_back(entry);
  }
  return found;
}

}  // namespace Vantrel
