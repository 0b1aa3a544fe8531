/*
 * Drives a 3D text mesh and tells whether its drawn text is too wide for the box. The test turns
 * the renderer's local bounds into a rectangle in a reference object's space and compares its left
 * and right edges with the box.
 */
#include "ui/localisation/TextMeshControl.h"

#include <algorithm>
#include <array>

#include "engine/ui/Affine2D.h"
#include "engine/ui/RectTransform.h"

namespace {

// Objects without a box of their own sit in their nearest boxed ancestor's space.
eng::Affine2D LocalToWorld(const eng::GameObject* object) {
  for (const eng::GameObject* o = object; o; o = o->parent())
    if (const auto* rect = o->GetComponent<eng::RectTransform>()) return rect->localToWorldMatrix();
  return {};
}

}  // namespace

eng::Rect TextMeshControl::RenderedRect(const eng::Renderer& renderer, const eng::GameObject& reference) {
  const eng::Rect local = renderer.localBounds();
  // Read from right to left: the renderer's space to the world, then the world into the
  // reference's space.
  const eng::Affine2D toReference = LocalToWorld(&reference).Inverse() * LocalToWorld(renderer.gameObject());
  const std::array<eng::Vector2, 4> corners = {eng::Vector2{local.xMin(), local.yMin()},
                                               {local.xMax(), local.yMin()},
                                               {local.xMin(), local.yMax()},
                                               {local.xMax(), local.yMax()}};
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the box starts as the origin
  // All four corners are needed, since after a rotation any of them can be the outermost.
  for (const eng::Vector2& corner : corners) {
    const eng::Vector2 p = toReference.Apply(corner);
    // Starting from zero keeps the origin inside: corners from x 2 to 5 give xMin 0 and width 5.
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

bool TextMeshControl::IsTextOutOfBounds() const {
  if (!textMesh) return false;
  const eng::Rect shown = RenderedRect(*textMesh, *textMesh->gameObject());
  // Height is not tested, and text that exactly touches an edge still fits.
  return shown.xMax() > bounds.xMax() || shown.xMin() < bounds.xMin();
}

std::string TextMeshControl::DisplayedText() const {
  return textMesh ? textMesh->text() : std::string();
}

float TextMeshControl::CharacterSize() const {
  return textMesh ? textMesh->characterSize() : 0.0f;
}

void TextMeshControl::SetCharacterSize(float size) {
  if (textMesh) textMesh->SetCharacterSize(size);
}

void TextMeshControl::DisplayText(const std::string& text) {
  if (textMesh) textMesh->SetText(text);
}
