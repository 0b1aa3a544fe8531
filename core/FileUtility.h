#pragma once
// File operations of the game over the persistent and the shipped data folders.
//
// A relative path is taken under its base folder only when it stays inside it: a path that is
// absolute, has a ".." segment or holds a NUL is refused with an error line, because such names
// arrive from outside (server version lists, saved records). The Safe operations never throw:
// they log and answer false.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class FileUtility {
 public:
  // True when the path names something inside whatever folder it is joined to.
  static bool IsSafeRelativePath(std::string_view relativePath);

  // The shipped (persistent) data folder, joined with the path when it is not empty; "" when
  // the path is refused.
  static std::string GetShippedDataPath(std::string_view assetPath);
  static std::string GetPersistentDataPath(std::string_view assetPath);
  // The persistent folder + "/" + path; "" when the path is refused.
  static std::string GetWritablePath(std::string_view relativeFilePath);
  // The persistent folder + "/".
  static std::string GetPersistentPath();

  // The file's bytes; nothing for an empty path, a refused one or a missing file. A relative
  // path is taken under the persistent folder.
  static std::optional<std::vector<uint8_t>> LoadFile(std::string_view filePath, bool isAbsolutePath);
  static void DeleteFile(std::string_view filePath, bool isAbsolutePath);
  // Creates the folder of the file when it is missing.
  static void CheckFileAndCreateDirWhenNeeded(std::string_view filePath);
  // Every file, then every sub-folder, then the folder itself, read-only ones included.
  static void DeleteDirectory(std::string_view dirPath);

  // Creates the folder, overwrites a read-only file. False for an empty path.
  static bool SafeWriteAllBytes(std::string_view outFile, std::span<const uint8_t> bytes);
  // True when the file is gone afterwards, also when there was none.
  static bool SafeDeleteFile(std::string_view filePath);
  // Moves the source onto the destination, replacing it. False when the source is empty or
  // missing: nothing was moved.
  static bool SafeRenameFile(std::string_view sourceFileName, std::string_view destFileName);
};
