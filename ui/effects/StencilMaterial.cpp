/*
 * Keeps a list of material variants with a user count for each. Add returns the stored variant for
 * a known combination or clones the base for a new one, and Remove gives one use back. Each Add
 * therefore needs one Remove with the variant it returned, not with the base.
 */
#include "ui/effects/StencilMaterial.h"

#include <algorithm>

namespace StencilMaterial {
namespace {

// Holding base and variant by shared pointer keeps both alive while listed, so comparing pointers
// cannot match a new material at a reused address.
struct Entry {
  std::shared_ptr<eng::Material> base;
  std::shared_ptr<eng::Material> variant;
  int stencilId;
  StencilOp op;
  CompareFunction compare;
  ColorWriteMask colorMask;
  int readMask;
  int writeMask;
  int users;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

std::shared_ptr<eng::Material> Add(const std::shared_ptr<eng::Material>& base, int stencilId, StencilOp op,
                                   CompareFunction compare, ColorWriteMask colorMask, int readMask,
                                   int writeMask) {
  if (!base) return nullptr;
  for (Entry& e : Entries())
    if (e.base == base && e.stencilId == stencilId && e.op == op && e.compare == compare &&
        e.colorMask == colorMask && e.readMask == readMask && e.writeMask == writeMask) {
      ++e.users;
      return e.variant;
    }
  // The settings go on a clone, so the base stays unmasked for its other users.
  std::shared_ptr<eng::Material> variant = base->Clone();
  variant->SetName("Stencil Id:" + std::to_string(stencilId) + " " + base->name());
  variant->SetFloat(kStencil, static_cast<float>(stencilId));
  variant->SetFloat(kStencilOp, static_cast<float>(op));
  variant->SetFloat(kStencilComp, static_cast<float>(compare));
  variant->SetFloat(kStencilReadMask, static_cast<float>(readMask));
  variant->SetFloat(kStencilWriteMask, static_cast<float>(writeMask));
  variant->SetFloat(kColorMask, static_cast<float>(colorMask));
  Entries().push_back({base, variant, stencilId, op, compare, colorMask, readMask, writeMask, 1});
  return variant;
}

void Remove(const std::shared_ptr<eng::Material>& material) {
  if (!material) return;
  auto& entries = Entries();
  const auto it =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.variant == material; });
  if (it == entries.end()) return;
  // After two equal Adds the first Remove leaves one user and the second erases the entry.
  if (--it->users <= 0) entries.erase(it);
}

size_t Count() {
  return Entries().size();
}

}  // namespace StencilMaterial
