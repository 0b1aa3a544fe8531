/*
 * Keeps a label translated, wrapped and small enough for its box. Refresh fetches the translation,
 * lets LanguageManager pick the font and put the text in visual order, and stores that result;
 * Repaint then wraps it, shrinks it, applies the group's size cap and restacks right-to-left
 * lines. Labels with the same tag share the smallest size that one of them needs, worked out over
 * a static list of registered labels. Until Init has succeeded, Refresh only notes that it is
 * pending, and OnEnable carries out what was noted.
 */
#include "ui/localisation/LocalizationText.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/tables/ConfigState.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/localisation/TextControl.h"
#include "ui/localisation/TextMeshControl.h"

namespace {

// The desktop build plays the Android part: only other platforms take the iOS key.
bool UsesIosKey() {
  const std::string platform = eng::Application::platform();
  return platform != "Android" && platform != "Linux";
}

// The last piece is kept even when empty unless dropEmpty is set: "a\n" split at the line break
// gives "a" and "". With dropEmpty a run of separators counts as one.
std::vector<std::string> SplitAt(std::string_view text, char separator, bool dropEmpty) {
  std::vector<std::string> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!dropEmpty || !piece.empty()) pieces.emplace_back(piece);
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// One string per code point, so a character of several bytes is not cut apart by wrapping.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (char32_t c : eng::Utf8ToUtf32(text)) {
    std::string one;
    eng::AppendUtf8(one, c);
    characters.push_back(std::move(one));
  }
  return characters;
}

// Counts code points, not bytes, which is the measure StackRightToLeftLines needs to match pieces
// to lines.
size_t Length(std::string_view text) {
  return eng::Utf8ToUtf32(text).size();
}

// Joins b under a with a line break; either may be empty.
std::string Stacked(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  return a + "\n" + b;
}

}  // namespace

// Holds the labels whose Init succeeded. An entry can turn null, so readers test each one before
// using it.
std::vector<eng::Ref<LocalizationText>>& LocalizationText::AllLocalizeTexts() {
  static std::vector<eng::Ref<LocalizationText>> texts;
  return texts;
}

// Shared by all labels: a group refit repaints its members, and a repaint asks for a group refit
// again.
bool& LocalizationText::RefreshingGroupSize() {
  static bool refreshing = false;
  return refreshing;
}

// ---- lifecycle ----

void LocalizationText::Start() {
  // The key has to be settled before Init, which translates it at once.
  if (UsesIosKey() && !ios_key.empty()) key = ios_key;
  Init();
}

void LocalizationText::OnEnable() {
  if (refreshFlag_) Refresh();
}

void LocalizationText::OnDestroy() {
  if (languageListener_) LanguageManager::LanguageChanged.RemoveListener(languageListener_);
  languageListener_ = 0;
  auto& all = AllLocalizeTexts();
  // Sweeps out entries that have turned null along with this label.
  std::erase_if(all, [this](const eng::Ref<LocalizationText>& t) { return !t || t.Get() == this; });
}

bool LocalizationText::FindControl() {
  uiText_ = GetComponent<eng::Text>();
  textMesh_ = GetComponent<eng::TextMesh>();
  if (eng::TextMesh* mesh = textMesh_.Get()) {
    if (resizeMode == ResizeMode::ManualySetBounds) {
      // A box centred on the label's origin: width 4 and height 2 give a corner at -2, -1.
      bounds_ = {-width / 2, -height / 2, width, height};
    } else {
      const eng::Renderer* box = boundingRendererForTextMesh.Get();
      if (!box && gameObject()->parent()) box = gameObject()->parent()->GetComponent<eng::Renderer>();
      if (box) {
        bounds_ = TextMeshControl::RenderedRect(*box, *gameObject());
      } else if (resize) {
        // With no box to measure against there is nothing to shrink to, so resizing is turned off
        // for this label.
        GameLog::Warn(std::string(kNoRendererWarning) + gameObject()->name());
        resize = false;
      }
    }
    textControl_ = std::make_unique<TextMeshControl>(mesh, bounds());
  }
  // When both components are present this control replaces the mesh one, in line with Refresh and
  // ShrinkToFit, which also try the Text first.
  if (eng::Text* text = uiText_.Get()) {
    textControl_ = std::make_unique<TextControl>(text);
    if (resize) {
      text->SetHorizontalOverflow(wrapMode == WrapMode::WrapAllowed ? eng::HorizontalWrapMode::Wrap
                                                                    : eng::HorizontalWrapMode::Overflow);
      text->SetVerticalOverflow(eng::VerticalWrapMode::Truncate);
    }
  }
  return textControl_ != nullptr;
}

