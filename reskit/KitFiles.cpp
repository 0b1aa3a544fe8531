/*
 * Does blocking file work and reports failure through return values. ReadAll and WriteAtomic also
 * fill in a reason, while SizeOf, Exists and Remove reduce an error to a plain answer or ignore
 * it. PathFromAddress turns a file address into a path these calls can take.
 */
#include "reskit/KitFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/file/SafeFile.h"

namespace Vantrel::KitFiles {
namespace {

constexpr std::string_view kFileScheme = "file://";

std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = Reason("cannot open", path);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  // fread returns 0 both at the end and on an error; without this test a partly read file would
  // pass as whole. It must be asked before fclose ends the stream.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = Reason("cannot read", path);
    return std::nullopt;
  }
  return bytes;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // A bare file name has no folder to create. Folders that already exist leave ec clear.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  return eng::WriteFileSafely(path, bytes, error);
}

std::int64_t SizeOf(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Any error gives -1, not just a missing file.
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void Remove(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

bool IsFileAddress(std::string_view address) {
  return address.substr(0, kFileScheme.size()) == kFileScheme;
}

std::string PathFromAddress(std::string_view address) {
  if (IsFileAddress(address)) address.remove_prefix(kFileScheme.size());
  std::size_t slashes = 0;
  while (slashes < address.size() && address[slashes] == '/') ++slashes;
  if (slashes == 0) return std::string(address);
  return "/" + std::string(address.substr(slashes));
}

}  // namespace Vantrel::KitFiles
