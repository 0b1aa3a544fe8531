#pragma once
// The kit's synchronous file work: whole-file reads, atomic writes, and the "file://" addresses
// through which shipped and cached files are queued like downloads.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::KitFiles {

// The bytes as stored (a byte-order mark is kept); nullopt and the reason when unreadable.
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string& error);
// Writes beside the file and renames over it, so a crash leaves the old or the new file, never half
// of one. Creates the folders. False and the reason when it cannot.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// -1 when the file does not exist.
std::int64_t SizeOf(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// Quiet when there is nothing to remove.
void Remove(const std::filesystem::path& path);

bool IsFileAddress(std::string_view address);
// "file:///a/b" and "file:////a/b" both give "/a/b"; no percent decoding, since names in the lists
// are plain.
std::string PathFromAddress(std::string_view address);

}  // namespace Vantrel::KitFiles
