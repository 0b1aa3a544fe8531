#pragma once
// What a localised label needs of the label it drives: a UI text or a 3D text mesh.
#include <string>

class ITextControl {
 public:
  virtual ~ITextControl() = default;

  // Whether the shown text runs past the label's box sideways.
  virtual bool IsTextOutOfBounds() const = 0;
  virtual std::string DisplayedText() const = 0;
  // Font points for a UI text, the character size for a mesh.
  virtual float CharacterSize() const = 0;
  virtual void SetCharacterSize(float size) = 0;
  virtual void DisplayText(const std::string& text) = 0;
};
