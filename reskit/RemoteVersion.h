#pragma once
// The content server's version state: its index, and the lists of the requested groups that are
// newer than the device's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reskit/OrderedMap.h"

namespace Vantrel {

class RemoteVersion : public std::enable_shared_from_this<RemoteVersion> {
 public:
  struct FileInfo {
    std::string name;
    std::string hash;
    int length = 0;
  };

  class Group {
   public:
    // Whether the group's list was asked for, and how that went.
    enum class List { NotAsked, Unchanged, Received, Failed };

    Group(std::string group_, std::string hash_, int filecount_)
        : group(std::move(group_)), hash(std::move(hash_)), filecount(filecount_) {}
    // A server group list (format 2); false when malformed (the group then keeps no files).
    bool Read(std::string_view text);

    std::string group;
    std::string hash;
    int filecount = 0;
    // From the header of the group's list; 0 until it is read.
    int ver = 0;
    OrderedMap<FileInfo> files;
    List list = List::NotAsked;
  };

  // The error text of a failed index fetch, none when every answer is in.
  using OnLoad = std::function<void(std::optional<std::string> error)>;

  OrderedMap<Group> groups;
  int ver = 0;

  // Fetches the server index and the lists of the requested groups that changed.
  void BeginInit(OnLoad onload, std::vector<std::string> requested);
  // Format 1 into groups; false (nothing taken) when malformed.
  bool ReadVerAll(std::string_view text);

 private:
  void OnIndex(const std::string& error, const std::string& text);
  void OnGroupList(const std::string& group, const std::string& error, const std::string& url,
                   const std::string& bytes);

  OnLoad onload_;
  std::vector<std::string> requested_;
  int pending_ = 0;
};

}  // namespace Vantrel
