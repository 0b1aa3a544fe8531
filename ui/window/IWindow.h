#pragma once
// What the window registry and the per-frame updater know of an open window. Windows are owned
// through shared pointers: the registry, the updater and the type's own instance slot share them.
#include <any>
#include <memory>
#include <string>
#include <typeindex>

#include "ui/window/ECanvasLayer.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng

class IWindow : public std::enable_shared_from_this<IWindow> {
 public:
  virtual ~IWindow() = default;

  // The live window object; null while the window is not open.
  virtual eng::GameObject* WndObject() const = 0;
  virtual std::string PrefabName() const = 0;
  virtual bool Visible() const = 0;
  virtual ECanvasLayer CanvasLayer() const = 0;
  // The UI root's canvas of the window's layer.
  virtual eng::Canvas* OwnCanvas() const = 0;
  // obj is whatever the opener hands the window (a song row, a search mode, ...), or empty.
  virtual void Open(std::any obj) = 0;
  virtual void Close() = 0;
  virtual void Hide() = 0;
  virtual void Update() = 0;
  virtual void Active() = 0;
  virtual bool AdiWaitClock() const = 0;

  // The window class, so that the registry keeps one entry per class.
  virtual std::type_index WindowType() const = 0;
};
