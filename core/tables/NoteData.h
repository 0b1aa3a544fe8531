#pragma once
// One note of a song's chart, as the notes files hold them.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"

class NoteData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "NoteData";

  int Line = 0;       // lane 1..4 as written; other values make no tile
  int StartTime = 0;  // milliseconds
  int EndTime = 0;    // milliseconds
  std::string Sound;  // not read
  int Color = 0;      // not read
  int Id = 0;         // ItemData id
  int index = 0;
  bool showEndEffect = false;
  bool isEndNote = false;  // set by the playing field on the last note of the chart
  int Background = 0;      // theme change mark, 1-based index into the skin's themes

  int Key() const override { return 0; }

  // Declares the note columns for NoteData and for rows that extend it.
  template <class Row>
  static void DeclareNoteFields(TableFields<Row>& f) {
    f.Add("Line", &NoteData::Line)
        .Add("StartTime", &NoteData::StartTime)
        .Add("EndTime", &NoteData::EndTime)
        .Add("Sound", &NoteData::Sound)
        .Add("Color", &NoteData::Color)
        .Add("Id", &NoteData::Id)
        .Add("index", &NoteData::index)
        .Add("showEndEffect", &NoteData::showEndEffect)
        .Add("isEndNote", &NoteData::isEndNote)
        .Add("Background", &NoteData::Background)
        // The notes writer's own columns, read as nothing.
        .Ignore("SoundEffects")
        .Ignore("ChangeForm");
  }
  static void DeclareFields(TableFields<NoteData>& f) { DeclareNoteFields(f); }
};
