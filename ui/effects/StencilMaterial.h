#pragma once
// Shared stencil variants of materials, so that effects inside UI masks draw only where the masks
// let them: one variant per base material and stencil setting, kept while anyone uses it.
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace StencilMaterial {

// Property names and values the backend reads.
inline constexpr const char* kStencil = "_Stencil";
inline constexpr const char* kStencilOp = "_StencilOp";
inline constexpr const char* kStencilComp = "_StencilComp";
inline constexpr const char* kStencilReadMask = "_StencilReadMask";
inline constexpr const char* kStencilWriteMask = "_StencilWriteMask";
inline constexpr const char* kColorMask = "_ColorMask";

enum class StencilOp : int { Keep = 0 };
enum class CompareFunction : int { Equal = 3 };
enum class ColorWriteMask : int { All = 15 };

// The variant of base with these stencil settings, made on first use; null for a null base.
std::shared_ptr<eng::Material> Add(const std::shared_ptr<eng::Material>& base, int stencilId, StencilOp op,
                                   CompareFunction compare, ColorWriteMask colorMask, int readMask,
                                   int writeMask);
// One user fewer; the variant is forgotten with its last user. Unknown materials are ignored.
void Remove(const std::shared_ptr<eng::Material>& material);
// Variants in use (tests).
size_t Count();

}  // namespace StencilMaterial
