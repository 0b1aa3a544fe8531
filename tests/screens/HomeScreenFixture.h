#pragma once
// The home window on the shipped UI root and templates, over a song table made from the shipped
// rows: `rows` songs, each a copy of shipped row i % 8 with its own id, order and name.
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/tables/OverrideTableTextSource.h"
#include "core/tables/ITableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Screen.h"
#include "reskit/BuiltinSprites.h"
#include "screens/MainWnd.h"
#include "screens/MainWndCell.h"
#include "screens/MainWndList.h"
#include "gameplay/AudioClipSource.h"
#include "tests/harness/RunWorld.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {

// The song table's lines split into tab-separated cells.
using TableRows = std::vector<std::vector<std::string>>;

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  return cells;
}

// Song clips that arrive when the test hands them over; until then their download is under way.
class HeldClips final : public AudioClipSource {
 public:
  static constexpr double kClipSeconds = 30;
  static constexpr float kHalfWay = 0.5f;
  void LoadSong(const std::string& file, SongLoaded onload) override { pending_.emplace_back(file, std::move(onload)); }
  std::shared_ptr<eng::AudioClip> LoadFx(const std::string& name) override { return RunWorld::MakeClip(name, 0.1); }
  std::optional<float> DownloadProgress(const std::string& file) const override {
    for (const auto& [f, _] : pending_)
      if (f == file) return kHalfWay;
    return std::nullopt;
  }
  // Every requested clip arrives.
  void Deliver() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [file, onload] : pending) onload(RunWorld::MakeClip(file, kClipSeconds));
  }

 private:
  std::vector<std::pair<std::string, SongLoaded>> pending_;
};

class HomeScreenTest : public ScreenTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  static constexpr int kFirstId = 30001;

  // The shipped table's column names and rows.
  static TableRows ShippedRows(std::vector<std::string>& header) {
    std::ifstream in(eng::Application::contentPath() / "Tables/SoundData.txt");
    TableRows rows;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (n < 2) header.push_back(line);
      else if (!line.empty()) rows.push_back(SplitTabs(line));
    }
    return rows;
  }
  static int Column(const std::vector<std::string>& header, const std::string& name) {
    const auto names = SplitTabs(header[1]);
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << "no column " << name;
    return 0;
  }

  // rows songs; change may edit each row's cells by column name before it is written.
  void UseSongs(int rows, const std::function<void(int row, std::function<std::string&(const char*)>)>& change = {}) {
    std::vector<std::string> header;
    const TableRows shipped = ShippedRows(header);
    ASSERT_FALSE(shipped.empty());
    std::string text = header[0] + "\n" + header[1] + "\n";
    for (int r = 0; r < rows; ++r) {
      std::vector<std::string> cells = shipped[r % shipped.size()];
      auto cell = [&](const char* name) -> std::string& { return cells[Column(header, name)]; };
      cell("SongId") = std::to_string(kFirstId + r);
      cell("SortId") = std::to_string(r + 1);
      if (r >= static_cast<int>(shipped.size())) cell("Name") += " " + std::to_string(r);
      if (change) change(r, cell);
      std::string line;
      for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
      text += line + "\n";
    }
    ITableTextSource::Use(std::make_unique<OverrideTableTextSource>("Tables/SoundData", text));
    SongDataManager::DestroyInstanceForTest();
  }

  void SetUp() override {
    ScreenTest::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
    auto clips = std::make_unique<HeldClips>();
    clips_ = clips.get();
    AudioClipSource::Use(std::move(clips));
  }
  void TearDown() override {
    ScreenTest::TearDown();
    AudioClipSource::Use(nullptr);
    ITableTextSource::Use(nullptr);
    SongDataManager::DestroyInstanceForTest();
  }

  std::shared_ptr<MainWnd> OpenHome() {
    GlobalFunc::OpenWnd<MainWnd>();
    Step(2);
    return MainWnd::Instance();
  }
  static MainWndList& List() { return *MainWnd::Instance()->list(); }
  static eng::RecyclingListView& Scroller() { return *List().scroller; }
  // The shown cell of that song; null when it is not on screen.
  static MainWndCell* CellOf(int songId) {
    for (eng::ListCellView* c : Scroller().ActiveCellViews())
      if (auto* cell = dynamic_cast<MainWndCell*>(c); cell && cell->songData && cell->songData->SongId == songId) return cell;
    return nullptr;
  }
  static void Click(const eng::Ref<eng::GameObject>& button) {
    ASSERT_TRUE(button && button->activeInHierarchy());
    button->GetComponent<eng::Button>()->onClick.Invoke();
  }
  HeldClips* clips_ = nullptr;
  static std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (const HomeListEntry& e : List().data())
      if (const SongData* s = SongOf(e)) ids.push_back(s->SongId);
    return ids;
  }
};

}  // namespace quor::test
