// Web links: which addresses are handed on, and that the desktop opener passes the address to
// the viewer as one argument that no shell reads.
#include "engine/device/WebLinks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace eng {
namespace {

// A bare scheme with no host is refused, and so is a space, newline or DEL character in an
// otherwise good address. Query characters such as & and ; are accepted. The address itself is the
// failure message, which tells the rows apart.
TEST(WebLinksTest, OnlyAbsoluteHttpAddressesWithoutSpacesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.test/policy.html", true},
      {"http://example.test/a?b=c&d=e;f", true},
      {"https://", false},
      {"ftp://example.test/x", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"https://example.test/a b", false},
      {"https://example.test/a\nb", false},
      {"https://example.test/\x7f", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WebLinks::IsOpenableUrl(c.url), c.openable) << c.url;
}

// A refused address gives false and leaves no entry in opened(), so the list is exactly the
// accepted calls in order.
TEST(WebLinksTest, TheRecordingOpenerKeepsAcceptedAddressesOnly) {
  RecordingWebLinks links;
  EXPECT_TRUE(links.OpenURL("https://example.test/one"));
  EXPECT_FALSE(links.OpenURL("javascript:alert(1)"));
  EXPECT_EQ(links.opened(), std::vector<std::string>{"https://example.test/one"});
}

class DesktopWebLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("weblinks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::filesystem::path opener = dir_ / DesktopWebLinks::kOpener;
    // Writes each argument on its own line, so a split or a shell expansion would show.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir_ / "args").string()
                          << ".tmp\"\nmv \"" << (dir_ / "args").string() << ".tmp\" \"" << (dir_ / "args").string()
                          << "\"\n";
    ::chmod(opener.c_str(), 0755);
    // getenv gives null for an unset variable, and its pointer may go stale after setenv, so the
    // old value is copied before PATH is changed.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  // The viewer runs on its own, so this polls up to 500 times 10 ms, about five seconds. The
  // script renames a finished args.tmp to args, so the file is complete once it exists. After a
  // timeout the text is empty and the caller's comparison fails.
  std::string WaitForArguments() const {
    for (int i = 0; i < 500 && !std::filesystem::exists(dir_ / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir_ / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  std::string oldPath_;
};

TEST_F(DesktopWebLinksTest, TheViewerGetsTheAddressAsOneUntouchedArgument) {
  // A shell would end the command at the semicolon, expand ${IFS} and run the two id
  // substitutions. The exact match with one trailing newline proves a single, unexpanded argument.
  const std::string url = "https://example.test/a;touch${IFS}pwned&$(id)`id`";
  DesktopWebLinks links;
  ASSERT_TRUE(links.OpenURL(url));
  EXPECT_EQ(WaitForArguments(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopWebLinksTest, ARefusedAddressStartsNothing) {
  DesktopWebLinks links;
  // The leading dash would make a viewer read the text as an option.
  EXPECT_FALSE(links.OpenURL("-a https://example.test"));
  // Absence can't be waited for, so a viewer started by mistake gets 50 ms to write its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "args"));
}

}  // namespace
}  // namespace eng
