/*
 * Shows the guide picture and waits for its button. OnOpen finds the button, takes the song id and
 * loads the picture; OnActive connects the click, records that the guide has been shown and
 * reports the page. A click plays a sound, reports itself and closes the window, and OnClose
 * disconnects the listener.
 */
#include "screens/GuideWnd.h"

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "reskit/ResourceManager.h"

bool GuideWnd::OnOpen(std::any obj) {
  eng::GameObject* found = WndObject() ? WndObject()->Find("GuideTex/PlayBtn") : nullptr;
  okBtn = eng::Ref<eng::Button>(found ? found->GetComponent<eng::Button>() : nullptr);
  if (!okBtn) GameLog::Error("GuideWnd: no 'GuideTex/PlayBtn' button in the template");
  if (const int* id = std::any_cast<int>(&obj)) songId_ = *id;
  eng::GameObject* picture = WndObject() ? WndObject()->Find("GuideTex/Picture") : nullptr;
  eng::Image* image = picture ? picture->GetComponent<eng::Image>() : nullptr;
  // The sprite is replaced when both the texture and the image exist; otherwise the template's
  // picture stays.
  if (auto texture = ResourceManager::Instance()->Load<eng::Texture>(ResType::tex, kPicture); texture && image)
    image->SetSprite(std::make_shared<eng::Sprite>(kPicture, texture));
  return Window::OnOpen(std::move(obj));
}

void GuideWnd::OnActive() {
  Window::OnActive();
  // A non-zero id means the click is already connected, so repeated activation does not add a
  // second listener.
  if (okBtn && okListener_ == 0) okListener_ = okBtn->onClick.AddListener([this] { OnOkBtnClick(); });
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::HasShowGuideWnd, 1, 0);
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("page_show", kPage, songId_, "");
}

void GuideWnd::OnOkBtnClick() {
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kOkSound);
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("button_click", kPage, 0, kOkButton);
  Close();
}

bool GuideWnd::OnClose() {
  if (okBtn && okListener_ != 0) okBtn->onClick.RemoveListener(okListener_);
  okListener_ = 0;
  return Window::OnClose();
}
