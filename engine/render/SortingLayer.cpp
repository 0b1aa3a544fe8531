/*
 * Finds layers by a linear scan of kNames, so array position doubles as draw position.
 */
#include "engine/render/SortingLayer.h"

namespace eng {

int SortingLayer::IndexOf(std::string_view name) {
  for (int i = 0; i < count(); ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view SortingLayer::NameOf(int index) {
  return index >= 0 && index < count() ? kNames[index] : std::string_view();
}

}  // namespace eng