void LocalizationText::Init() {
  if (initiated_) return;
  // A label without a text component is left out altogether: registering it would let every
  // group refit reach for a control it does not have.
  if (!FindControl()) {
    GameLog::Error("1" + gameObject()->name());
    return;
  }
  AllLocalizeTexts().emplace_back(this);
  // Has to be set before the Refresh below, which otherwise would only mark itself pending. The
  // sizes come first too, because Refresh begins by restoring fontDependentCharSize_.
  initiated_ = true;
  fontDependentCharSize_ = baseSize_ = fontIndependentCharSize_ = Size();
  refreshGroupSizeFlag_ = true;
  Refresh();
  eng::Ref<LocalizationText> self(this);
  // The listener holds a reference and tests it, so a notice that finds the label gone does
  // nothing.
  languageListener_ = LanguageManager::LanguageChanged.AddListener([self](const std::string&) {
    if (self) self->OnLanguageChanged();
  });
}

// ---- refreshing ----

void LocalizationText::Refresh() {
  if (!gameObject()->activeInHierarchy() || !enabled() || !initiated_ || !ConfigState::isConfigFinish) {
    refreshFlag_ = true;
    return;
  }
  refreshFlag_ = false;
  // Undoes the shrinking of the last Repaint, so that reductions do not add up from one refresh to
  // the next.
  SetSize(fontDependentCharSize_);
  translatedText_ = GetTranslatedString();
  // An empty translation leaves the previous text on the label.
  if (translatedText_.empty()) {
    GameLog::Warn(std::string(kMissingKeyWarning) + key);
    return;
  }
  if (eng::Text* text = uiText_.Get()) {
    text->SetText(translatedText_);
    LanguageManager::ValidateText(*text, 1);
    // Read back from the label because validation reorders the text and puts a direction mark in
    // front; wrapping has to work on what is really drawn.
    formatedText_ = text->text();
  } else if (eng::TextMesh* mesh = textMesh_.Get()) {
    mesh->SetText(translatedText_);
    LanguageManager::ValidateText(*mesh, 1);
    formatedText_ = mesh->text();
  }
  // Taken after the font check, so the size it leaves becomes the one from which Repaint starts.
  fontDependentCharSize_ = Size();
  Repaint();
}

void LocalizationText::Refresh(std::string_view insert) {
  Refresh(std::vector<std::string>{std::string(insert)});
}

void LocalizationText::Refresh(std::vector<std::string> insert) {
  // The values are kept, so a later language change puts them into the new translation as well.
  textToInsert = std::move(insert);
  Refresh();
}

void LocalizationText::SetKey(std::string newKey) {
  SetKey(std::move(newKey), std::vector<std::string>{}, std::vector<std::string>{});
}

void LocalizationText::SetKey(std::string newKey, std::string_view insert) {
  SetKey(std::move(newKey), std::vector<std::string>{std::string(insert)}, std::vector<std::string>{});
}

void LocalizationText::SetKey(std::string newKey, std::vector<std::string> insert) {
  SetKey(std::move(newKey), std::move(insert), std::vector<std::string>{});
}

void LocalizationText::SetKey(std::string newKey, std::string_view insert, std::string_view replace) {
  SetKey(std::move(newKey), std::vector<std::string>{std::string(insert)},
         std::vector<std::string>{std::string(replace)});
}

void LocalizationText::SetKey(std::string newKey, std::vector<std::string> insert,
                              std::vector<std::string> replace) {
  // All three are overwritten together, so the shorter overloads also clear the values and
  // replacements of an earlier call.
  key = std::move(newKey);
  textToInsert = std::move(insert);
  textToReplace = std::move(replace);
  Refresh();
}

