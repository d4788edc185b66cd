/*
 * Drives one of the paired characters, with twin_ supplying what differs between them: tags,
 * sounds, effects and the isFire flag. UpdateCharacter turns input and ground probes into
 * horizontalMove, jump and m_Grounded; FixedUpdateCharacter then moves the body, picks an
 * animation and settles landings. Contact callbacks adjust grounding, the parent and canJump in
 * between. CharacterDead freezes the body and schedules ReviveDecision, which leads to Revive or
 * NoHeartLeft. The win runs from MoveCenterDoor through SetWinAnimation to WalkIntoDoor. Delayed
 * steps are named invokes, so a later event can cancel them by name.
 */
#include "game/characters/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterState.h"
#include "game/characters/LevelManager.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/core/API.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/home/UIManager.h"

namespace game {

namespace {

// Accepted by both characters, besides the checkpoint tag that twin_ gives each of them.
constexpr std::string_view kGeneralCheckpointTag = "CheckPointGeneralUse";

bool IsSnowy(const engine::GameObject& o) {
    return o.CompareTag("snow") || o.CompareTag("freeze");
}

// An empty or dead reference is skipped, so a scene may leave out optional objects such as the
// arrow or the hand.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

// Each hook cleared here is tested before it is called, so the character keeps working without
// them. animationSink is not among them and stays set.
void CharacterController::ClearLevelSeams() {
    isFireControlled = nullptr;
    resetCameraSmooth = nullptr;
    releaseControls = nullptr;
    levelDie = nullptr;
    takeEffect = nullptr;
    returnEffect = nullptr;
    isMeltingIce = nullptr;
    doorVictoryX = nullptr;
}

CharacterController* CharacterController::Of(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (auto* character = dynamic_cast<CharacterController*>(c.get())) return character;
    return nullptr;
}

// Climbs from the collider's object to the root, so a collider on a child object still leads to
// its character. The nearest character up the chain wins; null means there is none.
CharacterController* CharacterController::OfCollider(const engine::Collider2D& collider) {
    for (const engine::Transform* t = &collider.gameObject().transform(); t; t = t->parent())
        if (CharacterController* c = Of(t->gameObject())) return c;
    return nullptr;
}

// Without a hook the fire character counts as the controlled one and the other stands still.
bool CharacterController::IsControlled() const {
    const bool fire = isFireControlled ? isFireControlled() : true;
    return fire == twin_.isFire;
}

engine::Rigidbody2D* CharacterController::body() const {
    return body_.get();
}

// --- lifecycle -------------------------------------------------------------------------------

void CharacterController::AwakeCharacter() {
    engine::GameObject& go = self_.gameObject();
    body_ = go.GetComponent<engine::Rigidbody2D>();
    collider_ = go.GetComponent<engine::Collider2D>();
    renderer_ = go.GetComponentInChildren<engine::Renderer>(true);
    boxDetector_ = go.GetComponent<TargetBoxDetech>();
    animator_ = go.GetComponent<PlayerAnimationController>();
    // Only reported, not fatal: the code that uses body() tests it for null.
    if (!body_) engine::Log::Error(go.name() + ": the character has no Rigidbody2D");
}

void CharacterController::StartCharacter() {
    isDead = false;
    hasKey = false;
    canMove = true;
    canJump = true;
    runSpeed = normalSpeed;
    Play(CharacterState::Idle, true, 1.0f);
}

void CharacterController::UpdateCharacter() {
    engine::GameObject& go = self_.gameObject();
    if (IsControlled() && go.activeInHierarchy() && canMove) {
        runSpeed = normalSpeed;
        horizontalMove = engine::Input::GetAxis("Horizontal") * runSpeed;
        const bool pressed = engine::Input::GetAxis("Jump") >= 1.0f;
        // The latch turns a held button into a single jump: it is set when a press is taken and
        // cleared only when the button is seen released.
        if (!pressed) jumpHeld_ = false;
        if (!jump) {
            jump = pressed && !jumpHeld_;
            if (jump) jumpHeld_ = true;
            // The ground probe comes later in this method, so the jump relies on m_Grounded from
            // the previous update and the contacts since then.
            Jump();
        }
        if (horizontalMove != 0.0f && resetCameraSmooth) resetCameraSmooth();
    } else {
        // Clearing both stops a character that loses control or may not move from acting on its
        // last input.
        horizontalMove = 0.0f;
        jump = false;
    }

    const glm::vec2 p = self_.transform().position();
    // Found afresh each update by a flat probe 0.2 wide at the feet: at x = 3 it spans 2.9 to 3.1.
    // Contact callbacks may set it again before the next update.
    m_Grounded = false;
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapAreaAll({p.x - 0.1f, p.y}, {p.x + 0.1f, p.y}, m_WhatIsGround)) {
        // Neither its own collider nor a trigger area (a pool, a checkpoint, a key) is ground:
        // a character jumping inside a tall area would otherwise jump again in mid-air.
        if (&c->gameObject() == &go || c->isTrigger()) continue;
        m_Grounded = true;
        break;
    }

