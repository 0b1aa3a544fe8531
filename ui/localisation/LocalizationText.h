#pragma once
// Makes a template label show the translation of its key, again at every language change. It wraps
// the text itself (by words, or by characters for Chinese and Japanese), shrinks it to its box,
// holds every label of one tag group to the group's smallest size, and stacks the wrapped pieces of
// right-to-left lines back in reading order. It drives a UI text or, failing that, a 3D text mesh.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Rect.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "ui/localisation/ITextControl.h"
#include "ui/localisation/TextFormatting.h"

enum class ResizeMode { ManualySetBounds = 0, BoundingRenderer = 1 };
ENG_ENUM_MEMBERS(ResizeMode, {"ManualySetBounds", ResizeMode::ManualySetBounds},
                 {"BoundingRenderer", ResizeMode::BoundingRenderer})
enum class WrapMode { WrapNotAllowed = 0, WrapAllowed = 1 };
ENG_ENUM_MEMBERS(WrapMode, {"WrapNotAllowed", WrapMode::WrapNotAllowed},
                 {"WrapAllowed", WrapMode::WrapAllowed})

class LocalizationText : public eng::Component {
  ENG_COMPONENT(LocalizationText)
 public:
  static constexpr std::string_view kMissingKeyWarning = "[LocalizationText] Missing translation key: ";
  static constexpr std::string_view kNoRendererWarning = "Nie ma renderera okreslajacego boundsy, obiekt: ";

  // ---- settings, from the template ----
  std::string key;
  // Replaces key at start on platforms other than Android (the desktop counts as Android).
  std::string ios_key;
  std::vector<std::string> textToInsert;
  std::vector<std::string> textToReplace;
  TextFormatting textFormatting = TextFormatting::None;
  // Labels with the same non-empty tag show one common size.
  std::string tag;
  bool resize = true;
  ResizeMode resizeMode = ResizeMode::ManualySetBounds;
  eng::Ref<eng::Renderer> boundingRendererForTextMesh;
  // Fraction of the 3D text box kept free on each side.
  float margin = 0;
  float width = 0;
  float height = 0;
  WrapMode wrapMode = WrapMode::WrapNotAllowed;

  void Refresh();
  void Refresh(std::string_view insert);
  void Refresh(std::vector<std::string> insert);
  void SetKey(std::string newKey);
  void SetKey(std::string newKey, std::string_view insert);
  void SetKey(std::string newKey, std::vector<std::string> insert);
  void SetKey(std::string newKey, std::string_view insert, std::string_view replace);
  void SetKey(std::string newKey, std::vector<std::string> insert, std::vector<std::string> replace);
  // The next enabling refreshes.
  void SetRefreshFlag() { refreshFlag_ = true; }
  // What a language change does: forget the group limit and refresh, without refitting the group.
  void RefreshWithoutGroupResizing();

  static void RefreshSizeForGroup(std::string_view groupTag);
  // Every group, in the order its tag was first registered.
  static void RefreshSizeForAllGroups();

  std::string GetTranslatedString() const;
  // The right-to-left re-stacking of wrapped lines: `shown` is the wrapped text, `source` the text
  // before wrapping, both in visual order. The wrapped pieces of each source line go on top of each
  // other in reverse; pieces past the last source line follow in their order.
  static std::string StackRightToLeftLines(std::string_view shown, std::string_view source);
  static float GetTargetScale(float current, float max) { return current > max ? max / current : 1.0f; }
  // The 3D text box with the margin taken off each side.
  eng::Rect bounds() const;
  void SetBounds(const eng::Rect& box) { bounds_ = box; }

  const std::string& translatedText() const { return translatedText_; }
  const std::string& formatedText() const { return formatedText_; }
  float untrimmedCharSize() const { return untrimmedCharSize_; }
  float maxSize() const { return maxSize_; }
  float fontDependentCharSize() const { return fontDependentCharSize_; }
  bool initiated() const { return initiated_; }
  bool refreshFlag() const { return refreshFlag_; }
  ITextControl* textControl() const { return textControl_.get(); }

  static const std::vector<eng::Ref<LocalizationText>>& allLocalizeTexts() { return AllLocalizeTexts(); }

  static void DeclareFields(eng::Fields<LocalizationText>& f) {
    f.Add("key", &LocalizationText::key);
    f.Add("ios_key", &LocalizationText::ios_key);
    f.Add("textToInsert", &LocalizationText::textToInsert);
    f.Add("textToReplace", &LocalizationText::textToReplace);
    f.Add("textFormatting", &LocalizationText::textFormatting);
    f.Add("tag", &LocalizationText::tag);
    f.Add("resize", &LocalizationText::resize);
    f.Add("resizeMode", &LocalizationText::resizeMode);
    f.Add("boundingRendererForTextMesh", &LocalizationText::boundingRendererForTextMesh);
    f.Add("margin", &LocalizationText::margin);
    f.Add("width", &LocalizationText::width);
    f.Add("height", &LocalizationText::height);
    f.Add("wrapMode", &LocalizationText::wrapMode);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static std::vector<eng::Ref<LocalizationText>>& AllLocalizeTexts();
  static bool& RefreshingGroupSize();

  void Init();
  bool FindControl();
  void Repaint();
  void FillText(const std::string& text);
  void Resize();
  // One shrink step along the axis when the text overflows it, then a new fill.
  void ShrinkToFit(eng::RectAxis axis);
  void FormatArabicText();
  void OnLanguageChanged();
  float Size() const { return textControl_ ? textControl_->CharacterSize() : 0.0f; }
  void SetSize(float size) {
    if (textControl_) textControl_->SetCharacterSize(size);
  }

  eng::Ref<eng::Text> uiText_;
  eng::Ref<eng::TextMesh> textMesh_;
  std::unique_ptr<ITextControl> textControl_;
  std::string translatedText_;
  std::string formatedText_;
  eng::Rect bounds_;
  bool refreshFlag_ = false;
  bool initiated_ = false;
  bool refreshGroupSizeFlag_ = false;
  float fontDependentCharSize_ = 0;
  float untrimmedCharSize_ = 0;
  float maxSize_ = 0;
  float baseSize_ = 0;
  float fontIndependentCharSize_ = 0;
  eng::ListenerId languageListener_ = 0;
};
