#pragma once
// A skeletal animation shown in the UI: a Graphic that draws a SkeletonAnimation inside its
// object's rect, so that characters can stand on menus and popups. Being a graphic it draws
// in the canvas's order (above the graphics drawn before it, below later siblings and
// children), is clipped by RectMasks and scroll views and fades with the CanvasGroups above.
//
//   auto& anim = go.AddComponent<SkeletonAnimation>();   // on the rect's object
//   anim.LoadSkeleton("skeletons/girl");
//   anim.unscaledTime = true;                            // menus run while time is paused
//   go.AddComponent<UiSkeleton>();                       // takes the animation at Awake
//
// The animation is an ordinary component: it advances every frame in the animation phase as
// usual. The graphic takes it out of the world pass (Renderer::SetDrawnInWorld(false)) when it
// binds it, and leaves it out for good, also when the graphic is disabled: a skeleton on a
// UI object has no place in the world.
//
// Placing. The rect's height shows `unitsTall` skeleton units (the default, 2.2, fits the
// heroes: about 1.8 units tall standing, 2 with their arms up in a victory pose); the
// skeleton's origin (their feet) sits at `origin`, a fraction of the rect from its
// bottom-left corner (default bottom centre). The width does not scale: a wide rect shows more room beside the
// character. flipX mirrors it about its origin.
//
// Drawing. The mesh comes from the renderer's fillMesh (the path the world pass uses, with
// its batches and textures), placed in window pixels; each vertex colour is multiplied by
// the renderer's colour and by the graphic's colour and alpha. A skeleton without data draws
// nothing (one warning naming the object, until it has data again).
//
// raycastTarget is false by default: a preview does not stop clicks.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonAnimation;

class UiSkeleton : public Graphic {
public:
    UiSkeleton();

    // The animation shown; taken from the same object at Awake when unset.
    Ref<SkeletonAnimation> skeleton;
    float unitsTall = 2.2f;
    glm::vec2 origin{0.5f, 0.0f};
    bool flipX = false;

    // Where a skeleton-space point lands in window pixels when drawn into `rect`.
    glm::vec2 Place(const UiRect& rect, glm::vec2 skeletonPoint) const;

    void Draw(RenderBackend& backend, const UiDrawArgs& args) override;

protected:
    void Awake() override;

private:
    // The animation to draw (binding it when set late), or nullptr.
    SkeletonAnimation* Bound();

    SkeletonMesh mesh_;
    std::vector<Vertex> screen_;
    std::vector<int> scratch_;
    bool warned_ = false;
};

}  // namespace engine
