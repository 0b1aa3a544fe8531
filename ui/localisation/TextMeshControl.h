#pragma once
// A 3D text mesh as a localised label drives it: a float character size without limit, fitted to
// a box in the text's own space.
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Rect.h"
#include "engine/kernel/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextMesh.h"
#include "ui/localisation/ITextControl.h"

class TextMeshControl final : public ITextControl {
 public:
  TextMeshControl(eng::TextMesh* mesh, const eng::Rect& box) : textMesh(mesh), bounds(box) {}

  // The rendered rectangle leaves the box on the left or on the right.
  bool IsTextOutOfBounds() const override;
  std::string DisplayedText() const override;
  float CharacterSize() const override;
  void SetCharacterSize(float size) override;
  void DisplayText(const std::string& text) override;

  // Where a renderer draws, seen in the space of the reference object: its corners taken through
  // the world, boxed together with that space's origin.
  static eng::Rect RenderedRect(const eng::Renderer& renderer, const eng::GameObject& reference);

  eng::Ref<eng::TextMesh> textMesh;
  eng::Rect bounds;
};
