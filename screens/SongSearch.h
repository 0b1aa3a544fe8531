#pragma once
// Whether a song answers a search query: a case-blind substring of its name or author, with the
// Unicode case rules of the localisation layer.
#include <string>
#include <string_view>

#include "core/tables/SongData.h"

namespace SongSearch {

// query is lower-cased already (LowerQuery).
bool Matches(const SongData& song, std::string_view loweredQuery);
std::string LowerQuery(std::string_view query);

}  // namespace SongSearch
