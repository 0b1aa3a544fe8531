/*
 * Draws the tracking prompt over the game and turns the pressed button into a stored status.
 * Request builds the dialog and hands the callback to both buttons' listeners; a press reaches
 * Answer, which stores the status, takes the dialog down and posts the callback to the main-thread
 * queue. Status reads the same stored number back.
 */
#include "engine/sdk/DesktopTrackingAuthorization.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/sdk/AdPlaceholderArt.h"
#include "engine/store/Prefs.h"

namespace eng {
namespace {

using namespace placeholder;

// Above the placeholder cards: the prompt can come up while the game shows anything.
constexpr int kDialogOrder = 1100;

// The two buttons differ in x only by sign: at -185 and 185, boxes 330 wide span -350 to -20 and
// 20 to 350, leaving a gap of 40.
Button* DialogButton(GameObject* parent, const char* name, float x, const char* text, Color face, Color ink) {
  RectTransform* box = Centred(name, parent, x, -150, 330, 110);
  Panel(box, face)->SetRaycastTarget(true);
  Label(Stretched("Label", box->gameObject()), text, 38, ink);
  return box->gameObject()->AddComponent<Button>();
}

}  // namespace

// The dialog's listeners capture this, so the dialog must not outlive the object.
DesktopTrackingAuthorization::~DesktopTrackingAuthorization() {
  if (GameObject* root = root_.Get()) Destroy(root);
}

TrackingStatus DesktopTrackingAuthorization::Status() const {
  const int stored = Prefs::Current().GetInt(kStatusKey, static_cast<int>(TrackingStatus::NotDetermined));
  // A stored number outside the enum's range, such as -1, counts as not yet answered instead of
  // being cast.
  if (stored < 0 || stored > static_cast<int>(TrackingStatus::Authorized))
    return TrackingStatus::NotDetermined;
  return static_cast<TrackingStatus>(stored);
}

void DesktopTrackingAuthorization::Request(std::function<void(std::string)> answered) {
  if (root_) {
    const std::string status = std::to_string(static_cast<int>(Status()));
    // Posted rather than called here, so the callback does not run inside Request itself.
    life_.Post([answered, status] {
      if (answered) answered(status);
    });
    return;
  }
  GameObject* root = OverlayCanvas("TrackingPrompt", kDialogOrder);
  root_ = root;
  Fill(Stretched("Backdrop", root), Hex("#080A1EB0"))->SetRaycastTarget(true);
  RectTransform* dialogBox = Centred("Dialog", root, 0, 0, 820, 520);
  Panel(dialogBox, Hex("#1B1F4A"));
  GameObject* dialog = dialogBox->gameObject();
  Label(Centred("Title", dialog, 0, 170, 740, 70), "Allow tracking?", 50, Hex("#FFFFFF"));
  Text* body = Label(Centred("Body", dialog, 0, 40, 740, 160),
                     "Your activity may be used to measure ads and keep the game free.", 36, Hex("#B8BCE0"));
  body->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  deny_ = DialogButton(dialog, "Deny", -185, "Ask Not to Track", Hex("#FFFFFF1F"), Hex("#FFFFFF"));
  allow_ = DialogButton(dialog, "Allow", 185, "Allow", Hex("#37E1FF"), Hex("#1A1C3A"));
  deny_->onClick.AddListener([this, answered] { Answer(TrackingStatus::Denied, answered); });
  allow_->onClick.AddListener([this, answered] { Answer(TrackingStatus::Authorized, answered); });
}

void DesktopTrackingAuthorization::Answer(TrackingStatus status,
                                          const std::function<void(std::string)>& answered) {
  Prefs::Current().SetInt(kStatusKey, static_cast<int>(status));
  if (GameObject* root = root_.Get()) Destroy(root);
  root_ = nullptr;
  allow_ = nullptr;
  deny_ = nullptr;
  const std::string text = std::to_string(static_cast<int>(status));
  // answered refers to the copy inside a button's listener, so the queued work takes its own.
  life_.Post([answered, text] {
    if (answered) answered(text);
  });
}

}  // namespace eng
