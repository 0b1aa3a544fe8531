#pragma once
// A song of the catalogue.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"

// How a song is unlocked. Tables may hold other numbers; they count as free.
enum class SongDataUnlockType { Free = 0, Coin = 1, Ad = 2, CoinAndAd = 3 };

template <>
struct TableEnum<SongDataUnlockType> {
  static constexpr std::string_view name = "SongDataUnlockType";
  static constexpr std::array<TableEnumMember, 4> members{
      {{"Free", 0}, {"Coin", 1}, {"Ad", 2}, {"CoinAndAd", 3}}};
};

class SongData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "SongData";

  int SongId = 0;
  int SortId = 0;  // order in lists
  std::string Name;
  std::string Author;
  std::string Cover = "0";  // sprite of the atlas "SongImage"
  int Reward = 0;           // coins for the whole song, paid in proportion to the part played
  SongDataUnlockType UnlockType = SongDataUnlockType::Free;
  int UnlockNum = 0;             // coin price
  std::vector<int> Scene;        // SceneData ids, one drawn per run
  std::string Note;              // notes file, without folder and extension
  std::string File;              // audio file
  int Hard = 0;                  // difficulty, from 1
  std::vector<int> StarProgess;  // the three star marks, milliseconds of song time
  int PortalOver = 0;            // end of play, milliseconds
  float TryStart = 0;            // preview window, seconds
  float TryEnd = 0;
  int TotalHitCount = 0;
  int Tag = 0;         // home-list tag filter
  bool isDiy = false;  // imported song; set in code
  float bpm = 0;
  float speed = 0;                        // tile speed, canvas heights per second
  int Section = 0;                        // MainUIData id of the section look, 0 = none
  bool HideSectionOnRecommondOn = false;  // set in code
  int SongType = 0;

  int Key() const override { return SongId; }

  // A copy of every field except SortId, isDiy and SongType, which keep their defaults.
  static SongData Clone(const SongData& source);

  static void DeclareFields(TableFields<SongData>& f) {
    f.Add("SongId", &SongData::SongId)
        .Add("SortId", &SongData::SortId)
        .Add("Name", &SongData::Name)
        .Add("Author", &SongData::Author)
        .Add("Cover", &SongData::Cover)
        .Add("Reward", &SongData::Reward)
        .Add("UnlockType", &SongData::UnlockType)
        .Add("UnlockNum", &SongData::UnlockNum)
        .Add("Scene", &SongData::Scene)
        .Add("Note", &SongData::Note)
        .Add("File", &SongData::File)
        .Add("Hard", &SongData::Hard)
        .Add("StarProgess", &SongData::StarProgess)
        .Add("PortalOver", &SongData::PortalOver)
        .Add("TryStart", &SongData::TryStart)
        .Add("TryEnd", &SongData::TryEnd)
        .Add("TotalHitCount", &SongData::TotalHitCount)
        .Add("Tag", &SongData::Tag)
        .Add("isDiy", &SongData::isDiy)
        .Add("bpm", &SongData::bpm)
        .Add("speed", &SongData::speed)
        .Add("Section", &SongData::Section)
        .Add("HideSectionOnRecommondOn", &SongData::HideSectionOnRecommondOn)
        .Add("SongType", &SongData::SongType);
  }
};
