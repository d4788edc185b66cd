#pragma once
// What the fire and the ice character have in common: reading the on-screen controls, running
// with smoothing, jumping, the ground and push probes, facing, the landing timers, the choice of
// the movement animation, the drawing order, and the level contacts (deadly pools, carrying
// platforms, snow, keys, checkpoints), death and the revive.
//
// FireController and IceController are per-level singleton components that inherit this class
// next to Singleton<T> and forward their engine calls here. The two differ only by the Twin
// record they hand in (sounds, tags, the run test, the checkpoint slot, the ground-contact
// rule).
//
// Every frame (Update): when this character is the controlled one and canMove, horizontalMove =
// "Horizontal" x runSpeed and a jump press is latched and tried (Jump()); the ground probe (a
// flat 0.2-wide segment at the feet, against the solid colliders of m_WhatIsGround: trigger
// areas are never ground), the landing timer and the push probe (a point pushOffset ahead and
// up, a collider tagged "box" on whatIsObstaclePush).
// Every physics step (FixedUpdate): Move(horizontalMove x fixed step), then unless isWin the
// movement animation and the landing rules.
//
// The jump latch: a press of "Jump" (the axis reaching 1) latches one request. A held button
// latches nothing more until it is let go, so holding jump through a fall does not jump again on
// landing; the request is dropped on the first grounded physics step.
//
// Contacts (after each physics step): a ground contact (a point below the feet + 0.1 that is not
// a pure wall, or two points level with each other) carries the character on that object unless
// it is "snow", "Finish" or its own pool; "snow"/"freeze" block jumping while touched; a deadly
// pool or "black" calls CharacterDead(). A death counts once until the revive. With a heart the
// controls are released 0.3 s after death and again 1.5 s later, one heart is paid and Revive()
// puts the character at its checkpoint (the level's LevelManager) or, without a store, at hs;
// movement comes back 0.5 s after (unless it died again meanwhile). When both characters died
// counting on the same last heart, the second finds none at the payment and goes to levelDie.
// A jump lands only once the character no longer rises (the feet probe still finds the ground
// on the step after take-off).
//
// Win: OpenDoorrr() stops it, DelayMoveCenterDoor() walks it to its door's victory point 0.5 s
// later, SetWinAnimation() cheers and, unless a new skin was freed (NewSkinID != 0), shrinks it
// into the door over 3 s and hides it.
//
// Seams bound by later level code (all static, shared by both characters; unbound = stated
// fallback):
//   isFireControlled   the level run manager's `fire` flag; unbound: the fire character is the
//                      controlled one.
//   resetCameraSmooth  the level run manager's ResetSmoothTime, called while there is
//                      horizontal input; unbound: nothing.
//   releaseControls    the HUD's ResetControl; unbound: engine::Input::ReleaseAll().
//   levelDie           GameManager.Die() (time scale 0 and the revive offer) when a character
//                      dies with no heart; unbound: the level freezes (time scale 0) and an error
//                      line says that no revive offer can open.
//   takeEffect         takes an effect by kind from the effect pool and places it; returns the
//                      object or null; unbound: no effect.
//   returnEffect       gives the object back to the pool after the delay; unbound: nothing.
//   doorVictoryX       the x of the victory point of this character's door (true: the fire
//                      door); unbound or empty: an error line, and it cheers where it stands.
//   isMeltingIce       whether a ground object is a melting-ice block (its contact does not
//                      move the respawn point hs); unbound: no object is one.
// ClearLevelSeams() unbinds them all; the level's reset (LevelState::Reset) calls it when the
// level goes.
//
// The animation driver: the character's PlayerAnimationController, found on its object at
// Awake. Tests (and scenes without a skeleton) may set animationSink instead; it then receives
// every play request (name, loop, speed, restart).
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Object.h"
#include "game/level/EffectKind.h"

namespace engine {
class Component;
class GameObject;
class Rigidbody2D;
class Collider2D;
class Renderer;
class Collision2D;
}  // namespace engine

namespace game {

class LevelManager;
class PlayerAnimationController;
class TargetBoxDetech;

class CharacterController {
public:
    // The points where the two characters differ.
    struct Twin {
        bool isFire = true;
        std::string_view jumpSound;        // "JumpFire" / "JumpIce"
        bool runWhenAnySpeed = true;       // fire: run when target x != 0; ice: when |x| >= 0.01
        std::string_view ownLiquidTag;     // safe pool, drawn behind it
        std::string_view deadlyLiquidTag;  // the pool that kills it
        std::string_view keyTag;
        std::string_view checkpointTag;  // plus "CheckPointGeneralUse"
        std::string_view noCarryTag;     // besides "snow" and "Finish" on a ground contact
        bool groundedByContact = true;   // fire: a ground contact sets m_Grounded
        EffectKind deathEffect;
        EffectKind reviveEffect;
        std::string_view winCheer;   // "YeahMale" / "YeahFemale"
        float winCheerDelay = 0.0f;  // after the win animation starts
    };

    // Animation requests: (name, loop, speed, restart even when it already plays).
    using AnimationSink = std::function<void(std::string_view, bool, float, bool)>;

