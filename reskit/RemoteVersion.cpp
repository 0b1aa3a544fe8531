/*
 * Works out which requested groups the device must refresh, in two rounds of fetches. BeginInit
 * asks for the index, OnIndex compares its version with the device's lists and queues a list fetch
 * for each changed group, and OnGroupList fills the groups as answers arrive. pending_ counts the
 * lists still out, and the last one in calls onload_. Requests hold weak pointers, so the object
 * must be owned by a shared_ptr and kept by its owner until the callback.
 */
#include "reskit/RemoteVersion.h"

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "engine/kernel/Log.h"
#include "reskit/KitConst.h"
#include "reskit/ResmgrNative.h"
#include "reskit/VerText.h"

namespace Vantrel {

// Parsing ends before the first change, so a false result leaves the group as it was. A list
// without a header keeps ver at its old value and filecount at the number from the index.
bool RemoteVersion::Group::Read(std::string_view text) {
  const std::optional<VerText::GroupList> list =
      VerText::ParseGroupList(text, KitConst::GroupListName(group));
  if (!list) return false;
  if (list->header) {
    ver = list->header->ver;
    filecount = list->header->count;
  }
  for (const VerText::ListFile& file : list->files)
    files.Set(file.name, FileInfo{file.name, file.hash, file.size});
  return true;
}

// An index without a version keeps ver. Set replaces a group already known with a fresh one, which
// has no files and list NotAsked.
bool RemoteVersion::ReadVerAll(std::string_view text) {
  for (std::string_view line : VerText::Lines(text))
    GameLog::Debug("(ver)Server Down File Data--------->" + std::string(line));
  const std::optional<VerText::Index> index = VerText::ParseIndex(text, Const::FILE_VERSION());
  if (!index) return false;
  if (index->ver) ver = *index->ver;
  for (const VerText::IndexEntry& entry : index->entries)
    groups.Set(entry.group, Group(entry.group, entry.hash, entry.count));
  return true;
}

void RemoteVersion::BeginInit(OnLoad onload, std::vector<std::string> requested) {
  onload_ = std::move(onload);
  requested_ = std::move(requested);
  std::weak_ptr<RemoteVersion> self = weak_from_this();
  ResmgrNative::Instance()->LoadFromRemote(
      Const::FILE_VERSION(), "",
      [self](KitRequest& request, const std::string&) {
        if (const std::shared_ptr<RemoteVersion> remote = self.lock())
          remote->OnIndex(request.error(), request.text());
      },
      nullptr, false);
}

void RemoteVersion::OnIndex(const std::string& error, const std::string& text) {
  GameLog::Debug("ssss  error " + error);
  // The copy keeps the function alive while it runs, even if it calls BeginInit again and so
  // replaces onload_.
  OnLoad onload = onload_;
  if (!error.empty()) {
    onload(error);
    return;
  }
  if (text.empty()) {
    onload(std::nullopt);
    return;
  }
  const std::string_view body = VerText::DropBom(text);
  GameLog::Debug("(ver)Server Version Down--------->>" + std::string(body));
  if (!ReadVerAll(body)) {
    onload("(ver) parse error " + Const::FILE_VERSION());
    return;
  }
  for (const auto& [name, group] : groups)
    GameLog::Debug("(ver)Server Down File ----Count = {0}, Hash = {1}, Ver = {2}", group.filecount,
                   group.hash, ver);

  const std::shared_ptr<LocalVersion>& device = ResmgrNative::Instance()->verLocal;
  std::vector<std::string> changed;
  for (const std::string& g : requested_) {
    Group* server = groups.Find(g);
    if (!server) {
      eng::Log::Warning("(ver)指定的group:" + g + " 在资源服务器上不存在");
      continue;
    }
    const VerInfoPtr* local = device ? device->groups.Find(g) : nullptr;
    if (local)
      GameLog::Debug("Remote Group Version " + std::to_string(server->ver) + " local " +
                     std::to_string((*local)->listverid));
    // The index version decides, because server->ver is still 0 until the group's own list is
    // read. With index version 12, a device list at 12 is unchanged and one at 11 is fetched; a
    // group the device lacks is fetched too.
    if (local && ver <= (*local)->listverid) {
      GameLog::Debug("(ver)group未改变:" + g);
      server->list = Group::List::Unchanged;
      continue;
    }
    GameLog::Debug("Server Down File ------>" + KitConst::GroupListName(g));
    changed.push_back(g);
  }
  if (changed.empty()) {
    onload(std::nullopt);
    return;
  }
  // The full count is set before the first request goes out, so pending_ reaches 0 with the last
  // answer and not earlier.
  pending_ = static_cast<int>(changed.size());
  std::weak_ptr<RemoteVersion> self = weak_from_this();
  for (const std::string& g : changed) {
    ResmgrNative::Instance()->LoadFromRemote(
        KitConst::GroupListName(g), g,
        [self](KitRequest& request, const std::string& tag) {
          if (const std::shared_ptr<RemoteVersion> remote = self.lock())
            remote->OnGroupList(tag, request.error(), request.url(), request.data());
        },
        nullptr, false);
  }
}

void RemoteVersion::OnGroupList(const std::string& g, const std::string& error, const std::string& url,
                                const std::string& bytes) {
  // The tag is a name that OnIndex found in groups, so the lookup succeeds.
  Group& group = *groups.Find(g);
  if (!error.empty()) {
    eng::Log::Warning("下载" + url + "错误");
    group.list = Group::List::Failed;
  } else {
    GameLog::Debug("Remote Version 匹配:" + g);
    if (group.Read(VerText::DropBom(bytes))) {
      group.list = Group::List::Received;
      // A differing version or file count is only logged; the list still counts as Received.
      if (group.ver != ver) GameLog::Debug("ver 不匹配:" + g);
      if (group.filecount != static_cast<int>(group.files.size())) GameLog::Debug("FileCount 不匹配:" + g);
    } else {
      group.files.clear();
      group.list = Group::List::Failed;
    }
  }
  --pending_;
  GameLog::Debug("groupcount=" + std::to_string(pending_) + "|" + g);
  // A failed list is not reported as an error here: callers find it in the group's list field.
  if (pending_ == 0) onload_(std::nullopt);
}

}  // namespace Vantrel
