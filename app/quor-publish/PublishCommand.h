#pragma once
// quor-publish SRC OUT --version N
//
// Writes the version lists of the content folder SRC and, when OUT is another folder, copies its
// files into OUT in the layout a content server serves (group/path). OUT may equal SRC: that
// refreshes the shipped lists in place. Exit code 0 on success, 1 when publishing fails, 2 for a bad
// command line.
#include <ostream>
#include <string>
#include <vector>

#include "reskit/ContentPublisher.h"
#include "reskit/VerText.h"

namespace quor {

inline const char* PublishUsage() {
  return "usage: quor-publish SRC OUT --version N\n"
         "  SRC           a content folder in its run-time layout (Tables/, Translator/, Notes/, Songs/)\n"
         "  OUT           where the lists go, and the files in the server's layout unless OUT is SRC\n"
         "  --version N   the version the lists carry (a whole number); raise it to publish a change\n";
}

inline int RunPublishCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> folders;
  std::optional<int> version;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << PublishUsage();
      return 0;
    }
    if (args[i] == "--version") {
      if (i + 1 >= args.size() || !(version = Vantrel::VerText::ParseInt(args[i + 1])) || *version < 0) {
        err << "quor-publish: --version takes a whole number of 0 or more\n" << PublishUsage();
        return 2;
      }
      ++i;
    } else if (args[i].starts_with("--")) {
      err << "quor-publish: unknown option '" << args[i] << "'\n" << PublishUsage();
      return 2;
    } else {
      folders.push_back(args[i]);
    }
  }
  if (folders.size() != 2 || !version) {
    err << PublishUsage();
    return 2;
  }
  const Vantrel::ContentPublisher::Result result =
      Vantrel::ContentPublisher::Publish(folders[0], folders[1], *version);
  if (!result.ok) {
    err << "quor-publish: " << result.error << "\n";
    return 1;
  }
  out << "published " << result.files << " files at version " << *version << " to " << folders[1] << "\n";
  return 0;
}

}  // namespace quor
