#pragma once
// The quor-import command: parses the line, reads the chart settings from the content tables
// and runs the batch importer. Answers the exit code: 0 done, 1 when a file or the table failed,
// 2 for a bad command line.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

constexpr int kImportExitUsage = 2;

int RunQuorImport(const std::vector<std::string>& args, const std::filesystem::path& contentPath,
                  std::ostream& out, std::ostream& err);
