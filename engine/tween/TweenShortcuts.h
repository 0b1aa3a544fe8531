#pragma once
// Ready-made tweens of the properties that UI code animates. Each takes the component (or the
// shared material) as its target, so it stops when that goes away and Tweens::Kill(component)
// finds it. They are written against the property names, not the UI classes, so this module does
// not depend on the UI module (which itself uses tweens): anything with anchoredPosition() and
// SetAnchoredPosition() can move anchored, anything with alpha() and SetAlpha() can fade, and so on.
// A null target logs and answers the empty tween.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/Color.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Vector.h"
#include "engine/tween/Tweens.h"

namespace eng::Tweens {

template <class T>
concept AnchoredBox = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
  { t.anchoredPosition() } -> std::convertible_to<Vector2>;
  t.SetAnchoredPosition(v);
};
template <class T>
concept LocalPlaced = std::derived_from<T, Object> && requires(T& t, Vector3 v) {
  { t.localPosition() } -> std::convertible_to<Vector3>;
  t.SetLocalPosition(v);
};
template <class T>
concept WorldPlaced = std::derived_from<T, Object> && requires(T& t, Vector3 v) {
  { t.position() } -> std::convertible_to<Vector3>;
  t.SetPosition(v);
};
template <class T>
concept Scalable = std::derived_from<T, Object> && requires(T& t, Vector3 v) {
  { t.localScale() } -> std::convertible_to<Vector3>;
  t.SetLocalScale(v);
};
template <class T>
concept RotatableZ = std::derived_from<T, Object> && requires(T& t, float degrees) {
  { t.localEulerZ() } -> std::convertible_to<float>;
  t.SetLocalEulerZ(degrees);
};
template <class T>
concept Colored = std::derived_from<T, Object> && requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept Fadable = std::derived_from<T, Object> && requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept Fillable = std::derived_from<T, Object> && requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};
// A material: colours by property name.
template <class T>
concept NamedColors = requires(T& t, std::string_view property, Color c) {
  { t.GetColor(property) } -> std::convertible_to<Color>;
  t.SetColor(property, c);
};

// A tween of one property of a live engine object, read and written through two accessors.
template <class V, class T, class Get, class Set>
Tween PropertyTween(std::string_view shortcut, T* target, Get get, Set set, V end, float duration) {
  if (!target) return detail::MissingTweenTarget(shortcut);
  return To(
      target, std::function<V()>([target, get] { return static_cast<V>(get(*target)); }),
      [target, set](V v) { set(*target, v); }, end, duration);
}

// Anchored position of a rect box, both axes or one.
template <AnchoredBox T>
Tween AnchorPos(T* box, Vector2 to, float duration) {
  return PropertyTween<Vector2>(
      "AnchorPos", box, [](T& b) { return b.anchoredPosition(); },
      [](T& b, Vector2 v) { b.SetAnchoredPosition(v); }, to, duration);
}

template <AnchoredBox T>
Tween AnchorPosX(T* box, float x, float duration) {
  return PropertyTween<float>(
      "AnchorPosX", box, [](T& b) { return Vector2(b.anchoredPosition()).x; },
      [](T& b, float v) { b.SetAnchoredPosition(Vector2(v, Vector2(b.anchoredPosition()).y)); }, x, duration);
}

template <AnchoredBox T>
Tween AnchorPosY(T* box, float y, float duration) {
  return PropertyTween<float>(
      "AnchorPosY", box, [](T& b) { return Vector2(b.anchoredPosition()).y; },
      [](T& b, float v) { b.SetAnchoredPosition(Vector2(Vector2(b.anchoredPosition()).x, v)); }, y, duration);
}

// Position in the parent's space.
template <LocalPlaced T>
Tween LocalMove(T* node, Vector3 to, float duration) {
  return PropertyTween<Vector3>(
      "LocalMove", node, [](T& n) { return n.localPosition(); },
      [](T& n, Vector3 v) { n.SetLocalPosition(v); }, to, duration);
}

// World position.
template <WorldPlaced T>
Tween Move(T* node, Vector3 to, float duration) {
  return PropertyTween<Vector3>(
      "Move", node, [](T& n) { return n.position(); }, [](T& n, Vector3 v) { n.SetPosition(v); }, to,
      duration);
}

// Local scale, per axis or the same on all three.
template <Scalable T>
Tween Scale(T* node, Vector3 to, float duration) {
  return PropertyTween<Vector3>(
      "Scale", node, [](T& n) { return n.localScale(); }, [](T& n, Vector3 v) { n.SetLocalScale(v); }, to,
      duration);
}

template <Scalable T>
Tween Scale(T* node, float to, float duration) {
  return Scale(node, Vector3(to, to, to), duration);
}

// Local rotation about z, in degrees, taking the numeric way (360 turns once, not zero times).
template <RotatableZ T>
Tween RotateZ(T* node, float degrees, float duration) {
  return PropertyTween<float>(
      "RotateZ", node, [](T& n) { return n.localEulerZ(); }, [](T& n, float v) { n.SetLocalEulerZ(v); },
      degrees, duration);
}

// The whole colour, alpha included.
template <Colored T>
Tween ColorTo(T* graphic, Color to, float duration) {
  return PropertyTween<Color>(
      "ColorTo", graphic, [](T& g) { return g.color(); }, [](T& g, Color c) { g.SetColor(c); }, to, duration);
}

// Alpha only, of an image, a text or a canvas group.
template <Fadable T>
Tween Fade(T* faded, float alpha, float duration) {
  return PropertyTween<float>(
      "Fade", faded, [](T& f) { return f.alpha(); }, [](T& f, float a) { f.SetAlpha(a); }, alpha, duration);
}

template <Fillable T>
Tween Fill(T* image, float amount, float duration) {
  return PropertyTween<float>(
      "Fill", image, [](T& i) { return i.fillAmount(); }, [](T& i, float f) { i.SetFillAmount(f); }, amount,
      duration);
}

// Alpha of a material's colour property; red, green and blue are read again at every step, so
// other writers of the colour keep their say.
template <NamedColors M>
Tween FadeMaterial(const std::shared_ptr<M>& material, std::string property, float alpha, float duration) {
  if (!material) return detail::MissingTweenTarget("FadeMaterial");
  M* raw = material.get();  // only called while the shared material is alive
  return To(
      material, std::function<float()>([raw, property] { return Color(raw->GetColor(property)).a; }),
      [raw, property](float a) {
        Color c = raw->GetColor(property);
        c.a = a;
        raw->SetColor(property, c);
      },
      alpha, duration);
}

}  // namespace eng::Tweens
