/*
 * Works on the tiles that can be hit now, which sit in the first element of GameDataMgr's
 * ItemQueue. Contains goes through Find and MarkDying through ForEach, so both skip destroyed
 * tiles and cope with an empty queue. Drop brings the next row to the front, so later calls act on
 * other tiles.
 */
#include "gameplay/FrontRow.h"

#include <algorithm>

#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PathItem.h"
#include "gameplay/RunHooks.h"

namespace FrontRow {

bool Exists() { return !GameDataMgr::Instance()->ItemQueue.empty(); }

void ForEach(const std::function<void(PathItem&)>& fn) {
  auto& queue = GameDataMgr::Instance()->ItemQueue;
  if (queue.empty()) return;
  const GameDataMgr::ItemRow row = queue.front();  // a copy: fn may drop the row
  // The handle is tested just before its call, so a tile destroyed by an earlier fn is skipped.
  for (const auto& tile : row)
    if (tile) fn(*tile);
}

PathItem* Find(const std::function<bool(const PathItem&)>& pred) {
  auto& queue = GameDataMgr::Instance()->ItemQueue;
  if (queue.empty()) return nullptr;
  for (const auto& tile : queue.front())
    if (tile && pred(*tile)) return tile.Get();
  return nullptr;
}

bool Contains(const PathItem& tile) {
  // Compares addresses, so another tile with equal contents does not count.
  return Find([&tile](const PathItem& t) { return &t == &tile; }) != nullptr;
}

void Drop() {
  auto& queue = GameDataMgr::Instance()->ItemQueue;
  if (!queue.empty()) queue.pop_front();
}

void MarkDying(double fromTime) {
  // A fromTime of 0 becomes -1, while 12.5 is stored as 12.5.
  const float dying = fromTime == 0 ? -1.0f : static_cast<float>(fromTime);
  ForEach([dying](PathItem& tile) { tile.dying = dying; });
}

void SendShowMiss(const NoteData& note) {
  const GameDataMgr* data = GameDataMgr::Instance();
  const AudioMgr* audio = AudioMgr::Instance();
  const float process = GameLogic::SafeProgress(audio->GetMusicPlayedTime(), audio->GetMusicLength());
  // Without a loaded song the id and name go out empty, but the event is still sent.
  const std::string songId = data->playSongData ? std::to_string(data->playSongData->SongId) : "";
  const std::string songName = data->playSongData ? data->playSongData->Name : "";
  RunHooks::Send("show_miss", {{"song_id", songId},
                               {"song_name", songName},
                               {"process", std::to_string(process)},
                               {"note_time", std::to_string(note.StartTime)},
                               {"note_line", std::to_string(note.Line)},
                               {"note_id", std::to_string(note.Id)}});
}

}  // namespace FrontRow
