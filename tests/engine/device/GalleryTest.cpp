/*
 * Tests picking a picture through an external chooser program and through a scripted gallery. The
 * desktop side looks for a chooser on the PATH, builds its arguments, runs it and hands the
 * printed path to the caller through the main thread's queue. An answer therefore shows up only
 * when that queue is drained, never inside PickImage. The run tests put small shell scripts on the
 * PATH as choosers, and the queue is cleared around them because the whole process shares it.
 */
#include "engine/device/Gallery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/sdk/MainThreadQueue.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Without the executable bit the file exists but cannot be run, which is how a chooser that must
// be passed over is made.
void WriteProgram(const fs::path& file, const std::string& script, bool executable = true) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << script;
  chmod(file.c_str(), executable ? 0755 : 0644);
}

// A missing file reads as an empty string, so a chooser that never ran shows up as a failed
// comparison.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopGallery, FindsZenityFirstThenKdialogOnThePath) {
  quor::test::TempFolder folder;
  const fs::path a = folder.path() / "a", b = folder.path() / "b", c = folder.path() / "c";
  WriteProgram(a / "kdialog", "#!/bin/sh\n");
  WriteProgram(b / "zenity", "#!/bin/sh\n");
  WriteProgram(c / "zenity", "#!/bin/sh\n", /*executable=*/false);
  struct Case {
    std::string path;
    std::optional<fs::path> found;
  };
  const Case cases[] = {
      {a.string(), a / "kdialog"},
      {a.string() + ":" + b.string(), b / "zenity"},  // zenity wins wherever it stands
      {c.string() + ":" + a.string(), a / "kdialog"},  // a zenity that cannot run is no chooser
      {"::" + b.string(), b / "zenity"},               // empty entries (the working folder) are skipped
      {c.string(), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& t : cases) EXPECT_EQ(eng::DesktopGallery::FindChooser(t.path), t.found) << t.path;
}

TEST(DesktopGallery, ChooserArgumentsAskForOnePicture) {
  using Args = std::vector<std::string>;
  // The program's file name decides the form of the arguments, and an empty title leaves the title
  // out. Zenity takes it joined to its option, kdialog as a separate argument.
  EXPECT_EQ(eng::DesktopGallery::ChooserArguments("/usr/bin/zenity", ""),
            (Args{"/usr/bin/zenity", "--file-selection", "--file-filter=*.png *.jpg *.jpeg *.bmp"}));
  EXPECT_EQ(eng::DesktopGallery::ChooserArguments("/usr/bin/zenity", "Pick"),
            (Args{"/usr/bin/zenity", "--file-selection", "--file-filter=*.png *.jpg *.jpeg *.bmp", "--title=Pick"}));
  EXPECT_EQ(eng::DesktopGallery::ChooserArguments("/opt/kdialog", "Pick"),
            (Args{"/opt/kdialog", "--getopenfilename", ".", "image/png image/jpeg image/bmp", "--title", "Pick"}));
}

class DesktopGalleryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // The PATH is replaced, not extended, so a chooser installed on the machine cannot be found.
    // The scripts get by with an absolute /bin/sh and the shell's own commands.
    setenv("PATH", (folder_.path() / "bin").c_str(), 1);
    eng::MainThreadQueue::Main().Clear();
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    eng::MainThreadQueue::Main().Clear();
  }
  // The answer as the main thread gets it; none within the limit fails the test.
  std::optional<std::string> Pick(const std::string& title) {
    std::optional<std::string> answer;
    eng::DesktopGallery gallery;
    if (!gallery.PickImage(title, "image/*", [&answer](const std::string& p) { answer = p; })) return std::nullopt;
    EXPECT_FALSE(answer) << "never answered inside the call";
    // Waits up to about 5 seconds, 500 rounds of 10 ms. The callback runs inside Drain on this
    // thread, so the answer needs no lock.
    for (int i = 0; i < 500 && !answer; ++i) {
      eng::MainThreadQueue::Main().Drain();
      if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(answer) << "no answer from the chooser";
    return answer;
  }
  quor::test::TempFolder folder_;
  std::string oldPath_;
};

TEST_F(DesktopGalleryRun, TheChosenPathComesBackAndTheTitleReachesTheChooserAsOneArgument) {
  const fs::path args = folder_.path() / "args.txt";
  WriteProgram(folder_.path() / "bin" / "zenity",
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + args.string() + "'; done\n"
               "echo '/home/p/My Pictures/bg.png'\n");
  // Spaces and shell characters would split or change the title if a shell read it; the script
  // writes one line per argument, so an intact title fills exactly one line.
  const std::string title = "bg $(touch pwned); `touch pwned2` | x";
  EXPECT_EQ(Pick(title), "/home/p/My Pictures/bg.png");
  EXPECT_EQ(ReadAll(args), "--file-selection\n--file-filter=*.png *.jpg *.jpeg *.bmp\n--title=" + title + "\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
}

TEST_F(DesktopGalleryRun, ACancelledOrFailedChooserAnswersEmpty) {
  // The script prints a path and then exits with 1: the exit status decides, and the printed text
  // is dropped. The caller still gets an answer, an empty one, unlike when no chooser is found.
  WriteProgram(folder_.path() / "bin" / "zenity", "#!/bin/sh\necho /half/typed.png\nexit 1\n");
  EXPECT_EQ(Pick(""), "");
}

// The bin folder is never made here, so the search finds nothing. PickImage reports that by
// returning false, and the drain shows that no callback was queued either.
TEST_F(DesktopGalleryRun, WithoutAChooserNothingIsAsked) {
  eng::DesktopGallery gallery;
  bool answered = false;
  EXPECT_FALSE(gallery.PickImage("", "image/*", [&answered](const std::string&) { answered = true; }));
  eng::MainThreadQueue::Main().Drain();
  EXPECT_FALSE(answered);
}

TEST(ScriptedGallery, AnswersInOrderAndKeepsAnAnswerGivenEarly) {
  eng::MainThreadQueue::Main().Clear();
  eng::ScriptedGallery gallery;
  std::vector<std::string> answers;
  auto ask = [&] { gallery.PickImage("", "image/*", [&answers](const std::string& p) { answers.push_back(p); }); };
  // Given before any request, this answer is kept for the first ask; the second ask finds none
  // left and waits, hence one waiting. The empty answer then serves that one.
  gallery.Answer("/early.png");
  ask();
  ask();
  EXPECT_EQ(gallery.waiting(), 1);
  gallery.Answer("");
  EXPECT_TRUE(answers.empty()) << "answers arrive on the main thread's next drain";
  eng::MainThreadQueue::Main().Drain();
  EXPECT_EQ(answers, (std::vector<std::string>{"/early.png", ""}));
  EXPECT_EQ(gallery.requests(), 2);
}

}  // namespace
