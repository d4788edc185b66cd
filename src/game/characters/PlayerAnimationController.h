#pragma once
// The animation driver of a level character. It plays named animations on the character's
// skeleton ("<nameChar>_<name>", plus "_magnet" while the magnet runs), leaves a puff of dust
// behind a running character, dresses the skeleton in the selected skin and measures the
// landing animations for the movement controller.
//
//   auto& anim = go.AddComponent<game::PlayerAnimationController>();
//   anim.nameChar = "boy";
//   anim.playerSkeleton = &skeletonObject.GetComponent<engine::SkeletonAnimation>();
//   anim.transformPlayer = &go;            // its x scale gives the facing
//   anim.transformSpawSmoke = &feetObject; // where dust appears
//   ...
//   anim.SetAnimation(game::CharacterState::Run, true);     // no restart while it plays
//   anim.SetAnimationWithLoop(game::CharacterState::JumpUp, false);  // always restarts
//
// Start measures jump_down and air_off, listens to ActiveMagnet / DeActiveMagnet (replay the
// current animation once with the new suffix) and UpdateShopSkin (dress again) for the life
// of the scene, and dresses the skeleton.
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class PlayerAnimationController : public engine::Component {
public:
    // Scene values.
    std::string nameChar = "boy";  // "boy" or "girl": animation prefix and skin family
    engine::Ref<engine::SkeletonAnimation> playerSkeleton;
    engine::Ref<engine::GameObject> transformSpawSmoke;  // dust puffs appear here
    engine::Ref<engine::GameObject> transformPlayer;     // the character (facing = x scale)

    // State.
    std::string currentAnimationState;  // the name last played, without prefix or suffix
    float jumpDownAnimDuration = 0.0f;  // measured at Start
    float offAirAnimDuration = 0.0f;
    float timeDelaySpawSmoke = 0.0f;  // dust cool-down left

    static constexpr float kSmokeCooldown = 0.3f;
    static constexpr float kSmokeLifetime = 0.4f;
    static constexpr float kSmokeScale = 0.25f;

    // Seconds of magnet left in the level: the HUD binds it to its magnet countdown when it
    // wakes (GamePlayCanvasController::useMagnet), LevelState::Reset unbinds it. Unbound, it
    // answers 0 (no magnet).
    static std::function<float()> magnetTime;
    static float MagnetTimeLeft();

    // Plays name unless it already plays (forMagnetActive replays it anyway). "run" also
    // leaves a dust puff when the cool-down allows, on every call: a SmokeRuns effect of the
    // level's effect pool at transformSpawSmoke, mirrored when the character faces left,
    // handed back after kSmokeLifetime seconds (no pool in the level: no puff).
    void SetAnimation(std::string_view name, bool loop, float time = 1.0f,
                      bool forMagnetActive = false);
    // Plays name even when it already plays (restart).
    void SetAnimationWithLoop(std::string_view name, bool loop, float time = 1.0f);
    // Seconds of "<nameChar>_<name>" in the skeleton data (0 when there is none).
    float GetTimeDurationAnimation(std::string_view name) const;
    // Dresses the skeleton in the selected skin and shows it at once.
    void SetSkinPlayer();
    // push_2, looped at speed 1 (for animation events).
    void PushFromWall();

    // The full name played for name right now (prefix, and the magnet suffix when it runs).
    std::string FullName(std::string_view name) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Play(std::string_view name, bool loop, float time);
    void SpawnSmoke();
};

}  // namespace game
