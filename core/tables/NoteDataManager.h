#pragma once
// The charts of the table songs, parsed once per process and cached by file name
// ("Notes/" + name + ".txt"). The playing field writes into the cached rows.
#include "core/tables/NoteData.h"
#include "core/tables/TableListManager.h"

class NoteDataManager : public TableListManager<NoteData, NoteDataManager> {};