    // While this timer runs, the idle animation does not replace the landing one.
    if (isJumpDown) {
        if (timeJumpDown > 0.0f) timeJumpDown -= engine::Time::deltaTime();
        if (timeJumpDown <= 0.0f) isJumpDown = false;
    }

    // The probe is a single point ahead of the character. At (3, 1) with a pushOffset of 0.5 it is
    // (3.5, 1.5) facing right and (2.5, 1.5) facing left.
    const float side = m_FacingRight ? pushOffset : -pushOffset;
    const glm::vec2 probe{p.x + side, p.y + pushOffset};
    isObstaclePush = false;
    if (engine::Collider2D* c = engine::Physics2D::OverlapArea(probe, probe, whatIsObstaclePush))
        isObstaclePush = c->gameObject().CompareTag("box");
}

void CharacterController::FixedUpdateCharacter() {
    // Move comes first because the animation choice reads the targetVelocity it sets. The product
    // is used as a velocity: a horizontalMove of 200 with a step of 0.02 asks for a speed of 4.
    Move(horizontalMove * engine::Time::fixedDeltaTime(), false);
    // From here on the win sequence chooses the animations, and the movement rules would replace
    // them.
    if (isWin) return;
    ChooseMovementAnimation();
    ApplyLandingRules();
}

// --- motion ----------------------------------------------------------------------------------

void CharacterController::Jump() {
    // forceJump is a separate lock from canJump: contacts can switch canJump back on during the
    // pause after a revive, while forceJump stays off until MoveBack.
    if (!(m_Grounded && jump && canJump && forceJump)) return;
    engine::Rigidbody2D* rb = body();
    if (!rb) return;
    // Replaces the vertical speed instead of adding to it, so a take-off is equally strong
    // whatever the body was doing, and keeps the run speed.
    rb->SetVelocity({rb->velocity().x, m_JumpForce});
    jump = false;
    // Jumps within the cooldown still happen but make no sound.
    if (audioJump) {
        audioJump = false;
        self_.CancelInvoke("EnableAudioJump");
        self_.Invoke("EnableAudioJump", kAudioJumpCooldown, [this] { audioJump = true; });
        AudioManager::Instance().Shot(twin_.jumpSound);
    }
    // Leaves a platform that carries the character, which would otherwise drag it along in the
    // air.
    self_.transform().SetParent(nullptr);
    Play(CharacterState::JumpUp, false, 1.0f, true);
    isJumping = true;
    isJumpDown = false;
}

void CharacterController::Move(float move, bool) {
    const float target = move != 0.0f ? m_MovementSmoothing : 0.0f;
    const float rate = move != 0.0f ? 2.0f : 4.0f;
    // The smoothing time closes part of its gap each step: with a step of 0.02 that is 4% while
    // moving and 8% while stopping. The clamp keeps a long step from passing the goal.
    const float t = std::clamp(engine::Time::fixedDeltaTime() * rate, 0.0f, 1.0f);
    currentMovementSmoothing += (target - currentMovementSmoothing) * t;

    if (!canMove || (!m_Grounded && !m_AirControl)) return;
    engine::Rigidbody2D* rb = body();
    if (!rb) return;
    const glm::vec2 v = rb->velocity();
    // The target keeps the current vertical speed, so the damping changes only the horizontal part
    // and leaves gravity and jumps alone.
    targetVelocity = {move, v.y, 0.0f};
    const glm::vec3 next = SmoothDamp({v.x, v.y, 0.0f}, targetVelocity, velocity,
                                      currentMovementSmoothing, engine::Time::fixedDeltaTime());
    rb->SetVelocity({next.x, next.y});
    if ((move > 0.0f && !m_FacingRight) || (move < 0.0f && m_FacingRight)) Flip();
}

// A critically damped spring: currentVelocity carries the rate of change from one step to the
// next, so the caller must pass the same variable each time. From 0 towards 4 with a smoothTime of
// 0.1 and a step of 0.02, the first result is about 0.25, and later steps speed up.
glm::vec3 CharacterController::SmoothDamp(glm::vec3 current, glm::vec3 target,
                                          glm::vec3& currentVelocity, float smoothTime,
                                          float deltaTime) {
    // The smoothing time decays towards 0 while the character stands; the floor keeps the division
    // below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: for x = 0.4 the divisor is about 1.492 and the
    // factor 0.670.
    const float factor = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * factor;
    glm::vec3 output = target + (change + temp) * factor;
    // Never overshoot the target.
    const glm::vec3 toTarget = target - current;
    const glm::vec3 past = output - target;
    // A positive dot product means the result lies beyond the target as seen from the start, so it
    // is set to the target and the rate to zero.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
        output = target;
        currentVelocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

// Facing is stored twice, in the flag and in the sign of the x scale, and both must change
// together.
void CharacterController::Flip() {
    m_FacingRight = !m_FacingRight;
    engine::Transform& t = self_.transform();
    glm::vec2 s = t.localScale();
    s.x = -s.x;
    t.SetLocalScale(s);
}

void CharacterController::JumpWithSpring(float jumpForce) {
    // Gives one push per visit to a spring; CollisionExit from the spring allows the next.
    if (isJumpWithSpring) return;
    isJumpWithSpring = true;
    engine::Rigidbody2D* rb = body();
    if (!rb) return;
    // Limits the speed brought into the spring so that the impulse decides the launch. With a
    // jumpForce of 100 and a step of 0.02 the cap is 1, and a velocity of (3, 4), length 5,
    // becomes (0.6, 0.8).
    const float cap = jumpForce * 0.5f * engine::Time::fixedDeltaTime();
    glm::vec2 v = rb->velocity();
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len > cap && len > 0.0f) v *= cap / len;
    rb->SetVelocity(v);
    rb->AddForce(self_.transform().up() * jumpForce, engine::ForceMode2D::Impulse);
}

// Stops the run but keeps the vertical speed, so a character in the air goes on falling.
void CharacterController::SetWithChangePlayer() {
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0.0f, rb->velocity().y});
}

