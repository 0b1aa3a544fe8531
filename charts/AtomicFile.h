#pragma once
// Replacing a file whole: the new content goes to a temporary file beside it, which is then
// renamed over it, so a reader sees the old file or the new one and never half of one.
#include <filesystem>
#include <string>
#include <string_view>

namespace AtomicFile {

// A name beside target that no other file has.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);
bool Write(const std::filesystem::path& target, std::string_view bytes, std::string& error);
// Renames from over target; error says why not.
bool Replace(const std::filesystem::path& from, const std::filesystem::path& target, std::string& error);
// The whole file; false when it can not be read.
bool ReadAll(const std::filesystem::path& path, std::string& bytes);

}  // namespace AtomicFile
