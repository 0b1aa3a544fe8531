/*
 * Runs song search in two steps: a raw query goes through LowerQuery first, and only its result
 * reaches Matches together with the song. The table holds titles and authors in Latin, Cyrillic
 * and Arabic script.
 */
#include "screens/SongSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SongData Named(const char* name, const char* author) {
  SongData s;
  s.Name = name;
  s.Author = author;
  return s;
}

TEST(SongSearch, APartOfTheTitleOrAuthorInAnyCaseAndScript) {
  struct Case {
    SongData song;
    const char* query;
    bool found;
  };
  // Case folding must reach past ASCII: "été" has to find "ÉTÉ". An empty query matches the song.
  const std::vector<Case> cases = {
      {Named("Midnight Run", "Aurora"), "NIGHT", true},
      {Named("Midnight Run", "Aurora"), "aur", true},
      {Named("Midnight Run", "Aurora"), "abc", false},
      {Named("Зимняя Ночь", "Вьюга"), "НОЧ", true},
      {Named("Зимняя Ночь", "Вьюга"), "вьюг", true},
      {Named("Зимняя Ночь", "Вьюга"), "лето", false},
      {Named("أغنية الليل", "فرقة"), "الليل", true},
      {Named("أغنية الليل", "فرقة"), "نهار", false},
      {Named("ÉTÉ Brûlant", ""), "été", true},
      {Named("Anything", "Anyone"), "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SongSearch::Matches(c.song, SongSearch::LowerQuery(c.query)), c.found) << c.song.Name << " / " << c.query;
}

}  // namespace
