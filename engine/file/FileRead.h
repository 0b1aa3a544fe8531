#pragma once
// Reading a whole file that came from outside: only a regular file (a folder, a device or a pipe
// is refused, so "/dev/zero" can not exhaust memory), and never more than a limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The bytes; nothing, and error set in one line, when the path is no regular file, holds more than
// maxBytes, or can not be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

}  // namespace eng
