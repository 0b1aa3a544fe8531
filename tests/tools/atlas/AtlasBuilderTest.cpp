// The atlas tool end to end on a small art folder: what it writes is what the engine reads.
#include "tools/atlas/AtlasBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

namespace quor::atlas {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since a file stream does not make them. The stream is a
// temporary that closes at the end of the statement, so the text is written out before a following
// Build or Check reads the file.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Reads in binary so that the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A square in the palette's accent (red without one) and a half-transparent blue bar.
constexpr const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
  <rect width="10" height="10" class="accent" fill="#FF0000"/></svg>)";
constexpr const char* kBar = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="8" viewBox="0 0 40 8">
  <rect width="40" height="8" fill="#0000FF" fill-opacity="0.5"/></svg>)";

// Gives each test its own art folder, output folder and parsed manifest. gtest constructs a new
// fixture object for every test, so files spoiled by one test are not seen by another.
class AtlasBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(art() / "square.svg", kSquare);
    Write(art() / "bar.svg", kBar);
    // The same 10 x 10 square is asked for at 20 x 20 in its own red, at 30 x 30 with the green
    // palette, and at 6 x 4 as a loose texture, so one drawing covers both scaling and
    // recolouring.
    const ManifestResult read = ParseManifest(R"({
      "palettes": {"green": {"accent": "#00FF00"}},
      "atlases": [{"name": "Demo", "sprites": [
        {"name": "red", "source": "square.svg", "size": [20, 20]},
        {"name": "green", "source": "square.svg", "palette": "green", "size": [30, 30], "pivot": [0.5, 0]},
        {"name": "bar", "source": "bar.svg", "size": [40, 8], "border": [4, 0, 4, 0]}]}],
      "textures": [{"name": "ground", "folder": "Game_BG", "source": "square.svg", "palette": "green", "size": [6, 4]}]})");
    // A fatal failure in SetUp makes gtest skip the test body, and the next line needs a manifest
    // to dereference.
    ASSERT_TRUE(read.manifest) << read.error;
    manifest_ = *read.manifest;
  }
  fs::path art() const { return folder_.path() / "art"; }
  fs::path resources() const { return folder_.path() / "Resources"; }

  quor::test::TempFolder folder_{"quor-atlas"};
  AtlasManifest manifest_;
};

TEST_F(AtlasBuilderTest, BuiltAtlasesLoadInTheEngineWithTheirPixelsRectsPivotsAndBorders) {
  const BuildOutcome built = Build(manifest_, art(), resources());
  ASSERT_TRUE(built.ok) << (built.lines.empty() ? "" : built.lines.front());
  // The picture is loaded first because the atlas is created on top of it; the pixel checks below
  // read from this same texture.
  auto texture = eng::Texture::LoadPng(resources() / "Atlas" / "Demo.png");
  ASSERT_TRUE(texture);
  auto atlas = eng::SpriteAtlas::FromJson("Demo", Read(resources() / "Atlas" / "Demo.json"), texture);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->spriteCount(), 3) << "every sprite passes the engine's own checks";

  // The expected colours are not multiplied by alpha: the bar keeps blue at 1 while its alpha is
  // 0.5. An eight-bit channel can only hold 127 or 128 of 255 for that half, so the comparison
  // allows 0.02.
  const struct {
    const char* name;
    float width, height;
    eng::Color centre;
  } cases[] = {{"red", 20, 20, {1, 0, 0, 1}}, {"green", 30, 30, {0, 1, 0, 1}}, {"bar", 40, 8, {0, 0, 1, 0.5f}}};
  for (const auto& c : cases) {
    auto sprite = atlas->GetSprite(c.name);
    ASSERT_TRUE(sprite) << c.name;
    EXPECT_EQ(sprite->size().x, c.width) << c.name;
    EXPECT_EQ(sprite->size().y, c.height) << c.name;
    const eng::Rect& r = sprite->rect();
    // Samples the middle, away from smoothed edges: for the 20 x 20 square that is 10 pixels in
    // from the corner of its rectangle.
    const eng::Color centre = texture->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    EXPECT_NEAR(centre.r, c.centre.r, 0.02f) << c.name;
    EXPECT_NEAR(centre.g, c.centre.g, 0.02f) << c.name;
    EXPECT_NEAR(centre.b, c.centre.b, 0.02f) << c.name;
    EXPECT_NEAR(centre.a, c.centre.a, 0.02f) << c.name;
    // The padding around each sprite stays clear.
    EXPECT_EQ(texture->GetPixel(static_cast<int>(r.x) - 1, static_cast<int>(r.y + r.height / 2)).a, 0) << c.name;
  }
  // The loop above has already asserted that both sprites exist, so the results are dereferenced
  // directly.
  EXPECT_EQ(atlas->GetSprite("green")->pivot().y, 0);
  EXPECT_EQ(atlas->GetSprite("bar")->border(), (eng::SpriteBorder{4, 0, 4, 0}));

  auto ground = eng::Texture::LoadPng(resources() / "Game_BG" / "ground.png");
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->width(), 6);
  EXPECT_EQ(ground->height(), 4);
  EXPECT_NEAR(ground->GetPixel(3, 2).g, 1, 0.02f) << "textures take their palette too";
}

