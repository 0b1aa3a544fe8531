#pragma once
// Operations that several screens share. This part holds the one way screens bring a window up.
#include <any>
#include <functional>

template <class T>
class Window;

class GlobalFunc {
 public:
  // Shows the window when it is open (hidden or not), else opens it with obj; then onOpen.
  template <class T>
  static void OpenWnd(std::function<void()> onOpen = nullptr, std::any obj = {}) {
    PreloadWnd<T>([onOpen = std::move(onOpen), obj = std::move(obj)] {
      const auto window = T::Instance();
      if (T::Exist())
        window->Show();
      else
        window->Open(obj);
      if (onOpen) onOpen();
    });
  }

  // Templates load as the window opens, so there is nothing to wait for: onLoad runs at once.
  template <class T>
  static void PreloadWnd(std::function<void()> onLoad) {
    if (onLoad) onLoad();
  }
};
