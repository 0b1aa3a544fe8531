/*
 * Holds one shared set of hooks, which Reset replaces with empty ones.
 */
#include "gameplay/FieldHooks.h"

FieldHooks& FieldHooks::Current() {
  static FieldHooks hooks;
  return hooks;
}

void FieldHooks::Reset() { Current() = FieldHooks{}; }
