#pragma once
// Joins the table managers to the saved records, once at start-up (the boot object calls it
// before the records are initialised): the channel table keeps its change records through
// RecordDataMgr and serves its test-group draw, and the song-table choice reads the saved test
// group. Without it both sides run on their defaults (settings store, no test group).
namespace TableSeams {

void ConnectToRecords();

}  // namespace TableSeams
