/*
 * Offers one exported file for import. SongImport stores the path in DIYMgr and opens the window,
 * which asks DIYMgr for the name to display. The play button starts the import from that stored
 * path and closes, while the close button just closes.
 */
#include "screens/IOSDIYConfirmWnd.h"

#include "engine/kernel/GameObject.h"
#include "services/DIYData.h"
#include "services/DIYMgr.h"
#include "ui/window/GlobalFunc.h"

namespace {
template <class C>
eng::Ref<C> FindIn(eng::GameObject* root, std::string_view path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  if (!found) GameLog::Error("IOSDIYConfirmWnd: no '" + std::string(path) + "' in the template");
  return eng::Ref<C>(found ? found->GetComponent<C>() : nullptr);
}
}  // namespace

bool IOSDIYConfirmWnd::OnOpen(std::any obj) {
  musicName = FindIn<eng::Text>(WndObject(), "Root/Head/MusicName");
  playBtn = FindIn<eng::Button>(WndObject(), "Root/PlayBtn");
  closeBtn = FindIn<eng::Button>(WndObject(), "Root/CloseBtn");
  return Window::OnOpen(std::move(obj));
}

void IOSDIYConfirmWnd::OnActive() {
  Window::OnActive();
  // The id check keeps a second activation from connecting the click twice; OnClose resets the ids
  // so the next opening connects again.
  if (playBtn && !playListener_) playListener_ = playBtn->onClick.AddListener([this] { OnPlayBtnClick(); });
  if (closeBtn && !closeListener_) closeListener_ = closeBtn->onClick.AddListener([this] { OnCloseBtnClick(); });
  if (musicName) musicName->SetText(DIYMgr::Instance()->GetIosImportSong());
}

bool IOSDIYConfirmWnd::OnClose() {
  if (playBtn && playListener_) playBtn->onClick.RemoveListener(playListener_);
  if (closeBtn && closeListener_) closeBtn->onClick.RemoveListener(closeListener_);
  playListener_ = closeListener_ = 0;
  return Window::OnClose();
}

void IOSDIYConfirmWnd::OnPlayBtnClick() {
  DIYMgr::Instance()->StartImport(DIYMgr::Instance()->iosImportPath);
  Close();
}

void IOSDIYConfirmWnd::OnCloseBtnClick() { Close(); }

void SongImport::onSongExportFinish(const std::string& filePath) {
  // An empty path opens nothing and leaves the previously stored path as it was.
  if (filePath.empty()) return;
  // The path is stored before the window opens, since its activation reads the song name from
  // DIYMgr. The scheme goes in front: a path "/a.mp3" is stored as kAudioScheme followed by
  // "/a.mp3".
  DIYMgr::Instance()->iosImportPath = std::string(DIYData::kAudioScheme) + filePath;
  GlobalFunc::OpenWnd<IOSDIYConfirmWnd>();
}
