/*
 * Answers which row fields belong to a table text, working from its name alone. Keyed tables sit
 * in one list, built on first use from the managers' names and from the song-table choice run over
 * its inputs. Notes files are recognised by folder instead, so they never appear in TableNames.
 */
#include "core/tables/TableCatalogue.h"

#include <string>

#include "core/tables/BlockData.h"
#include "core/tables/ChangeData.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/DestinationData.h"
#include "core/tables/EffectData.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/GuideTipData.h"
#include "core/tables/ItemData.h"
#include "core/tables/MainUIData.h"
#include "core/tables/RewardData.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkillData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"

namespace {

// The pointer refers to the static set made by TableFieldSet::Of, so an entry owns only its name.
struct Entry {
  std::string name;
  const TableFieldSet* fields;
};

template <class Manager, class Row>
Entry EntryOf() {
  return {std::string(Manager::kTableName), &TableFieldSet::Of<Row>()};
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list = {
        EntryOf<GlobalDataManager, GlobalData>(),
        EntryOf<SkinDataManager, SkinData>(),
        EntryOf<ItemDataManager, ItemData>(),
        EntryOf<SceneDataManager, SceneData>(),
        EntryOf<ChangeDataManager, ChangeData>(),
        EntryOf<BlockDataManager, BlockData>(),
        EntryOf<EffectDataManager, EffectData>(),
        EntryOf<RewardDataManager, RewardData>(),
        EntryOf<MainUIDataManager, MainUIData>(),
        EntryOf<GuideTipManager, GuideTipData>(),
        EntryOf<ChannelDataManager, ChannelData>(),
        EntryOf<SkillDataManager, SkillData>(),
        EntryOf<DestinationDataManager, DestinationData>(),
    };
    // Every song table the choice can name.
    for (eng::SystemLanguage language :
         {eng::SystemLanguage::English, eng::SystemLanguage::Portuguese, eng::SystemLanguage::Spanish})
      for (SongTablePlatform platform : {SongTablePlatform::Android, SongTablePlatform::IOS})
        for (std::string_view group : {"", "iossong"}) {
          // The 3 languages, 2 platforms and 2 groups make 12 combinations but only 9 names,
          // because Android ignores the group.
          std::string name = SongDataManager::ChooseTableName(language, platform, group);
          bool known = false;
          // Android gives "Tables/SoundData" for both groups, for example, and the second one is
          // dropped here.
          for (const Entry& entry : list) known = known || entry.name == name;
          if (!known) list.push_back({std::move(name), &TableFieldSet::Of<SongData>()});
        }
    return list;
  }();
  return entries;
}

}  // namespace

const TableFieldSet* TableCatalogue::RowTypeOf(std::string_view name) {
  // Without a slash, find returns npos and the whole name becomes the folder. The size test below
  // then rejects a bare "Notes", while "Notes/song_01" passes with 5 < 13.
  const std::string_view folder = name.substr(0, name.find('/'));
  if (folder == kNotesFolder && folder.size() < name.size()) return &TableFieldSet::Of<NoteData>();
  for (const Entry& entry : Entries())
    if (entry.name == name) return entry.fields;
  return nullptr;
}

std::vector<std::string_view> TableCatalogue::TableNames() {
  std::vector<std::string_view> names;
  // The views point into the static list's strings, so they stay valid after this call returns.
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}