void CharacterController::SetSortingOrder(bool toLower) {
    engine::Renderer* r = renderer_.get();
    if (!r) return;
    r->SetSortingLayer(toLower ? "Default" : "Ground");
    r->SetOrderInLayer(toLower ? -5 : 1000);
}

void CharacterController::SetDoorAnimation(std::string_view name) {
    // Taken only when standing. isDoor then keeps ChooseMovementAnimation from putting idle over
    // the door animation.
    if (isJumping || std::fabs(targetVelocity.x) >= 0.01f) return;
    isDoor = true;
    Play(name, true, 1.0f);
}

void CharacterController::CheckMagnet() {
    SetMagnet(PlayerAnimationController::MagnetTimeLeft() > 0.0f);
}

void CharacterController::SetMagnet(bool active) {
    SetActive(Magnet, active);
}

// --- animation -------------------------------------------------------------------------------

void CharacterController::Play(std::string_view name, bool loop, float speed, bool restart) {
    // A sink takes the place of the animator entirely. Without either, the request is dropped.
    if (animationSink) {
        animationSink(name, loop, speed, restart);
    } else if (PlayerAnimationController* a = animator_.get()) {
        if (restart)
            a->SetAnimationWithLoop(name, loop, speed);
        else
            a->SetAnimation(name, loop, speed);
    }
}

float CharacterController::AnimationDuration(std::string_view name) const {
    const PlayerAnimationController* a = animator_.get();
    // With no animator the landing timer gets no animation time, so idle may return almost at
    // once.
    if (!a) return 0.0f;
    if (name == CharacterState::JumpDown) return a->jumpDownAnimDuration;
    return a->offAirAnimDuration;
}

void CharacterController::SetHandVisible(bool on) {
    SetActive(handObject, on);
}