// Starts each case from matching sources and outputs, spoils one thing, and expects Check to fail
// with a line that names it. Without the first check on fresh files, a Check that always failed
// would pass the cases too.
TEST_F(AtlasBuilderTest, CheckPassesOnFreshFilesAndNamesEveryStaleMissingOrLeftoverOne) {
  ASSERT_TRUE(Build(manifest_, art(), resources()).ok);
  const BuildOutcome fresh = Check(manifest_, art(), resources());
  EXPECT_TRUE(fresh.ok) << (fresh.lines.empty() ? "" : fresh.lines.front());

  const struct {
    const char* what;
    // Runs after the build and works on the fixture itself, so it can change a source, an output
    // or manifest_.
    std::function<void()> spoil;
    const char* line;  // a part of the line that names the fault
  } cases[] = {
      {"an edited source", [&] { Write(art() / "bar.svg", std::string(kBar).replace(std::string(kBar).find("#0000FF"), 7, "#FFFF00")); },
       "Demo.png: stale: pixels differ"},
      {"a changed size", [&] { manifest_.atlases[0].sprites[0].width = 22; }, "Demo.json: stale or missing"},
      {"a deleted texture", [&] { fs::remove(resources() / "Game_BG" / "ground.png"); }, "ground.png: missing"},
      {"an atlas without a source", [&] { Write(resources() / "Atlas" / "Old.json", "{}"); }, "Old.json: not made from any source"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Build(manifest_, art(), resources()).ok) << c.what;
    // Undoes what an earlier case may have left on disk. The second build then brings the outputs
    // back in line with the restored bar.svg, so that the case's own change is the only difference
    // left to find.
    fs::remove(resources() / "Atlas" / "Old.json");
    Write(art() / "bar.svg", kBar);
    const AtlasManifest before = manifest_;
    ASSERT_TRUE(Build(manifest_, art(), resources()).ok);
    c.spoil();
    const BuildOutcome checked = Check(manifest_, art(), resources());
    EXPECT_FALSE(checked.ok) << c.what;
    // One change can be reported in several lines, so the expected text may stand in whichever of
    // them.
    bool named = false;
    for (const std::string& line : checked.lines) named = named || line.find(c.line) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << (checked.lines.empty() ? "no line" : checked.lines.front());
    // The size case edits manifest_ in place; without this the red sprite would stay 22 wide for
    // the cases after it.
    manifest_ = before;
  }
}

TEST_F(AtlasBuilderTest, SourcesThatCannotBeDrawnOrPackedFailTheBuild) {
  const struct {
    const char* what;
    // Gets the loop's copy of the manifest, so a change ends with its case and manifest_ stays as
    // SetUp left it.
    std::function<void(AtlasManifest&)> change;
    const char* line;
  } cases[] = {
      {"a missing source", [](AtlasManifest& m) { m.atlases[0].sprites[0].source = "gone.svg"; }, "sprite 'red'"},
      {"a broken source", [&](AtlasManifest& m) {
         // The tag is never closed, so the file exists but cannot be parsed, unlike the missing
         // source above.
         Write(art() / "broken.svg", "<svg");
         m.atlases[0].sprites[1].source = "broken.svg";
       }, "sprite 'green'"},
      {"too much for one picture", [](AtlasManifest& m) {
         // Six squares of 1000 x 1000 need 6,000,000 pixels, while 2048 x 2048 offers 4,194,304.
         // Only two fit side by side and two above each other, so four is the limit even before
         // the other sprites are placed.
         for (int i = 0; i < 6; ++i) m.atlases[0].sprites.push_back({"big" + std::to_string(i), "square.svg", "", 1000, 1000});
       }, "does not fit into 2048 x 2048"},
  };
  for (const auto& c : cases) {
    AtlasManifest manifest = manifest_;
    c.change(manifest);
    const BuildOutcome built = Build(manifest, art(), resources());
    EXPECT_FALSE(built.ok) << c.what;
    bool named = false;
    for (const std::string& line : built.lines) named = named || line.find(c.line) != std::string::npos;
    EXPECT_TRUE(named) << c.what;
  }
}

}  // namespace
}  // namespace quor::atlas
