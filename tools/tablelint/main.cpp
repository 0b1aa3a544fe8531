// quor-tablelint CONTENT_DIR: checks every shipped table against its row type. Prints one line
// per problem (file, row, column, what is wrong) and exits 1 when there is any; warnings alone
// leave the exit code 0.
#include <cstdio>
#include <filesystem>

#include "core/tables/TableLint.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quor-tablelint CONTENT_DIR\n");
    return 2;
  }
  const TableLintReport report = TableLint::CheckContent(std::filesystem::path(argv[1]));
  for (const TableProblem& warning : report.warnings)
    std::fprintf(stderr, "warning: %s\n", warning.ToString().c_str());
  for (const TableProblem& problem : report.problems)
    std::fprintf(stderr, "%s\n", problem.ToString().c_str());
  if (!report.problems.empty()) {
    std::fprintf(stderr, "%zu problem(s)\n", report.problems.size());
    return 1;
  }
  return 0;
}
