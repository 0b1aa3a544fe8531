/*
 * Keeps the coin, star and crown labels in step with the saved records and counts taps on a debug
 * button. OnOpen finds the controls by name; OnShow then subscribes to the record signals and
 * calls Refresh to fill in the current values. OnOpen must come first, because each label listener
 * keeps the reference it was given when it was added. Close and the destructor both end the
 * subscriptions.
 */
#include "ui/window/UIResourceBar.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

template <class T>
T* ControlComponent(const UIItem& item, std::string_view name) {
  eng::GameObject* o = item.Control(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// A listener that writes the new value into the label while the label exists.
std::function<void(int)> WriteInto(eng::Ref<eng::Text> label) {
  return [label](int value) {
    if (eng::Text* text = label.Get()) text->SetText(eng::Culture::ToString(value));
  };
}

}  // namespace

UIResourceBar::~UIResourceBar() {
  // The click listener captures this, so a bar dropped without Close must still remove it.
  Unsubscribe();
}

bool UIResourceBar::OnOpen() {
  debugBtn = ControlComponent<eng::Button>(*this, "DebugBtn");
  starText = ControlComponent<eng::Text>(*this, "StarText");
  coinText = ControlComponent<eng::Text>(*this, "CoinText");
  coinTextImage = ControlComponent<eng::RectTransform>(*this, "Image");
  crownRoot = Control("Res3");
  crownText = ControlComponent<eng::Text>(*this, "CrownText");
  return UIItem::OnOpen();
}

bool UIResourceBar::OnShow() {
  // Showing the bar again must not add a second set of listeners: each tap and each change would
  // then count once per showing.
  if (clickListener == 0)
    if (eng::Button* button = debugBtn.Get())
      clickListener = button->onClick.AddListener([this] { OnDebugClick(); });
  RecordDataMgr& records = *RecordDataMgr::Instance();
  if (coinListener == 0) coinListener = records.OnCoinUpdate.AddListener(WriteInto(coinText));
  if (starListener == 0) starListener = records.OnStarUpdate.AddListener(WriteInto(starText));
  if (crownListener == 0) crownListener = records.OnCrownUpdate.AddListener(WriteInto(crownText));
  Refresh();
  return UIItem::OnShow();
}

void UIResourceBar::Refresh() {
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  if (eng::Text* t = coinText.Get())
    t->SetText(eng::Culture::ToString(records.GetRecordDataInt(RecordKey::Coin, 0, 0)));
  if (eng::Text* t = starText.Get())
    t->SetText(eng::Culture::ToString(records.GetRecordDataInt(RecordKey::Star, 0, 0)));
  if (eng::Text* t = crownText.Get()) t->SetText(eng::Culture::ToString(records.Game_Crown()));
  const std::string& channel = records.GameChannel();
  // An empty channel leaves the crowns as they are; any other value shows them only when it equals
  // kCrownChannel.
  if (!channel.empty())
    if (eng::GameObject* crowns = crownRoot.Get()) crowns->SetActive(channel == kCrownChannel);
}

void UIResourceBar::OnDebugClick() {
  ++clickCount;
  // With the default of 5, taps 1 to 5 return here and the sixth resets the count and opens the
  // panel. Hiding the bar does not reset the count.
  if (clickCount <= debugTapCount) return;
  clickCount = 0;
  if (openDebugPanel) openDebugPanel();
}

void UIResourceBar::Close() {
  UIItem::Close();
  Unsubscribe();
}

void UIResourceBar::Unsubscribe() {
  // Clears every listener on the button, including any that other code added.
  if (eng::Button* button = debugBtn.Get()) button->onClick.RemoveAllListeners();
  clickListener = 0;
  // A repeated call stops here, so the destructor after a Close does not reach for the records
  // manager.
  if (coinListener == 0 && starListener == 0 && crownListener == 0) return;
  RecordDataMgr& records = *RecordDataMgr::Instance();
  records.OnCoinUpdate.RemoveListener(coinListener);
  records.OnStarUpdate.RemoveListener(starListener);
  records.OnCrownUpdate.RemoveListener(crownListener);
  coinListener = starListener = crownListener = 0;
}
