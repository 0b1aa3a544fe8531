#pragma once
// Keyboard shortcuts for developers (P: three more stars). They are never live in a release build;
// in other builds only while the debug panel has switched them on.
struct DeveloperKeys {
#ifdef QUOR_DEVELOPER_KEYS
  static constexpr bool kBuildAllows = true;
#else
  static constexpr bool kBuildAllows = false;
#endif
  // The debug panel's switch.
  static inline bool panelFlag = false;
  static bool Live() { return kBuildAllows && panelFlag; }
};
