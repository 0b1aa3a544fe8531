#include "ui/localisation/UILanguageItem.h"

#include <string_view>

#include "core/DataManager.h"
#include "engine/text/Bidi.h"
#include "ui/localisation/FontManager.h"

namespace {

// The names as this list has always written them (its Chinese and Thai differ from the live list).
constexpr std::string_view kJapanese = "\u65E5\u672C\u8A9E";
constexpr std::string_view kSimplifiedChinese = "\u7B80\u4F53\u4E2D\u6587";
constexpr std::string_view kTraditionalChinese = "\u7E41\u4F53\u4E2D\u6587";
constexpr std::string_view kArabic = "\u0627\u0644\u0639\u0631\u0628\u064A\u0629";
constexpr std::string_view kThai = "\u0E1B\u0E23\u0E30\u0E40\u0E17\u0E28\u0E44\u0E17\u0E22";

}  // namespace

UILanguageItem::~UILanguageItem() {
  if (mToggle) mToggle->onValueChanged.RemoveListener(toggleListener_);
}

bool UILanguageItem::Initialize() {
  UIScrollViewItem::Initialize();
  if (eng::GameObject* name = Control("NameText")) mLanguageName = name->GetComponent<eng::Text>();
  if (eng::GameObject* toggle = Control("Toggle")) mToggle = toggle->GetComponent<eng::Toggle>();
  if (mToggle && !toggleListener_) {
    // The item is owned by its list, not by the scene: the handler must not outlive it.
    toggleListener_ = mToggle->onValueChanged.AddListener([this](bool on) { OnClickItem(on); });
  }
  return true;
}

void UILanguageItem::OnClickItem(bool) {
  if (onClickAction) onClickAction(Data());
}

bool UILanguageItem::OnUpdate() {
  const std::string* data = std::any_cast<std::string>(&Data());
  if (!data) return false;
  const size_t split = data->find('_');
  const std::string code = data->substr(0, split);
  std::string name = split == std::string::npos ? std::string() : data->substr(split + 1);
  eng::Text* label = mLanguageName.Get();
  if (label) {
    if (name == kJapanese || name == kSimplifiedChinese || name == kTraditionalChinese) {
      label->SetFontSize(kAsianFontSize);
    } else if (name == kArabic) {
      label->SetFontSize(kArabicFontSize);
    } else {
      label->SetFontSize(kDefaultFontSize);
    }
    if (name == kThai) label->SetFont(FontManager::GetFont(eng::SystemLanguage::Thai, 0));
    // The label draws in the order given: joined and put right to left here.
    if (name == kArabic)
      name =
          eng::LogicalToVisual(eng::ArabicShaping(std::string_view(name)), eng::BaseDirection::RightToLeft);
    label->SetText(name);
  }
  if (mToggle) mToggle->SetIsOnWithoutNotify(DataManager::Language() == code);
  return true;
}
