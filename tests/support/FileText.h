#pragma once
// The whole of a file as a test reads it back; "" when it can not be read.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quor::test {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace quor::test
