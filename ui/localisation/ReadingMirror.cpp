/*
 * Flips a UI subtree between left-to-right and right-to-left layout by rewriting its boxes in
 * place. Waking, enabling and a language change all go through Follow, which compares mirrored_
 * with the current direction and flips once when they differ. The original layout is stored
 * nowhere: a second flip restores it, so mirrored_ must stay in step with the boxes.
 */
#include "ui/localisation/ReadingMirror.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LanguageManager.h"

namespace {

eng::TextAnchor Mirrored(eng::TextAnchor anchor) {
  using A = eng::TextAnchor;
  switch (anchor) {
    case A::UpperLeft: return A::UpperRight;
    case A::UpperRight: return A::UpperLeft;
    case A::MiddleLeft: return A::MiddleRight;
    case A::MiddleRight: return A::MiddleLeft;
    case A::LowerLeft: return A::LowerRight;
    case A::LowerRight: return A::LowerLeft;
    default: return anchor;
  }
}

void MirrorBox(eng::GameObject* object) {
  const ReadingMirror* own = object->GetComponent<ReadingMirror>();
  // A box turned around as a picture keeps its pivot: the turn about it finishes the mirror.
  const bool turned = own && own->turnPicture;
  if (eng::RectTransform* box = eng::RectOf(object)) {
    const eng::Vector2 min = box->anchorMin();
    const eng::Vector2 max = box->anchorMax();
    const eng::Vector2 pivot = box->pivot();
    const eng::Vector2 at = box->anchoredPosition();
    // The edges swap roles so that min stays below max: anchors 0.1 to 0.4 become 0.6 to 0.9. Both
    // old values were read above, before either is overwritten.
    box->SetAnchorMin({1 - max.x, min.y});
    box->SetAnchorMax({1 - min.x, max.y});
    if (!turned) box->SetPivot({1 - pivot.x, pivot.y});
    box->SetAnchoredPosition({-at.x, at.y});
    box->SetLocalEulerZ(-box->localEulerZ());
  }
  if (eng::Text* text = object->GetComponent<eng::Text>()) text->SetAlignment(Mirrored(text->alignment()));
}

}  // namespace

void ReadingMirror::MirrorBelow(eng::GameObject* root) {
  if (!root) return;
  for (size_t i = 0; i < root->childCount(); ++i) {
    eng::GameObject* child = root->GetChild(i);
    MirrorBox(child);
    // A child with its own mirror gets its box moved here, but its descendants are left to that
    // mirror's Follow; descending would flip them a second time.
    if (!child->GetComponent<ReadingMirror>()) MirrorBelow(child);
  }
}

void ReadingMirror::PlaceX(eng::GameObject* object, float leftToRightX) {
  eng::RectTransform* box = object ? eng::RectOf(object) : nullptr;
  if (!box) return;
  // The search starts at the parent because a mirror on the object itself does not lay out that
  // object's own box.
  const eng::GameObject* above = object->parent();
  const ReadingMirror* mirror = above ? above->GetComponentInParent<ReadingMirror>() : nullptr;
  const bool flipped = mirror && mirror->mirrored();
  box->SetAnchoredPosition({flipped ? -leftToRightX : leftToRightX, box->anchoredPosition().y});
}

void ReadingMirror::Follow() {
  if (mirrored_ == LanguageManager::rightToLeft()) return;
  if (!turnPicture) {
    MirrorBelow(gameObject());
  } else if (eng::RectTransform* box = eng::RectOf(gameObject())) {
    const eng::Vector3 scale = box->localScale();
    box->SetLocalScale({-scale.x, scale.y, scale.z});
  }
  mirrored_ = !mirrored_;
}

void ReadingMirror::Awake() { Follow(); }

void ReadingMirror::OnEnable() {
  Follow();
  eng::Ref<ReadingMirror> self(this);
  languageListener_ = LanguageManager::LanguageChanged.AddListener([self](const std::string&) {
    // The listener tests its reference first, so a call that comes after the component is gone
    // does nothing.
    if (self) self->Follow();
  });
}

void ReadingMirror::OnDisable() {
  if (languageListener_) LanguageManager::LanguageChanged.RemoveListener(languageListener_);
  languageListener_ = 0;
}
