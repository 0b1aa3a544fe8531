/*
 * Replaces a file by writing the bytes to an unused name in the same folder, closing that file and
 * renaming it over the target. When the write or the rename fails, the temporary is deleted and
 * error is filled in. Reading a file back whole is separate and shares no state with this.
 */
#include "charts/AtomicFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/kernel/Random.h"

namespace AtomicFile {

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  eng::RandomSource random(eng::Random::Shared().NextUInt());
  for (;;) {
    std::filesystem::path candidate = target;
    candidate += ".tmp" + std::to_string(random.NextUInt());
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

bool Write(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  const std::filesystem::path temporary = TemporaryBeside(target);
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();
    // Closing flushes the buffer, so a full disk may show only now; a failed open also ends here.
    if (file.fail()) {
      error = "cannot write " + temporary.string();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  return Replace(temporary, target, error);
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& target, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(from, target, ec);
  if (!ec) return true;
  error = "cannot replace " + target.string() + ": " + ec.message();
  std::filesystem::remove(from, ec);
  return false;
}

bool ReadAll(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  bytes = std::move(text).str();
  // An empty file sets the fail bit on text, not on file, so it gives empty bytes and true.
  return !file.bad();
}

}  // namespace AtomicFile
