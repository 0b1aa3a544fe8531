/*
 * Gives each UI test its own world and clears away process-wide state afterwards. SetUp registers
 * the UI components, installs a new preference store, empties the window list and prefab
 * instances, then points the application at a temporary folder holding copies of the shipped
 * content. WriteTemplate adds files to that folder and MakeRoot loads from the content by name, so
 * both need SetUp to have run. TearDown releases the folder last, after the objects and singletons
 * are gone.
 */
#include "tests/ui/UiFrameworkFixture.h"

#include <fstream>
#include <memory>

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Template.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIItem.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"
#include "ui/window/WindowManager.h"

namespace quor::test {
namespace fs = std::filesystem;

void UiFrameworkTest::SetUp() {
  GameHarness::SetUp();
  RegisterUiFrameworkComponents();
  eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  RecordDataMgr::DestroyInstanceForTest();
  WindowManager::AllWindows().clear();
  UIItem::DestroyAllPrefabInstance();

  content_.emplace("quor-ui-content");
  ASSERT_FALSE(content_->path().empty());
  const fs::path shipped = SourceDir() / "content" / "Resources";
  for (const char* folder : {"UIPrefabs", "Effect"}) {
    const fs::path to = content_->path() / "Resources" / folder;
    fs::create_directories(to);
    // fs::copy throws when its source is missing, hence the check; the target folder above is
    // created either way.
    if (fs::exists(shipped / folder)) fs::copy(shipped / folder, to, fs::copy_options::recursive);
  }
  const fs::path translator = SourceDir() / "content" / "Translator";
  if (fs::exists(translator))
    fs::copy(translator, content_->path() / "Translator", fs::copy_options::recursive);
  eng::Application::SetContentPath(content_->path());
}

void UiFrameworkTest::TearDown() {
  WindowManager::AllWindows().clear();
  UIItem::DestroyAllPrefabInstance();
  GameHarness::TearDown();
  RecordDataMgr::DestroyInstanceForTest();
  LanguageManager::ResetForTest();
  // This flag is static, so it would stay set for the next test.
  ConfigState::isConfigFinish = false;
  eng::Prefs::Use(nullptr);
  content_.reset();
}

void UiFrameworkTest::WriteTemplate(std::string_view folder, std::string_view name,
                                    std::string_view json) const {
  const fs::path dir = content_->path() / "Resources" / fs::path(folder);
  fs::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a test loads it.
  std::ofstream(dir / (std::string(name) + ".json")) << json;
}

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
void UiFrameworkTest::WriteWindowTemplate(std::string_view name) const {
  WriteTemplate(
      "UIPrefabs", name,
      R"({"name": ")" + std::string(name) +
          R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Image"}]})");
}

UIRoot* UiFrameworkTest::MakeRoot() {
  // The result is null both when nothing was instantiated and when the object has no UIRoot, so
  // callers assert on it.
  eng::GameObject* object = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "UIRoot"));
  return object ? object->GetComponent<UIRoot>() : nullptr;
}

}  // namespace quor::test
