#pragma once
// Where the home list stood on each tag when the player left it; a place is used once.
#include <map>
#include <optional>

class TagScrollMemory {
 public:
  void Remember(int tag, int firstVisibleIndex) { places_[tag] = firstVisibleIndex; }
  // The index to jump to on the tag's next build, then forgotten. None for 0 or an index the new
  // list does not reach.
  std::optional<int> Take(int tag, int listLength);

 private:
  std::map<int, int> places_;
};
