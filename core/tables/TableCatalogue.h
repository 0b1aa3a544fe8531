#pragma once
// Which row type reads which shipped table text, for tools that look at files (the content lint).
#include <string_view>
#include <vector>

#include "core/tables/TableFields.h"

class TableCatalogue {
 public:
  // Folder of the notes files, read as NoteData tables.
  static constexpr std::string_view kNotesFolder = "Notes";

  // The fields of the rows of a table text by its name without ".txt" ("Tables/SkinData",
  // "Notes/song_01"); null when no manager reads it.
  static const TableFieldSet* RowTypeOf(std::string_view name);
  // The names of every keyed table, song-table variants included.
  static std::vector<std::string_view> TableNames();
};
