/*
 * Builds and runs the debug panel. OnOpen looks up the controls in the template and makes a
 * DebugItem per entry of kDebugAttributes; OnActive connects the buttons and OnClose disconnects
 * them. The items report back through RefreshText, which shows a message and lets it fade.
 */
#include "screens/debug/DebugWnd.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/tables/ChannelDataManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "screens/StackedRows.h"

namespace {

// Finds a component by its path below root. A missing object or component is logged and gives an
// empty reference, which is why the rest of the window tests each control before using it.
template <class T>
eng::Ref<T> Control(eng::GameObject* root, const std::string& path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  T* component = found ? found->GetComponent<T>() : nullptr;
  if (!component) GameLog::Error("DebugWnd: no '" + path + "' in the template");
  return eng::Ref<T>(component);
}

}  // namespace

bool DebugWnd::OnOpen(std::any obj) {
  eng::GameObject* root = WndObject();
  closeBtn = Control<eng::Button>(root, "CloseBtn");
  okBtn = Control<eng::Button>(root, "OrderBtn");
  item = Control<DebugItem>(root, "Scroll View/Viewport/Content/Item");
  inputField = Control<eng::InputField>(root, "InputField");
  help = Control<eng::Text>(root, "HelpGroup/Help");
  canvasG = Control<eng::CanvasGroup>(root, "HelpGroup");
  showChannel = Control<eng::Text>(root, "ShowChannel");
  // Needs item, which was looked up just above; without it the panel opens with no action buttons.
  MakeItems();
  if (showChannel) showChannel->SetText(ChannelLine());
  debugPage = Control<DebugDoorPopPage>(root, "DebugPopWnd");
  return Window::OnOpen(std::move(obj));
}

// Copies the template item under the template's own parent, one copy per action. A copy without a
// DebugItem is skipped, so items_ can be shorter than kDebugAttributes and an index in one need
// not match the other.
void DebugWnd::MakeItems() {
  items_.clear();
  if (!item) return;
  eng::GameObject* parent = item->gameObject()->parent();
  StackedRows rows(item->gameObject());
  for (const DebugDoorAttribute& attribute : kDebugAttributes) {
    eng::GameObject* copy = rows.Add(parent);
    DebugItem* made = copy ? copy->GetComponent<DebugItem>() : nullptr;
    if (!made) continue;
    made->Init(std::string(attribute.attrName), attribute.type);
    items_.emplace_back(made);
  }
  rows.Finish(parent);
}

void DebugWnd::OnActive() {
  Window::OnActive();
  // The listeners hold the window weakly, so they neither keep it alive nor reach it once it is
  // gone.
  std::weak_ptr<IWindow> weak = weak_from_this();
  if (closeBtn) closeBtn->onClick.AddListener([weak] {
      if (auto self = weak.lock()) static_cast<DebugWnd*>(self.get())->OnCloseBtnClick();
    });
  if (okBtn) okBtn->onClick.AddListener([weak] {
      if (auto self = weak.lock()) static_cast<DebugWnd*>(self.get())->OnInputEnd();
    });
}

bool DebugWnd::OnClose() {
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  if (okBtn) okBtn->onClick.RemoveAllListeners();
  // Stops a fade that is still running, so that it does not go on after the window has closed.
  t.Kill();
  return Window::OnClose();
}

void DebugWnd::OnCloseBtnClick() { Close(); }

// Shows txt at full strength and fades it out in a straight line: with 3 seconds, the alpha is
// about 0.5 after 1.5 seconds. The channel line is rebuilt too, as the action just run may have
// changed the group.
void DebugWnd::RefreshText(const std::string& txt) {
  // The old fade must end before the alpha goes back to 1, or it would dim the new message as
  // well.
  if (t.IsActive()) t.Kill(true);
  if (showChannel) showChannel->SetText(ChannelLine());
  if (help) help->SetText(txt);
  eng::CanvasGroup* group = canvasG.Get();
  if (!group) return;
  group->SetAlpha(1);
  eng::Ref<eng::CanvasGroup> faded(group);
  t = eng::Tweens::Fade(group, 0, kHelpFadeSeconds).SetEase(eng::Ease::Linear).SetUpdate(true).OnComplete([faded] {
    if (faded) faded->SetAlpha(0);
  });
}

void DebugWnd::ShowDebugPopPage() {
  if (debugPage) debugPage->gameObject()->SetActive(true);
}

// Rows A with 30 and B with 70 add "A/30 B/70 " after the group. When the table gives no rows, the
// line goes straight on to the version.
std::string DebugWnd::ChannelLine() {
  std::string line = "当前渠道：" + RecordDataMgr::Instance()->GameChannel() + " 其他可选渠道：";
  if (const auto rows = ChannelDataManager::Instance()->GetAllItem())
    for (const ChannelData& row : *rows)
      line += row.Name + "/" + eng::Culture::ToString(row.Percent) + " ";
  return line + " Version：" + eng::Application::version();
}
