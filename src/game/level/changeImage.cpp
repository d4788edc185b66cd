/*
 * Keeps the swap button's picture, icons and star effect in step with the character under control.
 * UpdateImage takes its answer from FireControlled, switches the icon pair, and schedules
 * StopAnimators by name. The fire and water flags carry over between updates and decide whether a
 * star is due.
 */
#include "game/level/changeImage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterController.h"
#include "game/level/GameManager.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
void SetAnimating(const engine::Ref<engine::Component>& animator, bool on) {
    if (engine::Component* a = animator.get()) a->SetEnabled(on);
}

}  // namespace

void changeImage::Awake() {
    ExposeMethod("StopAnimators", [this] { StopAnimators(); });
}

void changeImage::Start() {
    if (!Pfire) Pfire = world().FindWithTag("Player");
    if (!Pwater) Pwater = world().FindWithTag("PlayerIce");
    // With both flags up, the first update makes a star whichever character starts.
    fire = water = true;
    UpdateImage();
}

bool changeImage::FireControlled() const {
    if (GameManager* run = GameManager::LiveInstance()) return run->fire;
    if (CharacterController::isFireControlled) return CharacterController::isFireControlled();
    return true;
}

void changeImage::UpdateImage() {
    // Drops the stop left by an earlier swap; after a second swap 0.2 s later it would cut the new
    // animation at 0.1 s.
    CancelInvoke("StopAnimators");
    const bool isFire = FireControlled();
    const engine::Image* look = isFire ? ima2.get() : ima1.get();
    if (engine::Image* image = myImage.get(); image && look) {
        image->sprite = look->sprite;
        image->color = look->color;
    }
    SetShown(isFire ? iconWater : iconFire, false);
    SetAnimating(isFire ? iconWaterAnimator : iconFireAnimator, false);
    SetShown(isFire ? iconFire : iconWater, true);
    SetAnimating(isFire ? iconFireAnimator : iconWaterAnimator, true);
    const bool starDue = isFire ? fire : water;
    if (EffectStar.valid() && starDue) {
        if (engine::GameObject* at = (isFire ? Pfire : Pwater).get()) {
            world().Instantiate(EffectStar, at->transform().position(), at->transform().rotation());
            stars_++;
        }
        // Flips even when the character's object is gone, so a repeated update for the same
        // character finds its flag down.
        fire = !isFire;
        water = isFire;
    }
    Invoke("StopAnimators", kAnimationStop);
}

void changeImage::StopAnimators() {
    SetAnimating(iconFireAnimator, false);
    SetAnimating(iconWaterAnimator, false);
}

}  // namespace game
