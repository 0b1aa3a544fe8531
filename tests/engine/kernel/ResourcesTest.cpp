/*
 * Checks how resources are found, read, cached and refused, against a temporary content folder
 * built for each test. Setup points the application's content path at that folder and fills it
 * with small files; teardown puts the old path back and deletes the folder. Lookups take a path
 * below Resources without its extension, and failures are checked both by the empty answer and by
 * the logged message.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "TemplateFixture.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Resources.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    previousContent_ = Application::contentPath();
    // mkdtemp overwrites the trailing X characters with the name it picked, so it needs a writable
    // string, and the folder path is taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "quor-resources-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    content_ = pattern;
    Application::SetContentPath(content_);
    Write("Resources/UIPrefabs/Cell.json",
          R"({"name": "Cell", "components": [{"type": "Image", "sprite": "cell"}]})");
    Write("Resources/UIPrefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    Write("Resources/Texts/Hello.txt", "hello");
    // The length is given because the data holds a zero byte; built from a plain C string it would
    // end after the first byte.
    Write("Resources/Texts/Data.bytes", std::string("\x01\x00\x02", 3));
    Write("Resources/Effect/Hit.png", "png");
    Write("Resources/Audio/Tap.ogg", "ogg");
    // Sits beside Resources, not in it, so the climbing paths below aim at a file that exists and
    // must still be refused.
    Write("Secret.txt", "outside");
  }
  void TearDown() override {
    // Drops templates that nobody holds any more, so a later test writing the same path gets its
    // own file parsed.
    Resources::UnloadUnusedAssets();
    Application::SetContentPath(previousContent_);
    fs::remove_all(content_);
    TemplateTest::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    const fs::path file = content_ / relative;
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a load.
    std::ofstream(file, std::ios::binary) << text;
  }
  fs::path content_;
  fs::path previousContent_;
};

TEST_F(ResourcesTest, FindsResourcesByFolderAndNameWithEitherSeparator) {
  EXPECT_EQ(Resources::LoadText("Texts/Hello"), "hello");
  EXPECT_EQ(Resources::LoadText("Texts\\Hello"), "hello");
  EXPECT_EQ(Resources::LoadText("Texts/Data"), std::string("\x01\x00\x02", 3));
  EXPECT_EQ(Resources::FindFile("Effect\\Hit", {".png"}), content_ / "Resources/Effect/Hit.png");
  // The extensions are candidates: there is no .mp3 here, so the .ogg file is the answer.
  EXPECT_EQ(Resources::FindFile("Audio/Tap", {".mp3", ".ogg", ".wav"}), content_ / "Resources/Audio/Tap.ogg");
  EXPECT_TRUE(Resources::Exists("Audio/Tap"));
  EXPECT_TRUE(Resources::Exists("UIPrefabs\\Cell"));

  LogCapture capture;
  EXPECT_FALSE(Resources::Exists("Audio/Nope"));
  EXPECT_TRUE(capture.Lines().empty()) << "asking is not an error";
}

TEST_F(ResourcesTest, TemplatesAreParsedOnceUntilUnusedAssetsAreUnloaded) {
  auto first = Resources::LoadTemplate("UIPrefabs/Cell");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "UIPrefabs/Cell");
  // Compares pointers, not contents: both spellings of the path must reach the same cached object.
  EXPECT_EQ(Resources::LoadTemplate("UIPrefabs\\Cell"), first);
  EXPECT_EQ(TemplateRef{"UIPrefabs/Cell"}.Load(), first);

  // Changes the file behind the cached template, so the name of the root shows whether a later
  // load parsed again.
  Write("Resources/UIPrefabs/Cell.json", R"({"name": "Cell2"})");
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::LoadTemplate("UIPrefabs/Cell"), first) << "still held, so still cached";
  // Gives up the last reference held by the test; only then may the unload drop the entry and the
  // next load read Cell2.
  first.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::LoadTemplate("UIPrefabs/Cell")->root().name, "Cell2");
}

TEST_F(ResourcesTest, MissingRefusedAndInvalidResourcesAnswerEmptyAndSayWhich) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    bool (*load)();
    const char* message;
  };
  const Case cases[] = {
      {"missing text", [] { return Resources::LoadText("Texts/Nope").empty(); },
       "Resources: 'Texts/Nope' not found (.txt, .json, .bytes)"},
      {"missing template", [] { return Resources::LoadTemplate("UIPrefabs\\Nope") == nullptr; },
       "Resources: 'UIPrefabs/Nope' not found (.json)"},
      {"missing file", [] { return Resources::FindFile("Effect/Nope", {".png"}).empty(); },
       "Resources: 'Effect/Nope' not found (.png)"},
      {"wrong extension", [] { return Resources::FindFile("Effect/Hit", {".json"}).empty(); },
       "Resources: 'Effect/Hit' not found (.json)"},
      {"climbing out", [] { return Resources::LoadText("../Secret").empty(); },
       "Resources: path '../Secret' refused: '..' is not allowed"},
      {"climbing out with backslashes", [] { return Resources::LoadText("Texts\\..\\..\\Secret").empty(); },
       "refused: '..' is not allowed"},
      {"absolute", [] { return Resources::LoadText("/etc/hostname").empty(); },
       "Resources: path '/etc/hostname' refused: absolute paths are not allowed"},
      {"absolute with a backslash", [] { return !Resources::Exists("\\etc\\hostname"); },
       "refused: absolute paths are not allowed"},
      {"empty", [] { return Resources::LoadTemplate("") == nullptr; }, "refused: it names no resource"},
      {"invalid template", [] { return Resources::LoadTemplate("UIPrefabs/Broken") == nullptr; },
       "template 'UIPrefabs/Broken', node 'Broken': unknown component type 'Nope'"},
      {"no template named", [] { return TemplateRef{}.Load() == nullptr; }, "TemplateRef: no template named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each row, so a message from an earlier row cannot satisfy this one.
    LogCapture capture;
    EXPECT_TRUE(c.load());
    EXPECT_TRUE(capture.Contains(LogChannel::Error, c.message))
        << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
  }
}

// Any '..' is refused, even in a/../b, which would stay inside the folder. The output string is
// compared only for accepted paths.
TEST_F(ResourcesTest, PathsAreNormalisedToForwardSlashes) {
  struct Case {
    const char* path;
    const char* normalized;  // null: refused
  };
  const Case cases[] = {
      {"UIPrefabs\\UIRoot", "UIPrefabs/UIRoot"},
      {"UIPrefabs//UIRoot", "UIPrefabs/UIRoot"},
      {"./Effect/Hit", "Effect/Hit"},
      {"Effect/", "Effect"},
      {"a/../b", nullptr},
      {"..", nullptr},
      {"/a", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::string normalized, error;
    EXPECT_EQ(Resources::NormalizePath(c.path, normalized, error), c.normalized != nullptr) << c.path;
    if (c.normalized) {
      EXPECT_EQ(normalized, c.normalized) << c.path;
    }
  }
}

}  // namespace
}  // namespace eng::test
