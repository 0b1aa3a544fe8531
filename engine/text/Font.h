#pragma once
// One face of a font file, opened through SDL_ttf. Sizes are whole points at 72 dpi, so a size is
// also its height in pixels; each size used is opened once and kept while the font lives.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Font {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 2048;

  // Null, with an error line, when the file or the face cannot be opened.
  static std::shared_ptr<Font> Open(const std::filesystem::path& file, int face = 0);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The file name ("NotoSans-Regular.ttf"), as fonts are looked up.
  const std::string& Name() const { return name_; }
  const std::string& FamilyName() const { return family_; }
  const std::filesystem::path& File() const { return file_; }
  int Face() const { return face_; }
  // Faces in the file: more than one for a collection.
  int FaceCount() const;

  bool HasCharacter(char32_t codePoint) const;

  // Metrics in pixels at a size; 0 (with an error line) for a size out of range.
  int Ascent(int size) const;
  // Negative: below the baseline.
  int Descent(int size) const;
  // Baseline to baseline.
  int LineHeight(int size) const;
  // Horizontal advance of one code point; a missing one advances as the font's missing-glyph box.
  int Advance(char32_t codePoint, int size) const;
  // Width of a UTF-8 string drawn in this font alone, kerning included.
  int TextWidth(std::string_view utf8, int size) const;

  // The SDL_ttf handle for drawing at a size; owned by the font. Null for a size out of range.
  TTF_Font* Handle(int size) const;

 private:
  Font(std::filesystem::path file, int face, std::string family, int firstSize, TTF_Font* first);
  TTF_Font* AnySize() const { return sizes_.begin()->second; }

  std::filesystem::path file_;
  int face_;
  std::string name_;
  std::string family_;
  // Never empty: the size opened to check the face stays for coverage queries.
  mutable std::map<int, TTF_Font*> sizes_;
};

}  // namespace eng
