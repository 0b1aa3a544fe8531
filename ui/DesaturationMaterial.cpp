/*
 * Builds one named material on the first call and hands that same shared pointer to every later
 * caller.
 */
#include "ui/DesaturationMaterial.h"

#include "engine/render/Material.h"

namespace {
constexpr const char* kShader = "UI/DeSaturat";
}

std::shared_ptr<eng::Material> DesaturationMaterial() {
  static const std::shared_ptr<eng::Material> material = [] {
    auto m = std::make_shared<eng::Material>(kShader);
    m->SetName("DeSaturatMat");
    return m;
  }();
  return material;
}
