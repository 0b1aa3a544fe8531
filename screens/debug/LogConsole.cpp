/*
 * Creates a full-size log panel in code, without a template, and rewrites its text every frame
 * from the newest lines of GameLog. Open makes the panel, its close button and the text below it,
 * and attaches the LogConsole last. The object's name is what keeps it single: Open searches for
 * it before making another.
 */
#include "screens/debug/LogConsole.h"

#include <algorithm>
#include <string>

#include "Debuger/GameLog.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/window/ECanvasLayer.h"
#include "ui/window/UIRoot.h"

namespace {
// Space around the text. The text box is stretched over the panel and made 2 * 24 = 48 smaller in
// width and height, which leaves 24 on each side when centred.
constexpr float kMargin = 24;
constexpr eng::Color kPanel{0.05f, 0.06f, 0.16f, 0.88f};
constexpr eng::Color kLine{0.72f, 0.74f, 0.88f, 1};
}  // namespace

LogConsole* LogConsole::Open() {
  if (eng::GameObject* open = eng::Engine::Find(kObjectName)) {
    // The last sibling is drawn on top, so an open console comes back in front of whatever was
    // added to the layer since.
    open->SetAsLastSibling();
    return open->GetComponent<LogConsole>();
  }
  UIRoot* root = UIRoot::Instance();
  eng::GameObject* layer = root ? root->SafeLayer(ECanvasLayer::MessageBox) : nullptr;
  eng::GameObject* panel = eng::CreateUIObject(kObjectName, layer);
  auto* box = panel->GetComponent<eng::RectTransform>();
  box->SetAnchorMin({0, 0});
  box->SetAnchorMax({1, 1});
  box->SetSizeDelta({0, 0});
  panel->AddComponent<eng::Image>()->SetColor(kPanel);
  eng::Ref<eng::GameObject> self(panel);
  // The whole panel is the button, so a tap anywhere on it destroys the console together with its
  // text.
  panel->AddComponent<eng::Button>()->onClick.AddListener([self] {
    if (self) eng::Destroy(self.Get());
  });
  eng::GameObject* lines = eng::CreateUIObject("Lines", panel);
  auto* linesBox = lines->GetComponent<eng::RectTransform>();
  linesBox->SetAnchorMin({0, 0});
  linesBox->SetAnchorMax({1, 1});
  linesBox->SetSizeDelta({-2 * kMargin, -2 * kMargin});
  auto* text = lines->AddComponent<eng::Text>();
  text->SetFontSize(kFontSize);
  text->SetAlignment(eng::TextAnchor::LowerLeft);
  text->SetColor(kLine);
  // The text takes no taps itself, which leaves them to the panel behind it.
  text->SetRaycastTarget(false);
  auto* console = panel->AddComponent<LogConsole>();
  console->text_ = text;
  // Fills the text at once instead of on the next frame. It must follow the assignment of text_,
  // since Update returns early without it.
  console->Update();
  return console;
}

void LogConsole::Update() {
  eng::Text* text = text_.Get();
  if (!text) return;
  const std::vector<std::string> recent = GameLog::RecentLines();
  const size_t first = recent.size() > kShownLines ? recent.size() - kShownLines : 0;
  std::string shown;
  for (size_t i = first; i < recent.size(); ++i) {
    if (!shown.empty()) shown += '\n';
    shown += recent[i];
  }
  text->SetText(shown.empty() ? "(no log lines yet)" : shown);
}
