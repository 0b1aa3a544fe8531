#pragma once
// Files the system hands to the game (dropped on the desktop window): one handler, called on the
// main thread with the file's absolute path.
#include <functional>
#include <string>

namespace eng {

class FileDrop {
 public:
  using Handler = std::function<void(const std::string& path)>;
  // Null removes it; without a handler a dropped file is logged and ignored.
  static void SetHandler(Handler handler);
  static void Deliver(const std::string& path);
};

}  // namespace eng