void CharacterController::ChooseMovementAnimation() {
    const float speed = std::fabs(targetVelocity.x);
    // Playback follows the speed, so a target speed of 4 plays at 2.0; below 0.1 the normal rate
    // is used instead of a nearly frozen one.
    timeScaleRunAnim = speed >= 0.1f ? speed * 0.5f : 1.0f;
    const bool airborne = isJumping || onAir;
    if (isObstaclePush) {
        // In the air the jump or fall animation already playing is left alone.
        if (airborne) return;
        if (speed >= 0.01f) {
            if (!canMove) return;
            SetHandVisible(true);
            Play(CharacterState::Push, true, timeScaleRunAnim);
        } else if (!isJumpDown && !isDoor) {
            SetHandVisible(false);
            Play(CharacterState::Idle, true, 1.0f);
        }
        return;
    }
    SetHandVisible(false);
    if (airborne) return;
    const bool running = twin_.runWhenAnySpeed ? targetVelocity.x != 0.0f : speed >= 0.01f;
    if (running) {
        if (!canMove) return;
        const bool onRollingBox = isAboveBox && boxDetector_ && boxDetector_->IsCollisionBox();
        Play(onRollingBox ? CharacterState::Push2 : CharacterState::Run, true, timeScaleRunAnim);
    } else if (!isJumpDown && !isDoor) {
        Play(CharacterState::Idle, true, 1.0f);
    }
}

void CharacterController::ApplyLandingRules() {
    const engine::Rigidbody2D* rb = body();
    const float vy = rb ? rb->velocity().y : 0.0f;
    if (m_Grounded) {
        // A press made in the air sets jump without a take-off. Dropping it on the ground keeps it
        // from blocking the next press, and a button still held is stopped by jumpHeld_.
        jump = false;
        // The ground probe still finds the ground on the step right after take-off; a jump
        // only lands once the character no longer rises.
        if (isJumping && vy <= 0.1f) {
            isJumping = false;
            if (!isJumpDown) {
                isJumpDown = true;
                timeJumpDown = AnimationDuration(CharacterState::JumpDown) + 0.05f;
                Play(CharacterState::JumpDown, false, 2.0f, true);
            }
        }
        if (onAir) {
            SetHandVisible(false);
            onAir = false;
            // When a jump landing has just begun above, its animation is kept and the one for a
            // plain fall is not started over it.
            if (!isJumpDown) {
                isJumpDown = true;
                timeJumpDown = AnimationDuration(CharacterState::AirOff);
                Play(CharacterState::AirOff, false, 3.0f, true);
            }
        }
    }
    // Covers falls that did not begin with a jump. The threshold of 1 ignores small bumps: a
    // vertical speed of -0.5 changes nothing, -1.2 starts the air animation.
    if (!m_Grounded && std::fabs(vy) >= 1.0f && !isJumping) {
        onAir = true;
        Play(CharacterState::AirOn, true, 1.0f);
    }
}

// --- contacts --------------------------------------------------------------------------------

bool CharacterController::IsGroundContact(const engine::Collision2D& c) const {
    // Allows 0.1 above the origin: at y = 2, points below 2.1 count as under the feet.
    const float feet = self_.transform().position().y + 0.1f;
    const auto& points = c.contacts();
    // A normal with x of 1 or -1 belongs to an upright wall, which must not count as ground.
    if (points.size() == 1)
        return points[0].point.y < feet && std::fabs(points[0].normal.x) != 1.0f;
    // Two points at the same height mean a level surface, whereas points on a wall lie one above
    // the other.
    if (points.size() == 2)
        return points[0].point.y == points[1].point.y && points[0].point.y < feet;
    return false;
}

// Makes the character a child of what it stands on, so it moves along with it.
void CharacterController::Carry(engine::GameObject& other) {
    if (other.CompareTag("snow") || other.CompareTag("Finish") ||
        other.CompareTag(twin_.noCarryTag))
        return;
    // CollisionStay calls this repeatedly; the test avoids setting the same parent again.
    if (self_.transform().parent() == &other.transform()) return;
    if (other.transform().IsChildOf(self_.transform())) return;  // never a cycle
    self_.transform().SetParent(&other.transform());
}

