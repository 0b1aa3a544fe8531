/*
 * Finds the material a step fades, and turns steps into JSON and back. ForEachMember walks the
 * kMembers table and hands each name and member pointer to a lambda, which passes the value on to
 * the FieldValue of that member's own type. Read and Copy fill a fresh step and move it into place
 * last, so a failed Read leaves its target unchanged.
 */
#include "ui/effects/TweenStruct.h"

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

// Can change the graphic as well as look at it: one with no material is given a new one, which it
// keeps. An empty mat fails both casts and gives null, as does a component that is neither graphic
// nor renderer.
std::shared_ptr<eng::Material> StepMaterial(const TweenStruct& step) {
  eng::Component* owner = step.mat.Get();
  if (auto* graphic = dynamic_cast<eng::Graphic*>(owner)) {
    // A graphic without a material draws with the shared default; fading needs one of its own.
    if (!graphic->material()) graphic->SetMaterial(std::make_shared<eng::Material>());
    return graphic->material();
  }
  if (auto* renderer = dynamic_cast<eng::Renderer*>(owner)) return renderer->material();
  return nullptr;
}

namespace eng {
namespace {

// Every member a step's JSON may hold, by name; one table serves reading, writing and copying.
constexpr auto kMembers = std::make_tuple(
    std::pair{"tweenTarget", &TweenStruct::tweenTarget}, std::pair{"Group", &TweenStruct::Group},
    std::pair{"tweenLastTime", &TweenStruct::tweenLastTime},
    std::pair{"laterappear", &TweenStruct::laterappear},
    std::pair{"StartPosition", &TweenStruct::StartPosition},
    std::pair{"EndPosition", &TweenStruct::EndPosition},
    std::pair{"positionEase", &TweenStruct::positionEase},
    std::pair{"positionTime", &TweenStruct::positionTime}, std::pair{"StartScale", &TweenStruct::StartScale},
    std::pair{"EndScale", &TweenStruct::EndScale}, std::pair{"scaleEase", &TweenStruct::scaleEase},
    std::pair{"scaleTime", &TweenStruct::scaleTime}, std::pair{"mat", &TweenStruct::mat},
    std::pair{"canvasGroup", &TweenStruct::canvasGroup}, std::pair{"startFade", &TweenStruct::startFade},
    std::pair{"endFade", &TweenStruct::endFade}, std::pair{"fadeEase", &TweenStruct::fadeEase},
    std::pair{"fadeTime", &TweenStruct::fadeTime}, std::pair{"colorKey", &TweenStruct::colorKey});

// f(name, member pointer) for each member, in declaration order.
template <class F>
void ForEachMember(F&& f) {
  std::apply([&](const auto&... member) { (f(member.first, member.second), ...); }, kMembers);
}

// The type behind a member pointer, which selects the FieldValue to use: &TweenStruct::Group gives
// int. The .* expression yields a reference, so that is stripped.
template <class P>
using MemberType = std::remove_reference_t<decltype(std::declval<TweenStruct&>().*std::declval<P>())>;

bool IsMember(std::string_view key) {
  bool found = false;
  ForEachMember([&](std::string_view name, auto) { found = found || name == key; });
  return found;
}

}  // namespace

std::string FieldValue<TweenStruct>::Read(const Json& value, TweenStruct& out, const ReadScope& scope) {
  if (!value.is_object()) return "expected an object, got " + detail::Shown(value);
  // Unknown names are refused before a value is read, so a misspelt member is reported instead of
  // quietly keeping its default; case counts, so "group" is refused.
  for (const auto& [key, member] : value.items())
    if (!IsMember(key)) return "unknown member '" + key + "'";
  TweenStruct step;
  std::string error;
  ForEachMember([&](const char* key, auto member) {
    const auto it = value.find(key);
    // The walk cannot stop early, so after the first error the remaining members are skipped here;
    // an absent member keeps its default.
    if (it == value.end() || !error.empty()) return;
    const std::string problem = FieldValue<MemberType<decltype(member)>>::Read(*it, step.*member, scope);
    if (!problem.empty()) error = std::string(key) + ": " + problem;
  });
  if (error.empty()) out = std::move(step);
  return error;
}

// Needs error to come in empty: text already in it skips each member and gives null.
Json FieldValue<TweenStruct>::Write(const TweenStruct& value, const WriteScope& scope, std::string& error) {
  Json json = Json::object();
  ForEachMember([&](const char* key, auto member) {
    if (!error.empty()) return;
    json[key] = FieldValue<MemberType<decltype(member)>>::Write(value.*member, scope, error);
    if (!error.empty()) error = std::string(key) + ": " + error;
  });
  return error.empty() ? json : Json(nullptr);
}

// Works through a separate step, so from and to may be the same object.
void FieldValue<TweenStruct>::Copy(const TweenStruct& from, TweenStruct& to, const CopyScope& scope) {
  TweenStruct copy;
  ForEachMember([&](const char*, auto member) {
    FieldValue<MemberType<decltype(member)>>::Copy(from.*member, copy.*member, scope);
  });
  to = std::move(copy);
}

}  // namespace eng
