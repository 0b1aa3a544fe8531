#pragma once
// The in-game log console of the debug panel: the newest game log lines over a dim panel above
// every window, refreshed each frame; a tap on it closes it.
#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Text.h"

class LogConsole : public eng::Component {
  ENG_COMPONENT(LogConsole)
 public:
  static constexpr const char* kObjectName = "LogConsole";
  static constexpr int kShownLines = 40;
  static constexpr int kFontSize = 26;

  // Opens the console, or raises the one that is open.
  static LogConsole* Open();
  const eng::Text* text() const { return text_.Get(); }

 protected:
  void Update() override;

 private:
  eng::Ref<eng::Text> text_;
};
