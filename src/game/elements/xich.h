#pragma once
// A segment of the winding chain: it hangs down from its object's origin, drawn by `sr` (a
// rounded bar of the segment's width and drawn height h, its links scrolled by movexich) with a
// capsule collider `col` (height c, on a child scaled so that c = 8.2 spans the drawn 5 units).
// The segments are tagged "xich" (beams stop on them); the collider is a trigger, so the
// characters and the chain's own head pass it.
//
// While the chain winds (the static `len`, shared by every segment), each frame (not scaled by
// time) a shortening segment (`xichlen` true) loses 0.01 of h and 0.02 of c, a lengthening one
// gains them; a shortening segment reaching h 0.35 (c 1) or a lengthening one reaching h 5
// (c 8.2) stops the whole chain. While the game is paused (time scale 0) it does not wind. `end`,
// when set, is kept at the segment's lower end (the chain head hangs there). A segment clears `len`
// when it starts; only the chain head (dauxich) sets it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CapsuleCollider2D;
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

class xich : public engine::Component {
public:
    static constexpr float kShortest = 0.35f, kShortestCollider = 1.0f;
    static constexpr float kLongest = 5.0f, kLongestCollider = 8.2f;
    // The collider child's height scale: c = 8.2 spans h = 5.
    static constexpr float kColliderScale = kLongest / kLongestCollider;

    engine::Ref<engine::ShapeRenderer> sr;
    engine::Ref<engine::CapsuleCollider2D> col;
    bool xichlen = true;
    engine::Ref<engine::GameObject> end;

    static inline bool len = false;

    // The drawn height h.
    float height() const;
    // Sets the drawn height and the collider's (widths unchanged), hanging from the origin.
    void Apply(float h, float c);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void KeepEnd();
};

}  // namespace game
