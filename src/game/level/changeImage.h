#pragma once
// The swap button's picture (a per-level singleton): it shows which character is under
// control. UpdateImage() runs at start and after every swap (the level run calls it):
//   fire character controlled: myImage takes ima2's sprite and colour, iconWater is hidden
//   (animator off) and iconFire shown (animator on); a copy of EffectStar is made at the fire
//   character when `fire` is set, then fire = false and water = true;
//   ice character controlled: the same with ima1, iconWater and the ice character, then
//   fire = true and water = false.
// 0.3 s later both icon animators go off. The star so marks each change of control, never a
// second update for the same character.
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/core/Singleton.h"

namespace engine {
class Component;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class changeImage : public Singleton<changeImage> {
public:
    static constexpr float kAnimationStop = 0.3f;

    engine::Ref<engine::Image> myImage, ima1, ima2;
    engine::Ref<engine::GameObject> iconFire, iconWater;
    // The icons' animators (any component: switched on and off), optional.
    engine::Ref<engine::Component> iconFireAnimator, iconWaterAnimator;
    engine::Prefab EffectStar;  // optional
    engine::Ref<engine::GameObject> Pfire, Pwater;
    bool fire = true, water = true;

    void UpdateImage();
    // Stars made so far.
    int starCount() const { return stars_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void StopAnimators();
    bool FireControlled() const;

    int stars_ = 0;
};

}  // namespace game
