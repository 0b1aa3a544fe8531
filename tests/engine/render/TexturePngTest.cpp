/*
 * Checks PNG decoding from a file and from memory, using pictures written by WritePng. Input that
 * cannot be decoded must give null and an error that holds the file or caller's name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PngFixture.h"
#include "engine/kernel/Log.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

namespace eng::test {
namespace {

TEST(TexturePngTest, DecodesPixelsWithRowsFromTheBottom) {
  quor::test::TempFolder folder("quor-png");
  const auto file = folder.path() / "img_toufang.png";
  // Top row: red, green, blue; bottom row: white, half-transparent black, clear.
  ASSERT_TRUE(WritePng(file, 3, 2, {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,  //
                                    255, 255, 255, 255, 0, 0,   0, 128, 0, 0, 0,   0}));
  auto texture = Texture::LoadPng(file);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name(), "img_toufang");
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  // WritePng takes the top row first, but GetPixel counts y from the bottom. The white pixel that
  // begins the second row written is therefore (0, 0), and the red one written first is (0, 1).
  EXPECT_EQ(texture->GetPixel(0, 0), Color::White());
  EXPECT_EQ(texture->GetPixel(1, 0), Color(0, 0, 0, 128 / 255.0f)) << "alpha is kept";
  EXPECT_EQ(texture->GetPixel(2, 0), Color::Clear());
  EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(texture->GetPixel(2, 1), Color(0, 0, 1, 1));
}

TEST(TexturePngTest, MissingOrBrokenFilesAnswerNullWithAnError) {
  quor::test::TempFolder folder("quor-png");
  std::ofstream(folder.path() / "broken.png") << "not a picture";
  for (const char* name : {"missing.png", "broken.png"}) {
    LogCapture log;
    EXPECT_EQ(Texture::LoadPng(folder.path() / name), nullptr) << name;
    EXPECT_TRUE(log.Contains(LogChannel::Error, name)) << name;
  }
}

TEST(TexturePngTest, DecodesBytesInMemoryLikeTheFile) {
  quor::test::TempFolder folder("quor-png");
  const auto file = folder.path() / "cover.png";
  ASSERT_TRUE(WritePng(file, 2, 1, {10, 20, 30, 255, 40, 50, 60, 70}));
  // Binary mode keeps the bytes exact; text mode would alter line endings on some platforms and
  // spoil the picture.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto texture = Texture::DecodePng(bytes.str(), "cover_01");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name(), "cover_01") << "named by the caller, not by a file";
  EXPECT_EQ(texture->pixels(), Texture::LoadPng(file)->pixels());

  // Three kinds of unusable data: no bytes, a PNG signature that breaks off, and the first 40
  // bytes of the good file above.
  for (const std::string& broken : {std::string(), std::string("\x89PNG\r\n"), bytes.str().substr(0, 40)}) {
    LogCapture log;
    EXPECT_EQ(Texture::DecodePng(broken, "half"), nullptr) << broken.size() << " bytes";
    EXPECT_TRUE(log.Contains(LogChannel::Error, "half"));
  }
}

}  // namespace
}  // namespace eng::test
