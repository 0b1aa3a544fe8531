/*
 * Lower-cases a song's name and author on each call and looks for the query, which must already be
 * lower-cased to match.
 */
#include "screens/SongSearch.h"

#include "ui/localisation/TextCase.h"

namespace SongSearch {

std::string LowerQuery(std::string_view query) { return TextCase::ToLowerInvariant(query); }

bool Matches(const SongData& song, std::string_view loweredQuery) {
  return TextCase::ToLowerInvariant(song.Name).find(loweredQuery) != std::string::npos ||
         TextCase::ToLowerInvariant(song.Author).find(loweredQuery) != std::string::npos;
}

}  // namespace SongSearch