    // --- scene values (tuned defaults: a 1.5-unit character at gravity 9.81) ---
    float normalSpeed = 300.0f;  // x fixed step 0.02 s = 6 units/s target speed
    float maxSpeed = 300.0f;
    float minSpeed = 150.0f;
    float runSpeed = 40.0f;
    float m_MovementSmoothing = 0.05f;
    float m_JumpForce = 6.6f;  // vertical speed of a jump: about 2.2 units high
    bool m_AirControl = true;
    std::uint32_t m_WhatIsGround = engine::Physics2D::kDefaultRaycastLayers;
    std::uint32_t whatIsObstaclePush = engine::Physics2D::kDefaultRaycastLayers;
    float pushOffset = 0.45f;
    engine::Ref<engine::GameObject> arrow, sang, Magnet, handObject, posPet, m_GroundCheck;

    // --- state ---
    float currentMovementSmoothing = 0.0f;
    glm::vec3 velocity{0.0f};  // smooth-damp state
    bool canJump = true;
    bool forceJump = true;
    bool jump = false;
    bool isJumping = false;
    bool isJumpDown = false;
    float timeJumpDown = 0.0f;
    bool onAir = false;
    bool isJumpWithSpring = false;
    bool audioJump = true;
    bool m_Grounded = false;
    bool isObstaclePush = false;
    float horizontalMove = 0.0f;
    glm::vec3 targetVelocity{0.0f};
    bool m_FacingRight = true;
    bool canMove = true;
    float timeScaleRunAnim = 1.0f;
    bool isAboveBox = false;
    bool isDoor = false;
    bool isDead = false;
    bool isWin = false;
    bool hasKey = false;
    glm::vec3 hs{0.0f};            // respawn point when the level has no checkpoint store
    std::string lastWinAnimation;  // the win animation picked by SetWinAnimation

    AnimationSink animationSink;

    // --- level seams (see the header comment) ---
    static inline std::function<bool()> isFireControlled;
    static inline std::function<void()> resetCameraSmooth;
    static inline std::function<void()> releaseControls;
    static inline std::function<void()> levelDie;
    static inline std::function<engine::GameObject*(EffectKind, glm::vec2)> takeEffect;
    static inline std::function<void(engine::GameObject&, float)> returnEffect;
    static inline std::function<bool(const engine::GameObject&)> isMeltingIce;
    static inline std::function<std::optional<float>(bool isFire)> doorVictoryX;
    static void ClearLevelSeams();

    static constexpr float kReviveWait = 0.3f;      // death -> revive decision
    static constexpr float kAutoReviveWait = 1.5f;  // decision -> automatic revive
    static constexpr float kMoveBackWait = 0.5f;    // revive -> movement back
    static constexpr float kAudioJumpCooldown = 0.5f;
    static constexpr float kSortingBackDelay = 0.5f;

    virtual ~CharacterController() = default;

    // The character controller on this object, if any.
    static CharacterController* Of(const engine::GameObject& object);
    // The character a collider belongs to: on its object or on one of its parents.
    static CharacterController* OfCollider(const engine::Collider2D& collider);

    const Twin& twin() const { return twin_; }
    bool IsControlled() const;

    void Jump();
    void Move(float move, bool jump);
    void Flip();
    void JumpWithSpring(float jumpForce);
    void SetSortingOrder(bool toLower);
    void SetDoorAnimation(std::string_view name);
    void SetWithChangePlayer();
    void CheckMagnet();
    void SetMagnet(bool active);

    void CharacterDead();
    void Revive();
    void OpenDoorrr();
    void DelayMoveCenterDoor();
    void MoveCenterDoor();
    void SetWinAnimation();

    static constexpr float kDoorWalkSeconds = 0.25f;
    static constexpr float kWalkInSeconds = 3.0f;

    // The smooth-damp of a 3-vector toward target (critically damped spring, no speed cap).
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& currentVelocity,
                                float smoothTime, float deltaTime);

    engine::Rigidbody2D* body() const;

protected:
    CharacterController(engine::Component& self, Twin twin) : self_(self), twin_(twin) {}

    // Forwarded by the components.
    void AwakeCharacter();
    void StartCharacter();
    void UpdateCharacter();
    void FixedUpdateCharacter();
    void CollisionEnter(const engine::Collision2D& c);
    void CollisionStay(const engine::Collision2D& c);
    void CollisionExit(const engine::Collision2D& c);
    void TriggerEnter(engine::Collider2D& other);
    void TriggerExit(engine::Collider2D& other);

private:
    void Play(std::string_view name, bool loop, float speed, bool restart = false);
    float AnimationDuration(std::string_view name) const;
    void ChooseMovementAnimation();
    void ApplyLandingRules();
    void SetHandVisible(bool on);
    void Carry(engine::GameObject& other);
    bool IsGroundContact(const engine::Collision2D& c) const;
    void ReviveDecision();
    void NoHeartLeft();
    void PlayEffect(EffectKind kind, glm::vec2 at);
    void WalkIntoDoor();
    LevelManager* CheckpointStore() const;

    engine::Component& self_;
    Twin twin_;
    engine::Ref<engine::Rigidbody2D> body_;
    engine::Ref<engine::Collider2D> collider_;
    engine::Ref<engine::Renderer> renderer_;
    engine::Ref<TargetBoxDetech> boxDetector_;
    engine::Ref<PlayerAnimationController> animator_;
    bool jumpHeld_ = false;  // the press that latched the last request is still held
};

}  // namespace game
