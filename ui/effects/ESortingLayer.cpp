/*
 * Finds a layer's name in the enum's member table; empty when unlisted.
 */
#include "ui/effects/ESortingLayer.h"

std::string_view SortingLayerName(ESortingLayer layer) {
  for (const auto& member : EnumMembers(layer))
    if (member.value == layer) return member.name;
  return {};
}