void CharacterController::CollisionEnter(const engine::Collision2D& c) {
    engine::GameObject& other = c.gameObject();
    const bool colliderOn = collider_ && collider_->enabled();
    if (colliderOn && !other.CompareTag("box") && IsGroundContact(c)) {
        if (twin_.groundedByContact) m_Grounded = true;
        Carry(other);
    }
    if (IsSnowy(other)) canJump = false;
    // A box never carries the character but can still be ground, when its single contact point
    // lies below the origin.
    if (other.CompareTag("box") && c.contactCount() == 1 &&
        c.GetContact(0).point.y < self_.transform().position().y)
        m_Grounded = true;
}

void CharacterController::CollisionStay(const engine::Collision2D& c) {
    engine::GameObject& other = c.gameObject();
    const bool colliderOn = collider_ && collider_->enabled();
    // As for a beginning contact, "below the character" allows 0.1 above its origin: a body
    // resting on exact shapes touches a little above the feet point.
    const float y = self_.transform().position().y + 0.1f;
    const engine::Rigidbody2D* rb = body();
    const float vy = rb ? rb->velocity().y : 0.0f;
    if (colliderOn && !other.CompareTag("box") && !other.CompareTag(twin_.deadlyLiquidTag) &&
        !other.CompareTag("black") && !other.CompareTag("Gif")) {
        const auto& points = c.contacts();
        const bool melting = isMeltingIce && isMeltingIce(other);
        if (points.size() == 1 && points[0].point.y < y) {
            // Remembers a spot 1 above the contact, so (5, 2) gives (5, 3); Revive uses it when
            // the level has no checkpoint store. Melting ice is left out because it may be gone by
            // then.
            if (!melting) hs = {points[0].point.x, points[0].point.y + 1.0f, 0.0f};
            // A character still rising past a surface is neither grounded by it nor attached to
            // it.
            if (vy <= 0.1f && std::fabs(points[0].normal.x) != 1.0f) {
                if (twin_.isFire) m_Grounded = true;
                Carry(other);
            }
        } else if (points.size() == 2 && points[0].point.y == points[1].point.y && vy <= 0.1f &&
                   points[0].point.y < y) {
            if (twin_.isFire) m_Grounded = true;
            if (!melting) hs = {points[0].point.x, points[0].point.y + 1.0f, 0.0f};
            Carry(other);
        }
    }
    if (IsSnowy(other)) canJump = false;
    if (other.CompareTag("box") && c.contactCount() == 1 && c.GetContact(0).point.y < y)
        m_Grounded = true;
}

void CharacterController::CollisionExit(const engine::Collision2D& c) {
    engine::GameObject& other = c.gameObject();
    const bool colliderOn = collider_ && collider_->enabled();
    engine::Transform& t = self_.transform();
    // Leaving a PlatformMove object detaches the character whatever its parent is; for other
    // objects only the current parent counts, and only while the collider is on.
    if ((colliderOn && t.parent() == &other.transform()) || other.CompareTag("PlatformMove"))
        t.SetParent(nullptr);
    if (IsSnowy(other)) canJump = true;
    if (other.CompareTag("spring")) isJumpWithSpring = false;
}

void CharacterController::TriggerEnter(engine::Collider2D& collider) {
    engine::GameObject& other = collider.gameObject();
    if (other.CompareTag(twin_.deadlyLiquidTag)) CharacterDead();
    if (other.CompareTag(twin_.ownLiquidTag)) {
        // A return to the pool within the delay must not let the earlier exit bring the character
        // to the front while it is inside.
        self_.CancelInvoke("SortingBack");
        SetSortingOrder(true);
        if (!twin_.isFire) canJump = true;
    }
    if (other.CompareTag("black")) CharacterDead();
    if (other.CompareTag(twin_.keyTag)) hasKey = true;
    if (other.CompareTag(twin_.checkpointTag) || other.CompareTag(kGeneralCheckpointTag))
        if (LevelManager* store = CheckpointStore())
            store->SetCheckPoint(twin_.isFire, &other.transform());
    if (other.CompareTag("Jet")) {
        // Ends the jump state, so the fall rule in ApplyLandingRules may choose the air animation.
        isJumping = false;
        isJumpDown = false;
    }
}

void CharacterController::TriggerExit(engine::Collider2D& collider) {
    if (!collider.gameObject().CompareTag(twin_.ownLiquidTag)) return;
    // Delayed, so the character stays behind for a moment after leaving the liquid; TriggerEnter
    // can still cancel it.
    self_.Invoke("SortingBack", kSortingBackDelay, [this] { SetSortingOrder(false); });
}

