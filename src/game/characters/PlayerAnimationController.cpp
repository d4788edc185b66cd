/*
 * Plays a character's animations by short name, working out the full skeleton name at the moment
 * of playing. SetAnimation filters out repeats and SetAnimationWithLoop does not; both end in
 * Play, which records the name that the filter and the magnet replay rely on. Because the suffix
 * is chosen at play time, a change of magnet state shows only when something plays again, which is
 * why Start subscribes a replay to both magnet events.
 */
#include "game/characters/PlayerAnimationController.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterState.h"
#include "game/core/EventDispatcher.h"
#include "game/level/PoolingManager.h"
#include "game/skins/MixSkinManager.h"

namespace game {

std::function<float()> PlayerAnimationController::magnetTime;

namespace {
// Identity keys of the bus handlers (per listener object).
const char kMagnetKey = 0;
const char kSkinKey = 0;
// The handler's identity is the address of the constant, not its value, so both may be 0 and still
// give different keys.
std::uintptr_t Key(const char& k) {
    return reinterpret_cast<std::uintptr_t>(&k);
}
}  // namespace

float PlayerAnimationController::MagnetTimeLeft() {
    // Calling an empty std::function throws, so the unbound case has to be answered here.
    return magnetTime ? magnetTime() : 0.0f;
}

std::string PlayerAnimationController::FullName(std::string_view name) const {
    // With the magnet running, "run" on a boy becomes "boy_run_magnet"; without it, "boy_run".
    std::string full = nameChar + "_" + std::string(name);
    if (MagnetTimeLeft() > 0.0f) full += CharacterState::MagnetSuffix;
    return full;
}

void PlayerAnimationController::Awake() {
    ExposeMethod("PushFromWall", [this] { PushFromWall(); });
}

void PlayerAnimationController::Start() {
    jumpDownAnimDuration = GetTimeDurationAnimation(CharacterState::JumpDown);
    offAirAnimDuration = GetTimeDurationAnimation(CharacterState::AirOff);

    // Kept for the life of the scene (the bus is emptied at the next load), also while this
    // driver is disabled.
    auto replay = [this](engine::Component*, const std::any&) {
        // The last argument gets past the same-name check, without which the replay would do
        // nothing.
        SetAnimation(currentAnimationState, false, 1.0f, true);
    };
    EventDispatcher::RegisterListener(this, EventID::ActiveMagnet, Key(kMagnetKey), replay);
    EventDispatcher::RegisterListener(this, EventID::DeActiveMagnet, Key(kMagnetKey), replay);
    EventDispatcher::RegisterListener(
        this, EventID::UpdateShopSkin, Key(kSkinKey),
        [this](engine::Component*, const std::any&) { SetSkinPlayer(); });
    SetSkinPlayer();
}

void PlayerAnimationController::Update() {
    if (timeDelaySpawSmoke > 0.0f) timeDelaySpawSmoke -= engine::Time::deltaTime();
}

void PlayerAnimationController::SetAnimation(std::string_view name, bool loop, float time,
                                             bool forMagnetActive) {
    // Comes before the repeat check on purpose: a running character asks for the same animation
    // again and again, and dust must keep appearing although nothing restarts.
    if (name == CharacterState::Run) SpawnSmoke();
    if (name == currentAnimationState && !forMagnetActive) return;
    Play(name, loop, time);
}

void PlayerAnimationController::SetAnimationWithLoop(std::string_view name, bool loop, float time) {
    Play(name, loop, time);
}

void PlayerAnimationController::Play(std::string_view name, bool loop, float time) {
    engine::SkeletonAnimation* ske = playerSkeleton.get();
    if (!ske || !ske->valid()) {
        engine::Log::Warningf("PlayerAnimationController '{}': no skeleton to play '{}' on",
                              gameObject().name(), name);
        return;
    }
    if (name.empty()) return;  // nothing played yet (a magnet change before any animation)
    ske->SetAnimation(0, FullName(name), loop);
    ske->state()->timeScale = time;
    // Reached only after a successful start, so a call that found no skeleton is not taken for a
    // repeat next time. The replay passes a view of this very string, so a copy is made before it
    // is overwritten.
    currentAnimationState = std::string(name);
}

float PlayerAnimationController::GetTimeDurationAnimation(std::string_view name) const {
    const engine::SkeletonAnimation* ske = playerSkeleton.get();
    if (!ske || !ske->valid()) {
        engine::Log::Warningf("PlayerAnimationController '{}': no skeleton to measure '{}'",
                              gameObject().name(), name);
        return 0.0f;
    }
    // Measures the plain animation, without the magnet suffix, even while the magnet runs.
    return ske->AnimationDuration(nameChar + "_" + std::string(name));
}

void PlayerAnimationController::SetSkinPlayer() {
    engine::SkeletonAnimation* ske = playerSkeleton.get();
    if (!ske || !ske->valid()) {
        engine::Log::Warningf("PlayerAnimationController '{}': no skeleton to dress",
                              gameObject().name());
        return;
    }
    MixSkinManager::Instance().SetSkinSkeleton(*ske, nameChar);
    // The order matters: slots go back to the setup pose to pick up the new skin's attachments,
    // the running animation is applied over them, and world transforms are computed last from the
    // result.
    ske->skeleton()->SetSlotsToSetupPose();
    ske->state()->Apply(*ske->skeleton());
    ske->skeleton()->UpdateWorldTransform();
}

void PlayerAnimationController::PushFromWall() {
    SetAnimation(CharacterState::Push2, true, 1.0f, false);
}

void PlayerAnimationController::SpawnSmoke() {
    if (timeDelaySpawSmoke > 0.0f) return;
    // The cool-down starts before the pool is looked up, so a level without one is also asked just
    // once per 0.3 s.
    timeDelaySpawSmoke = kSmokeCooldown;
    PoolingManager* pool = PoolingManager::LiveInstance();
    if (!pool) return;
    engine::GameObject* puff = pool->GetVFX(EffectKind::SmokeRuns);
    if (!puff) return;
    const engine::GameObject* at = transformSpawSmoke.get();
    const engine::GameObject* player = transformPlayer.get();
    puff->transform().SetPosition(at ? at->transform().position() : transform().position());
    const float facing = player ? player->transform().localScale().x : transform().localScale().x;
    puff->transform().SetLocalScale({facing < 0.0f ? -kSmokeScale : kSmokeScale, kSmokeScale});
    pool->DisableObjectWithTime(*puff, kSmokeLifetime);
}

}  // namespace game
