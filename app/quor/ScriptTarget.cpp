/*
 * Turns the name on a script line into a live object, and that object into a point to touch. One
 * depth-first walk over the engine's roots serves both kinds of name, with a different test passed
 * in: a type is sought among visible objects, while a path takes the first active match and judges
 * its visibility afterwards. Problems come back as text, empty meaning none. CheckTargetName reads
 * the text alone; the other two read the scene as it stands at the call, so their answers hold
 * only until it changes.
 */
#include "app/quor/ScriptTarget.h"

#include <algorithm>
#include <functional>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace quor {
namespace {

constexpr std::string_view kTypePrefix = "type:";

struct ScreenBox {
  float xMin, yMin, xMax, yMax;
};

// Upright bounds around the corners, so a rotated rect gets a box larger than itself. It starts
// from a real corner, since starting from zero would stretch every box to the origin.
ScreenBox BoxOf(const eng::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  ScreenBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const eng::Vector3& c : corners) {
    box.xMin = std::min(box.xMin, c.x);
    box.yMin = std::min(box.yMin, c.y);
    box.xMax = std::max(box.xMax, c.x);
    box.yMax = std::max(box.yMax, c.y);
  }
  return box;
}

// On screen with some area, and not faded out by a canvas group above it.
bool Visible(const eng::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const auto* rect = object.GetComponent<eng::RectTransform>();
  if (!rect) return false;
  const ScreenBox box = BoxOf(*rect);
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  if (box.xMax <= box.xMin || box.yMax <= box.yMin) return false;
  // Touching an edge is not enough: on a screen 1080 wide, a box from 1080 to 1200 is off it and
  // one from 1079 is on it.
  if (box.xMax <= 0 || box.yMax <= 0 || box.xMin >= w || box.yMin >= h) return false;
  // Starts at the object itself, so its own group counts too. Only an alpha of zero or less hides;
  // a faint group still passes.
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (const auto* group = o->GetComponent<eng::CanvasGroup>(); group && group->alpha() <= 0) return false;
  return true;
}

bool PathEndsWith(const std::string& path, const std::string& names) {
  if (path == names) return true;
  // The character before the match must be a slash, so that only whole names match:
  // GuideTex/PlayBtn ends with PlayBtn (slash at index 8) but not with Btn (a y at index 12).
  return path.size() > names.size() && path.compare(path.size() - names.size(), names.size(), names) == 0 &&
         path[path.size() - names.size() - 1] == '/';
}

bool HasComponentType(const eng::GameObject& object, std::string_view type) {
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(),
                     [&](const auto& c) { return c && c->TypeName() == type; });
}

// Depth first in sibling order, inactive objects too; stops at the first object the test takes.
eng::GameObject* FindInTree(const std::function<bool(eng::GameObject&)>& takes) {
  std::function<eng::GameObject*(eng::GameObject&)> walk = [&](eng::GameObject& o) -> eng::GameObject* {
    if (takes(o)) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (eng::GameObject* found = walk(*o.GetChild(i))) return found;
    return nullptr;
  };
  for (eng::GameObject* root : eng::Engine::Roots())
    if (eng::GameObject* found = walk(*root)) return found;
  return nullptr;
}

bool IsSelfOrChild(const eng::GameObject* object, const eng::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

}  // namespace

std::string CheckTargetName(const std::string& target) {
  if (target.rfind(kTypePrefix, 0) == 0)
    return target.size() > kTypePrefix.size() ? "" : "type: needs a component type name";
  if (target.front() == '/' || target.back() == '/' || target.find("//") != std::string::npos)
    return "'" + target + "' is not a path of object names";
  return {};
}

FoundTarget FindVisibleTarget(const std::string& target) {
  if (target.rfind(kTypePrefix, 0) == 0) {
    const std::string_view type = std::string_view(target).substr(kTypePrefix.size());
    if (eng::GameObject* o = FindInTree([&](eng::GameObject& o) { return Visible(o) && HasComponentType(o, type); }))
      return {o, {}};
    return {nullptr, "no active, visible object has a " + std::string(type)};
  }
  if (eng::GameObject* o = FindInTree([&](eng::GameObject& o) {
        return o.activeInHierarchy() && PathEndsWith(o.Path(), target);
      })) {
    if (Visible(*o)) return {o, {}};
    return {nullptr, "it is active but not visible"};
  }
  // Walks again without the active test, only to tell an inactive object from a path that matches
  // nothing.
  if (FindInTree([&](eng::GameObject& o) { return PathEndsWith(o.Path(), target); }))
    return {nullptr, "it is inactive"};
  return {nullptr, "no object has that path"};
}

// The target needs a RectTransform, which whatever FindVisibleTarget returns has. centre is
// written before the hit tests, so it is set even when they refuse the press.
std::string CheckPressable(eng::GameObject& target, eng::Vector2& centre) {
  if (!eng::EventSystem::current()) return "no event system takes touches";
  const ScreenBox box = BoxOf(*target.GetComponent<eng::RectTransform>());
  centre = {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
  const std::vector<eng::RaycastResult> hits = eng::EventSystem::RaycastAll(centre);
  if (hits.empty()) return "nothing at its centre takes touches";
  const eng::GameObject* top = hits.front().gameObject.Get();
  if (!IsSelfOrChild(top, target)) return "it is covered by " + (top ? top->Path() : std::string("a gone object"));
  return {};
}

}  // namespace quor
