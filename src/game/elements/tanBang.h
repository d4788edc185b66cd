#pragma once
// The melter of a snow block (tag "snow"): once `tanbang` is set (a red beam sets it), the
// water `water` shows and its sprite widens by 0.07 a frame from 0 to its designed width; then
// the block's collider goes off and the block deactivates, the water stays. It runs once and
// finishes even when the beam leaves. The water must not be a child of the block.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class tanBang : public engine::Component {
public:
    static constexpr float kGrowthPerFrame = 0.07f;

    engine::Ref<engine::GameObject> water;
    engine::Ref<engine::SpriteRenderer> waterSprite;  // found at start
    float waterSize = 0.0f;                           // its width as designed
    bool tanbang = false;                             // melting in progress
    float snowScaleMax = 1.0f;                        // not read

    void tan(bool on) { tanbang = on; }

protected:
    void Start() override;
    void Update() override;

private:
    bool noted_ = false;
};

}  // namespace game