// --- death and revive ------------------------------------------------------------------------

void CharacterController::PlayEffect(EffectKind kind, glm::vec2 at) {
    if (!takeEffect) return;
    engine::GameObject* effect = takeEffect(kind, at);
    // Handed back only if an effect was actually taken.
    if (effect && returnEffect) returnEffect(*effect, 2.0f);
}

void CharacterController::CharacterDead() {
    if (isDead) return;  // a second deadly touch in the same step does not pay twice
    forceJump = false;
    AnalyticsService::LogEvent(AnalyticsEvent::LevelFailed(GameConfig::CurrentLevel()));
    isDead = true;
    SetActive(sang, false);
    canJump = false;
    canMove = false;
    // With the collider off, contact callbacks that still arrive skip the carrying and the saving
    // of a standing spot.
    if (collider_) collider_->SetEnabled(false);
    if (renderer_) renderer_->SetEnabled(false);
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
        // Static holds the body where it died until Revive makes it dynamic again.
        rb->SetBodyType(engine::RigidbodyType2D::Static);
    }
    const glm::vec2 p = self_.transform().position();
    PlayEffect(twin_.deathEffect, {p.x, p.y + 0.5f});
    if (API::HasLiveInstance()) API::Instance().Vibrate(engine::HapticPattern::Failure);
    AudioManager::Instance().Shot("Die");
    self_.CancelInvoke("MoveBack");  // a death right after a revive keeps it still
    self_.CancelInvoke("ReviveDecision");
    self_.Invoke("ReviveDecision", kReviveWait, [this] { ReviveDecision(); });
    // Posted last, so listeners find the character already dead, frozen and with its revive
    // decision scheduled.
    EventDispatcher::PostEvent(&self_, EventID::PlayerDead);
}

void CharacterController::ReviveDecision() {
    // Runs once now and again after the wait, so that a button pressed during the wait is not
    // still held at the revive.
    auto release = [] {
        if (releaseControls)
            releaseControls();
        else
            engine::Input::ReleaseAll();
    };
    if (GameConfig::Heart() > 0.0f) {
        release();
        self_.Invoke("AutoRevive", kAutoReviveWait, [this, release] {
            // The level is being left (its scene goes at the end of this frame): the revive
            // would take a heart for a level the player no longer plays.
            if (self_.world().sceneLoadPending()) return;
            release();
            // Both characters may have counted on the last heart: the second one to get here
            // finds none and waits for the revive offer instead of leaving the balance below 0.
            if (GameConfig::Heart() <= 0.0f) {
                NoHeartLeft();
                return;
            }
            GameConfig::SetHeart(GameConfig::Heart() - 1.0f);
            EventDispatcher::PostEvent(&self_, EventID::UpdateCoin);
            Revive();
        });
        return;
    }
    NoHeartLeft();
}

void CharacterController::NoHeartLeft() {
    if (levelDie) {
        levelDie();
    } else {
        // Stops game time, as nothing else would react to the death; Revive sets it back to 1.
        engine::Time::SetTimeScale(0.0f);
        engine::Log::Error(self_.gameObject().name() +
                           ": died with no heart and no level run manager to offer a revive");
    }
}

void CharacterController::Revive() {
    engine::Time::SetTimeScale(1.0f);
    forceJump = false;
    // The character can die again from here on, before MoveBack has returned control, which is why
    // CharacterDead cancels MoveBack.
    isDead = false;
    if (UIManager::HasLiveInstance()) UIManager::Instance().ShowPage("GamePage");
    glm::vec2 at{hs.x, hs.y};
    if (LevelManager* store = CheckpointStore()) {
        const glm::vec3 cp = store->GetCheckPointPos(twin_.isFire);
        at = {cp.x, cp.y};
    }
    // Detached before it is placed, so a former platform no longer moves it away from the revive
    // point.
    self_.transform().SetParent(nullptr);
    self_.transform().SetPosition(at);
    PlayEffect(twin_.reviveEffect, at);
    if (collider_) collider_->SetEnabled(true);
    if (renderer_) renderer_->SetEnabled(true);
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // The body is moved along with the transform, so physics continues from the revive point
        // and not from the place of death.
        rb->SetPosition(at);
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    // Control comes back only after a pause; until then Move and Jump are held off by canMove and
    // forceJump.
    self_.Invoke("MoveBack", kMoveBackWait, [this] {
        forceJump = true;
        canJump = true;
        canMove = true;
    });
    SetActive(sang, true);
    EventDispatcher::PostEvent(&self_, EventID::RevivePlayer);
}

