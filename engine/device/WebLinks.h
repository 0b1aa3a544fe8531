#pragma once
// Web links open in the desktop's own viewer: `xdg-open` started with an argument vector (no
// shell ever reads the address). Only absolute http and https addresses without spaces or control
// characters are handed on; anything else is refused with a log line. Headless runs and tests
// install the recording opener, which keeps the addresses and opens nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class WebLinks {
 public:
  virtual ~WebLinks() = default;
  // True when the address was accepted and handed on (or recorded).
  virtual bool OpenURL(const std::string& url) = 0;

  // An absolute http(s) address of printable characters with no spaces.
  static bool IsOpenableUrl(std::string_view url);

  static WebLinks& Current();
  // Null installs the desktop opener again.
  static void Use(std::unique_ptr<WebLinks> links);
};

class DesktopWebLinks final : public WebLinks {
 public:
  static constexpr const char* kOpener = "xdg-open";
  bool OpenURL(const std::string& url) override;
};

class RecordingWebLinks final : public WebLinks {
 public:
  bool OpenURL(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace eng