void LocalizationText::OnLanguageChanged() {
  // The old cap came from the previous language. The group refit is held back while labels switch
  // one after another, because some would still report sizes for the old text; the language switch
  // refits the groups itself. A label that is hidden now refits its group when OnEnable runs the
  // pending Refresh.
  maxSize_ = 0;
  refreshGroupSizeFlag_ = false;
  Refresh();
  refreshGroupSizeFlag_ = true;
}

void LocalizationText::RefreshWithoutGroupResizing() {
  OnLanguageChanged();
}

std::string LocalizationText::GetTranslatedString() const {
  // With "#" to replace and "5" to insert, "Level #" becomes "Level 5"; with nothing to replace it
  // becomes "Level # 5". Replacements without inserted values are ignored.
  if (!textToInsert.empty())
    return LanguageManager::GetString(key, textToReplace, textToInsert, textFormatting);
  return LanguageManager::GetString(key, textFormatting);
}

eng::Rect LocalizationText::bounds() const {
  // The margin is a fraction taken off each side: a width of 10 with margin 0.1 moves x by 1 and
  // leaves 8.
  return {bounds_.x + margin * bounds_.width, bounds_.y + margin * bounds_.height,
          bounds_.width * (1 - 2 * margin), bounds_.height * (1 - 2 * margin)};
}

// ---- painting ----

void LocalizationText::Repaint() {
  if (!textControl_) return;
  // Starts again from the unshrunk size, so a label can grow back once its text or its cap allows
  // it.
  SetSize(fontDependentCharSize_);
  FillText(formatedText_);
  if (resize) Resize();
  // Recorded before the cap is applied, so the group compares what each label needs by itself.
  // Recording the capped size would keep a group from ever growing again.
  untrimmedCharSize_ = Size();
  if (maxSize_ > 0 && Size() > maxSize_) {
    SetSize(maxSize_);
    FillText(formatedText_);
  }
  // Comes after the last FillText, which would otherwise overwrite the restacked lines.
  if (LanguageManager::rightToLeft()) FormatArabicText();
  if (refreshGroupSizeFlag_) RefreshSizeForGroup(tag);
}

// Wraps greedily by showing each candidate line on the control and asking whether it fits; the
// full result is shown only at the end. If "one two" fits and "one two three" does not, the result
// is "one two", a line break, then "three".
void LocalizationText::FillText(const std::string& text) {
  if (wrapMode == WrapMode::WrapNotAllowed) {
    textControl_->DisplayText(text);
    return;
  }
  const bool asian = LanguageManager::isAsianLanguageSelected();
  // Text in the listed Asian languages may break between any two characters, so those are joined
  // again without spaces.
  const std::vector<std::string> tokens = asian ? Characters(text) : SplitAt(text, ' ', true);
  std::string result;
  std::string line;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string candidate = line;
    if (!asian && !line.empty()) candidate += ' ';
    candidate += tokens[i];
    textControl_->DisplayText(candidate);
    // A token too wide by itself stays alone on its line, because breaking before it would only
    // add an empty line.
    if (textControl_->IsTextOutOfBounds() && !line.empty()) {
      result += line + "\n";
      candidate = tokens[i];
    }
    if (i + 1 == tokens.size()) result += candidate;
    line = std::move(candidate);
  }
  textControl_->DisplayText(result);
}

void LocalizationText::Resize() {
  // With wrapping the height decides first: a narrower size may wrap into fewer lines.
  if (wrapMode == WrapMode::WrapAllowed) {
    ShrinkToFit(eng::RectAxis::Vertical);
    ShrinkToFit(eng::RectAxis::Horizontal);
  } else {
    ShrinkToFit(eng::RectAxis::Horizontal);
    ShrinkToFit(eng::RectAxis::Vertical);
  }
}

