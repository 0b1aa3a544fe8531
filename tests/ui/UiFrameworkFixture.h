#pragma once
// A fresh engine with the UI framework registered, fresh saved records, an empty window registry
// and a content folder of its own: the shipped UI templates and translation table, plus whatever a
// test writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kernel/Log.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/TempFolder.h"

class UIRoot;

namespace quor::test {

class UiFrameworkTest : public GameHarness {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes content/Resources/<folder>/<name>.json.
  void WriteTemplate(std::string_view folder, std::string_view name, std::string_view json) const;
  // A full-screen window template with one image.
  void WriteWindowTemplate(std::string_view name) const;
  // The shipped "UIRoot", instantiated as start-up does.
  UIRoot* MakeRoot();
  const std::filesystem::path& contentPath() const { return content_->path(); }

 private:
  std::optional<TempFolder> content_;
};

}  // namespace quor::test
