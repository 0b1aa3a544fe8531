// The shortcuts are written against property names, so that this module does not link the UI
// module; these checks fail the build if a UI class stops answering to the names they use.
#include "engine/render/Material.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::test {
namespace {

static_assert(Tweens::AnchoredBox<RectTransform>);
static_assert(Tweens::LocalPlaced<RectTransform>);
static_assert(Tweens::WorldPlaced<RectTransform>);
static_assert(Tweens::Scalable<RectTransform>);
static_assert(Tweens::RotatableZ<RectTransform>);
static_assert(Tweens::Colored<Image> && Tweens::Fadable<Image> && Tweens::Fillable<Image>);
static_assert(Tweens::Colored<Text> && Tweens::Fadable<Text>);
static_assert(Tweens::Fadable<CanvasGroup>);
static_assert(Tweens::NamedColors<Material>);

}  // namespace
}  // namespace eng::test
