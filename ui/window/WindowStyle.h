#pragma once
// Style flags of a window. Only a few change behaviour (see Window.h): the resource-bar flags,
// CullingMask and InRootLayer; the rest are names the windows may carry.
class WindowStyle {
 public:
  enum Flag : int {
    KeepOriginal = 1,
    ShowResources = 2,
    Background = 4,
    Return = 8,
    MainMenu = 16,
    CullingMask = 32,
    HideResources = 64,
    InRootLayer = 128,
    BackgroundBlur = 256,
    HideProfile = 512,
    IgnoreBlur = 1024,
  };

  // Removing a flag keeps only the low 28 bits, so the four top bits go with it.
  static constexpr int kRemoveMask = 0x0FFFFFFF;

  constexpr WindowStyle() = default;
  constexpr explicit WindowStyle(int option_) : option(option_) {}

  constexpr bool Contains(int flag) const { return (flag & option) != 0; }
  constexpr bool IsEmpty() const { return option == 0; }
  constexpr void Clear() { option = 0; }
  constexpr WindowStyle operator+(int flag) const { return WindowStyle(option | flag); }
  constexpr WindowStyle operator-(int flag) const { return WindowStyle(option & (kRemoveMask - flag)); }

  int option = 0;
};
