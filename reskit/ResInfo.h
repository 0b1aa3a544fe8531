#pragma once
// One file of a group: where its current copy lives, whether it must be downloaded, and the digest
// and size it is listed with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reskit/LoadCallbacks.h"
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

  // Fetches the file from the server into the cache. A listed digest must match, else the copy is
  // not kept and the error is "hash mismatch". onDown hears the error of every failed request.
  void Download(DownCallback onDown, ProgressCallback onProgress, bool UpdateVerInfo);

  // Reads the current copy (shipped or cached, by state); the tag is the caller's, or group + "/" +
  // name when empty. A read that finds no usable copy marks the file for download.
  // Text: an empty or failed read answers "".
  void BeginLoadTextAsset(const std::string& tag, TextCallback onLoad);
  void BeginLoadString(const std::string& tag, TextCallback onLoad);
  void BeginLoadAssetData(const std::string& tag, BytesCallback onLoad);
  void BeginLoadAssetAudio(const std::string& tag, AudioCallback onLoad);
  void BeginLoadAssetImage(const std::string& tag, TextureCallback onLoad);
  void BeginLoadAssetBundle(const std::string& tag, BundleCallback onLoad);

  // group + "/" + name: the path in the download cache and on the server.
  std::string GroupPath() const { return group + "/" + name; }
  // The shipped folder keeps the run-time layout of the content ("Tables/GlobalData.txt"): a group
  // is a set of its top folders there, not a folder of its own.
  const std::string& ShippedPath() const { return name; }

 private:
  // Queues the read of the current copy; false (after marking the file) when there is none.
  template <class F>
  bool QueueRead(const char* logPrefix, F&& onAnswer);
  // No usable copy on the device: the next load downloads it.
  void MarkForDownload();
  void SaveVersionState() const;
};

using ResInfoPtr = std::shared_ptr<ResInfo>;

}  // namespace Vantrel
