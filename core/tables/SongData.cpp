/*
 * Copies the whole song first and resets three fields after, so a newly added field is copied by
 * default.
 */
#include "core/tables/SongData.h"

SongData SongData::Clone(const SongData& source) {
  SongData copy = source;
  const SongData defaults;
  copy.SortId = defaults.SortId;
  copy.isDiy = defaults.isDiy;
  copy.SongType = defaults.SongType;
  return copy;
}
