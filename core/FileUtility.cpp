/*
 * Builds paths under the shipped and persistent folders, and loads, writes, moves and deletes
 * files. Relative names given to the path getters, LoadFile and DeleteFile go through Inside,
 * which checks them before joining; an empty result means refusal. The folder calls and the Safe
 * calls take their path as given, with no base folder added. Failures travel in two ways:
 * LoadFile, DeleteFile and the folder calls use error codes, while the Safe calls let the file
 * system throw and turn that into a log line and false.
 */
#include "core/FileUtility.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "Debuger/GameLog.h"
#include "engine/file/RelativePath.h"
#include "engine/file/SafeFile.h"
#include "engine/kernel/Application.h"

namespace fs = std::filesystem;

namespace {

bool HasNul(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}

// A path from a caller, as the file system sees it; throws for a NUL, which would silently
// cut the name short.
fs::path ToPath(std::string_view path) {
  if (HasNul(path)) throw std::invalid_argument("the path holds a NUL character");
  return fs::path(std::string(path));
}

std::string Joined(const fs::path& folder, std::string_view path) {
  // Joined as text, because the path type's own "/" operator drops the folder when the right side
  // is absolute. An empty path leaves a trailing "/".
  std::string joined = folder.string();
  joined.append("/").append(path);
  return joined;
}

// Under the folder, or "" (logged) when the path would leave it.
std::string Inside(const fs::path& folder, std::string_view relativePath) {
  if (!FileUtility::IsSafeRelativePath(relativePath)) {
    GameLog::Error("FileUtility: refused a path that leaves its folder: {0}", relativePath);
    return "";
  }
  return Joined(folder, relativePath);
}

std::string Resolve(std::string_view filePath, bool isAbsolutePath) {
  // An absolute path skips the folder check, so callers test it for a NUL themselves before coming
  // here.
  if (isAbsolutePath) return std::string(filePath);
  return Inside(eng::Application::persistentDataPath(), filePath);
}

void AllowOwnerWrite(const fs::path& file) {
  // This overload throws on failure, so it belongs inside a try block, as in the Safe operations.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

bool FileUtility::IsSafeRelativePath(std::string_view relativePath) {
  // "" is the folder itself and "./" segments stay where they are.
  static constexpr eng::RelativePathRules kRules{.allowEmpty = true, .allowDotSegments = true, .forbidden = {}};
  return eng::IsSafeRelativePath(relativePath, kRules);
}

std::string FileUtility::GetShippedDataPath(std::string_view assetPath) {
  // Answered apart from Inside, which would accept "" too but add a trailing "/".
  if (assetPath.empty()) return eng::Application::contentPath().string();
  return Inside(eng::Application::contentPath(), assetPath);
}

std::string FileUtility::GetPersistentDataPath(std::string_view assetPath) {
  if (assetPath.empty()) return eng::Application::persistentDataPath().string();
  return Inside(eng::Application::persistentDataPath(), assetPath);
}

std::string FileUtility::GetWritablePath(std::string_view relativeFilePath) {
  return Inside(eng::Application::persistentDataPath(), relativeFilePath);
}

std::string FileUtility::GetPersistentPath() {
  return eng::Application::persistentDataPath().string() + "/";
}

std::optional<std::vector<uint8_t>> FileUtility::LoadFile(std::string_view filePath, bool isAbsolutePath) {
  if (filePath.empty() || HasNul(filePath)) return std::nullopt;
  const std::string path = Resolve(filePath, isAbsolutePath);
  std::error_code error;
  // With an error code the test answers false instead of throwing; a folder is turned away here as
  // well.
  if (path.empty() || !fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    GameLog::Error("LoadFile failed! path = {0}", path);
    return std::nullopt;
  }
  // An empty file gives an empty vector, which callers can tell from the missing value of a failed
  // load.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FileUtility::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
  if (filePath.empty() || HasNul(filePath)) return;
  const std::string path = Resolve(filePath, isAbsolutePath);
  std::error_code error;
  if (path.empty() || !fs::exists(path, error)) return;
  // A false result alone may just mean that the file had already gone, so only a set error is
  // logged.
  if (!fs::remove(path, error) && error)
    GameLog::Error("DeleteFile failed! path = {0} with err: {1}", path, error.message());
}

void FileUtility::CheckFileAndCreateDirWhenNeeded(std::string_view filePath) {
  if (filePath.empty() || HasNul(filePath)) return;
  // For "a/b/c.txt" this is "a/b", and both levels are created if needed. A bare file name has no
  // parent and needs nothing.
  const fs::path folder = fs::path(std::string(filePath)).parent_path();
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return;
  fs::create_directories(folder, error);
  if (error)
    GameLog::Error("CheckFileAndCreateDirWhenNeeded failed! path = {0} with err: {1}", filePath,
                   error.message());
}

void FileUtility::DeleteDirectory(std::string_view dirPath) {
  if (dirPath.empty() || HasNul(dirPath)) return;
  const fs::path folder(std::string{dirPath});
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  // The first pass only opens up permissions, since entries of a read-only folder may not be
  // removable. The iterator enters a sub-folder on increment, after the body has run, so the
  // folder has become readable by then.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;  // a file that cannot be made writable may still be removable
    // Changing permissions follows a link and would alter its target, which may lie outside this
    // folder.
    if (!it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  // If the walk broke off, nothing is removed and the walk's error is the one logged.
  if (!error) fs::remove_all(folder, error);
  if (error) GameLog::Error("DeleteDirectory failed! path = {0} with err: {1}", dirPath, error.message());
}

bool FileUtility::SafeWriteAllBytes(std::string_view outFile, std::span<const uint8_t> bytes) {
  if (outFile.empty()) return false;
  try {
    const fs::path file = ToPath(outFile);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // A read-only file would otherwise refuse the new content; the change comes before the write
    // for that reason.
    if (fs::exists(file)) AllowOwnerWrite(file);
    std::string error;
    // The writer reports by return value and text; throwing here sends its failure through the
    // same log line as the file system's.
    if (!eng::WriteFileSafely(
            file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error))
      throw std::runtime_error(error);
    return true;
  } catch (const std::exception& e) {
    GameLog::Error("SafeWriteAllBytes failed! path = {0} with err = {1}", outFile, e.what());
    return false;
  }
}

bool FileUtility::SafeDeleteFile(std::string_view filePath) {
  try {
    const fs::path file = ToPath(filePath);
    // Nothing to delete counts as success, which lets SafeRenameFile call this without knowing
    // whether the destination exists.
    if (filePath.empty() || !fs::exists(file)) return true;
    AllowOwnerWrite(file);
    fs::remove(file);
    return true;
  } catch (const std::exception& e) {
    GameLog::Error("SafeDeleteFile failed! path = {0} with err: {1}", filePath, e.what());
    return false;
  }
}

bool FileUtility::SafeRenameFile(std::string_view sourceFileName, std::string_view destFileName) {
  if (sourceFileName.empty()) return false;
  try {
    const fs::path source = ToPath(sourceFileName);
    const fs::path dest = ToPath(destFileName);
    // Checked before the destination is touched, so a missing source does not cost the caller the
    // old destination file.
    if (!fs::is_regular_file(source)) throw std::runtime_error("the source file is missing");
    // The reason has already been logged by SafeDeleteFile.
    if (!SafeDeleteFile(destFileName)) return false;
    AllowOwnerWrite(source);
    fs::rename(source, dest);
    return true;
  } catch (const std::exception& e) {
    GameLog::Error("SafeRenameFile failed! path = {0} with err: {1}", sourceFileName, e.what());
    return false;
  }
}
