#pragma once
// A picture by name and size. The pixels are optional: a stand-in or a picture the backend keeps
// on its side has a size only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"

namespace eng {

class Texture {
 public:
  Texture() = default;
  Texture(std::string name, int width, int height);
  // A PNG file decoded into pixels, named after the file without its extension; null (with an
  // error) when it cannot be read.
  static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
  // PNG bytes in memory (a download, a file already read); null (with an error) when they are not
  // a picture.
  static std::shared_ptr<Texture> DecodePng(std::string_view bytes, std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // RGBA, 8 bits a channel, rows from the bottom (y up, as sprite rects are given).
  bool hasPixels() const { return !pixels_.empty(); }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Logs and keeps the old pixels when the buffer is not width * height * 4 bytes.
  bool SetPixels(std::vector<uint8_t> rgba);
  // Clear outside the picture or without pixels.
  Color GetPixel(int x, int y) const;

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace eng