void LocalizationText::ShrinkToFit(eng::RectAxis axis) {
  const bool across = axis == eng::RectAxis::Horizontal;
  float shown = 0, room = 0;
  if (eng::Text* text = uiText_.Get()) {
    const eng::Rect box = text->rectTransform()->rect();
    shown = across ? text->preferredWidth() : text->preferredHeight();
    room = across ? box.width : box.height;
  } else if (eng::TextMesh* mesh = textMesh_.Get()) {
    const eng::Rect drawn = TextMeshControl::RenderedRect(*mesh, *gameObject());
    shown = across ? drawn.width : drawn.height;
    room = across ? bounds().width : bounds().height;
  }
  // Text that fits is left alone, so this never enlarges. The test for a positive extent also
  // guards the division below.
  if (shown <= room || shown <= 0) return;
  // Scales in proportion: size 40 with text 300 wide in a room of 240 gives 32. The text is filled
  // again because a smaller size may wrap elsewhere.
  SetSize(Size() * room / shown);
  FillText(formatedText_);
}

void LocalizationText::FormatArabicText() {
  textControl_->DisplayText(StackRightToLeftLines(textControl_->DisplayedText(), formatedText_));
}

// Gathers the pieces wrapped from one source line and puts each later piece above the earlier
// ones, while the source lines keep their own order. For the source "d c b a" shown as "d c" over
// "b a", the result is "b a" over "d c".
std::string LocalizationText::StackRightToLeftLines(std::string_view shown, std::string_view source) {
  // Wrapping ran over text already in visual order, so the first piece of a right-to-left line
  // holds the end of its sentence.
  const std::vector<std::string> pieces = SplitAt(shown, '\n', false);
  const std::vector<std::string> lines = SplitAt(source, '\n', false);
  std::string result;
  std::string group;
  size_t count = 0;
  size_t k = 0;
  for (const std::string& piece : pieces) {
    // Pieces the source lines do not account for (a wrap that dropped no space) are shown after
    // the rest rather than matched against lines that do not exist.
    if (k >= lines.size()) {
      result = Stacked(result, piece);
      continue;
    }
    std::string current = group.empty() ? piece : piece + "\n" + group;
    const size_t lineLength = Length(lines[k]);
    const size_t total = count + Length(piece);
    // In that example the first piece counts 3 plus 1 for the space, and the second brings it to
    // 7, the length of the source line, which closes the group.
    count = total < lineLength ? total + 1 : total;  // the space the wrap dropped
    if (count >= lineLength) {
      result = Stacked(result, current);
      count = 0;
      ++k;
      current.clear();
    }
    group = std::move(current);
  }
  // A group can stay open when wrapping merged a run of spaces and the count fell short; its
  // pieces are still shown.
  if (!group.empty()) result = Stacked(result, group);
  return result;
}

// ---- size groups ----

void LocalizationText::RefreshSizeForGroup(std::string_view groupTag) {
  bool& refreshing = RefreshingGroupSize();
  // An empty tag means the label belongs to no group.
  if (refreshing || groupTag.empty()) return;
  refreshing = true;
  std::vector<LocalizationText*> members;
  for (const auto& text : AllLocalizeTexts())
    if (text && text->initiated_ && text->tag == groupTag) members.push_back(text.Get());
  if (!members.empty()) {
    float smallest = members.front()->untrimmedCharSize_;
    for (const LocalizationText* member : members) smallest = std::min(smallest, member->untrimmedCharSize_);
    for (LocalizationText* member : members) {
      member->maxSize_ = smallest;
      // Members above the new cap are repainted down to it: needs of 30 and 20 put both at 20.
      if (member->Size() > smallest) member->Repaint();
      // Members held down by an older cap are repainted upwards: if the need of 20 rises to 28,
      // both labels go from 20 to 28.
      if (member->untrimmedCharSize_ != member->Size() && member->Size() < smallest) member->Repaint();
    }
  }
  refreshing = false;
}

// Each tag is refitted once, however many labels carry it. The empty tag is collected too, but
// RefreshSizeForGroup returns on it at once.
void LocalizationText::RefreshSizeForAllGroups() {
  std::vector<std::string> tags;
  for (const auto& text : AllLocalizeTexts())
    if (text && std::find(tags.begin(), tags.end(), text->tag) == tags.end()) tags.push_back(text->tag);
  for (const std::string& groupTag : tags) RefreshSizeForGroup(groupTag);
}
