/*
 * Holds the one process-wide manager, built on the first call.
 */
#include "gameplay/ThemeManager.h"

ThemeManager& ThemeManager::Instance() {
  static ThemeManager manager;
  return manager;
}
