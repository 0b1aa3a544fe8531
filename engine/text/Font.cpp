/*
 * Opens one face of a font file through SDL_ttf and answers questions about its coverage and
 * metrics. Open proves the face loads at a probe size, and that handle becomes the first entry of
 * sizes_, which serves the queries that need no particular size. The metric methods go through
 * Handle, which opens a size on first use and keeps it. They are const yet may add to the map, so
 * calls on one Font must not overlap across threads.
 */
#include "engine/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

// The size the face is first opened at when no size has been asked for yet.
constexpr int kProbeSize = 16;

std::string CodePointName(char32_t c) {
  // The longest name, "U+" with eight hex digits and the terminator, takes 11 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

bool SizeInRange(int size) {
  return size >= Font::kMinSize && size <= Font::kMaxSize;
}

std::string Describe(const std::filesystem::path& file, int face) {
  return file.string() + (face ? " face " + std::to_string(face) : std::string());
}

}  // namespace

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int face) {
  // SDL_ttf counts its users: each font holds one reference, so no window or global setup is needed.
  if (TTF_Init() != 0) {
    Log::Error(std::string("[Font] cannot start SDL_ttf: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* first = TTF_OpenFontIndex(file.c_str(), kProbeSize, face);
  if (!first) {
    Log::Error("[Font] cannot open " + Describe(file, face) + ": " + TTF_GetError());
    // No Font exists yet whose destructor would give back the reference taken by TTF_Init.
    TTF_Quit();
    return nullptr;
  }
  const char* family = TTF_FontFaceFamilyName(first);
  // The new Font takes over both the handle and the TTF_Init reference. The constructor is
  // private, which rules out make_shared.
  return std::shared_ptr<Font>(new Font(file, face, family ? family : "", kProbeSize, first));
}

// name_ is built from the member file_, since the parameter has been moved from by then; this
// relies on file_ being declared first.
Font::Font(std::filesystem::path file, int face, std::string family, int firstSize, TTF_Font* first)
    : file_(std::move(file)), face_(face), name_(file_.filename().string()), family_(std::move(family)) {
  sizes_.emplace(firstSize, first);
}

Font::~Font() {
  // The handles must be closed before TTF_Quit, which shuts the library down when this was its
  // last user.
  for (auto& [size, handle] : sizes_) TTF_CloseFont(handle);
  TTF_Quit();
}

TTF_Font* Font::Handle(int size) const {
  if (!SizeInRange(size)) {
    Log::Error("[Font] size " + std::to_string(size) + " out of range for " + name_);
    return nullptr;
  }
  if (auto it = sizes_.find(size); it != sizes_.end()) return it->second;
  TTF_Font* handle = TTF_OpenFontIndex(file_.c_str(), size, face_);
  // A failure is not remembered, so the next request for this size tries to open it again.
  if (!handle) {
    Log::Error("[Font] cannot open " + Describe(file_, face_) + " at size " + std::to_string(size) + ": " +
               TTF_GetError());
    return nullptr;
  }
  // HarfBuzz places Devanagari vowel signs right only when told the script.
  if (file_.filename().string().find("Devanagari") != std::string::npos) TTF_SetFontScriptName(handle, "Deva");
  sizes_.emplace(size, handle);
  return handle;
}

int Font::FaceCount() const {
  return static_cast<int>(TTF_FontFaces(AnySize()));
}

bool Font::HasCharacter(char32_t codePoint) const {
  return TTF_GlyphIsProvided32(AnySize(), codePoint) != 0;
}

int Font::Ascent(int size) const {
  TTF_Font* handle = Handle(size);
  return handle ? TTF_FontAscent(handle) : 0;
}

int Font::Descent(int size) const {
  TTF_Font* handle = Handle(size);
  return handle ? TTF_FontDescent(handle) : 0;
}

int Font::LineHeight(int size) const {
  TTF_Font* handle = Handle(size);
  return handle ? TTF_FontLineSkip(handle) : 0;
}

int Font::Advance(char32_t codePoint, int size) const {
  TTF_Font* handle = Handle(size);
  int advance = 0;
  // Without a handle the test stops early and the 0 set above is returned; Handle has already
  // logged why.
  if (handle && TTF_GlyphMetrics32(handle, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
    Log::Error("[Font] no metrics for " + CodePointName(codePoint) + " in " + name_ + ": " + TTF_GetError());
    return 0;
  }
  return advance;
}

int Font::TextWidth(std::string_view utf8, int size) const {
  // Empty text is 0 wide at any size, with no range check and no size opened for it.
  if (utf8.empty()) return 0;
  TTF_Font* handle = Handle(size);
  if (!handle) return 0;
  const std::string text(utf8);  // SDL_ttf wants a terminated string
  int width = 0;
  if (TTF_SizeUTF8(handle, text.c_str(), &width, nullptr) != 0) {
    Log::Error("[Font] cannot measure text in " + name_ + ": " + TTF_GetError());
    return 0;
  }
  return width;
}

}  // namespace eng