void CharacterController::OpenDoorrr() {
    // Stops FixedUpdateCharacter from choosing animations, so the idle set below stays until the
    // win sequence replaces it.
    isWin = true;
    canMove = false;
    canJump = false;
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0.0f, 0.0f});
    SetActive(arrow, false);
    Play(CharacterState::Idle, true, 1.0f);
}

LevelManager* CharacterController::CheckpointStore() const {
    // Only a store the level has: a checkpoint trigger must not create one.
    if (LevelManager::HasLiveInstance()) return &LevelManager::Instance();
    // May find nothing, so callers test for null: a checkpoint is then not saved, and Revive falls
    // back on hs.
    return self_.world().FindObjectOfType<LevelManager>();
}

void CharacterController::DelayMoveCenterDoor() {
    self_.Invoke("MoveCenterDoor", 0.5, [this] { MoveCenterDoor(); });
}

void CharacterController::MoveCenterDoor() {
    const std::optional<float> x = doorVictoryX ? doorVictoryX(twin_.isFire) : std::nullopt;
    if (!x) {
        // No door to walk to (a rescue level ends at its cage, also when it is replayed with its
        // skin owned already): the win is cheered where the character stands.
        SetWinAnimation();
        return;
    }
    engine::Transform& t = self_.transform();
    const float here = t.position().x;
    glm::vec2 scale = t.localScale();
    // Turns the character towards the door by the sign of its scale: from x = 5 to a door at 8 a
    // scale of -1 becomes 1. Exactly at the door the facing stays as it is.
    if (*x > here) scale.x = std::fabs(scale.x);
    if (*x < here) scale.x = -std::fabs(scale.x);
    t.SetLocalScale(scale);
    m_FacingRight = scale.x > 0.0f;
    Play(CharacterState::Run, true, 1.0f);
    // The walk takes a fixed time, so a door further away means a faster walk.
    engine::Tweens::MoveX(t, *x, kDoorWalkSeconds).SetEase(engine::Ease::Linear).OnComplete([this] {
        SetWinAnimation();
    });
}

void CharacterController::SetWinAnimation() {
    // An owned copy, so the delayed cheer does not depend on the character's data.
    const std::string cheer(twin_.winCheer);
    if (twin_.winCheerDelay > 0.0f)
        self_.Invoke("WinCheer", twin_.winCheerDelay,
                     [cheer] { AudioManager::Instance().Shot(cheer); });
    else
        AudioManager::Instance().Shot(cheer);
    std::string_view name;
    if (PlayerAnimationController::MagnetTimeLeft() > 0.0f)
        name = CharacterState::WinsMagnet[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(CharacterState::WinsMagnet.size())))];
    else
        name = CharacterState::Wins[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(CharacterState::Wins.size())))];
    lastWinAnimation = std::string(name);
    const float duration = animator_ ? animator_->GetTimeDurationAnimation(name) : 0.0f;
    Play(name, true, 1.0f);
    // The walk into the door is left out when a new skin is waiting.
    if (GameConfig::NewSkinID() != 0) return;  // cheer on stage for the new skin
    self_.Invoke("WalkIntoDoor", duration, [this] { WalkIntoDoor(); });
}

void CharacterController::WalkIntoDoor() {
    if (engine::Rigidbody2D* rb = body()) {
        // Without gravity or leftover speed the body does not pull against the upward tween.
        rb->SetGravityScale(0.0f);
        rb->SetVelocity({0.0f, 0.0f});
    }
    Play(CharacterState::AirOn, true, 1.0f);
    engine::Transform& t = self_.transform();
    // Shrinks to a tenth of the current scale, keeping the sign and so the facing, while rising:
    // from y = 2 to 2.65 in the same time.
    engine::Tweens::Scale(t, t.localScale() * 0.1f, kWalkInSeconds);
    engine::Tweens::MoveY(t, t.position().y + 0.65f, kWalkInSeconds).OnComplete([this] {
        if (renderer_) renderer_->SetEnabled(false);
        // Ends what is left of the tweens on this transform once the character is hidden.
        engine::Tweens::Kill(self_.transform());
    });
}

}  // namespace game
