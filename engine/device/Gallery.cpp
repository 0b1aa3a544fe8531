/*
 * Lets the player pick a picture by running an external file dialog and reading the path it
 * prints. PickImage finds the program and builds its arguments on the calling thread, then a
 * detached thread blocks until the dialog ends. The answer travels back through the main thread's
 * queue, so callers never see it on the worker thread. The scripted gallery posts through the same
 * queue, which gives tests the same timing.
 */
#include "engine/device/Gallery.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <thread>

#include "engine/kernel/Log.h"
#include "engine/sdk/MainThreadQueue.h"

extern char** environ;

namespace eng {
namespace {

std::unique_ptr<Gallery>& Slot() {
  static std::unique_ptr<Gallery> gallery;
  return gallery;
}

// A chooser prints the chosen path and a newline; a cancel prints nothing and exits non-zero.
std::string ReadAnswer(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Runs the chooser to its end on the calling thread; "" when it failed or was cancelled.
std::string RunChooser(std::vector<std::string> arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    Log::Error(std::string("Gallery: no pipe for the chooser: ") + std::strerror(errno));
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end; the duplicate must be made before
  // the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  // These pointers refer into the strings of arguments, which must stay unchanged until the spawn.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // No PATH search happens here, so argv[0] must be a full path; the error comes back as the
  // result, not in errno.
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or ReadAnswer would never see the end of the output.
  close(pipeFds[1]);
  if (failed != 0) {
    close(pipeFds[0]);
    Log::Error("Gallery: could not start " + arguments[0] + ": " + std::strerror(failed));
    return {};
  }
  // Read before waiting: a child blocked on a full pipe would never exit.
  std::string path = ReadAnswer(pipeFds[0]);
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Output counts only after a normal exit with code 0; a dialog killed by a signal is treated as
  // a cancel.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return path;
}

}  // namespace

Gallery& Gallery::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopGallery>();
  return *Slot();
}

void Gallery::Use(std::unique_ptr<Gallery> gallery) {
  Slot() = gallery ? std::move(gallery) : std::make_unique<DesktopGallery>();
}

std::optional<std::filesystem::path> DesktopGallery::FindChooser(const std::string& searchPath) {
  // The program order outranks the folder order: with kdialog in /a and zenity in /b, "/a:/b"
  // gives /b/zenity.
  for (const char* name : kChoosers) {
    std::istringstream folders(searchPath);
    for (std::string folder; std::getline(folders, folder, ':');) {
      if (folder.empty()) continue;  // an empty entry would mean the working folder: never searched
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      // Folders can pass the execute check too, hence the test for a regular file.
      if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

std::vector<std::string> DesktopGallery::ChooserArguments(const std::filesystem::path& chooser,
                                                          const std::string& title) {
  const std::string program = chooser.string();
  // The file name decides the option style; anything but kdialog gets zenity's options.
  if (chooser.filename() == "kdialog") {
    std::vector<std::string> args{program, "--getopenfilename", ".", "image/png image/jpeg image/bmp"};
    if (!title.empty()) args.insert(args.end(), {"--title", title});
    return args;
  }
  std::vector<std::string> args{program, "--file-selection", "--file-filter=*.png *.jpg *.jpeg *.bmp"};
  if (!title.empty()) args.push_back("--title=" + title);
  return args;
}

bool DesktopGallery::PickImage(const std::string& title, const std::string& /*mimeType*/, Answer answer) {
  const char* path = std::getenv("PATH");
  const auto chooser = FindChooser(path ? path : "");
  if (!chooser) {
    Log::Warning("Gallery: neither zenity nor kdialog is installed; no picture can be chosen");
    return false;
  }
  // The dialog runs as long as the player likes: its own thread waits, the game keeps drawing.
  std::thread([arguments = ChooserArguments(*chooser, title), answer = std::move(answer)]() mutable {
    std::string picked = RunChooser(std::move(arguments));
    // Posted after a cancel or failure as well, with an empty path, so the caller is told either
    // way.
    MainThreadQueue::Main().Post([answer = std::move(answer), picked = std::move(picked)] { answer(picked); });
  }).detach();
  return true;
}

bool ScriptedGallery::PickImage(const std::string& /*title*/, const std::string& /*mimeType*/,
                                Gallery::Answer answer) {
  ++requests_;
  // At most one of ready_ and waiting_ holds anything, since each is filled only when the other is
  // empty. Both are first in, first out: answers "a" and "b" given early go to the first and
  // second request.
  if (!ready_.empty()) {
    std::string path = std::move(ready_.front());
    ready_.pop_front();
    MainThreadQueue::Main().Post([answer = std::move(answer), path = std::move(path)] { answer(path); });
    return true;
  }
  waiting_.push_back(std::move(answer));
  return true;
}

void ScriptedGallery::Answer(const std::string& path) {
  if (waiting_.empty()) {
    ready_.push_back(path);
    return;
  }
  Gallery::Answer answer = std::move(waiting_.front());
  waiting_.pop_front();
  MainThreadQueue::Main().Post([answer = std::move(answer), path] { answer(path); });
}

}  // namespace eng
