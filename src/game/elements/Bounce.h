#pragma once
// The spring (its object tagged "spring"): a character landing on it is thrown up.
//
// When a collision begins with an object whose tag contains "Player": a character on it gets
// JumpWithSpring(jumpHeight) (the upward impulse; the character ignores further throws until
// its contact with the spring ends), "jump" plays through the AudioManager and, when effects
// are on, bounceSfx once on the spring's own source; then, for any such object, the animator
// trigger "Bounce" (the compress-and-release clip) fires. An object with no character
// controller only animates. Each throw notes one press (ElementUse Pressed).
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class ClipAnimator;
}  // namespace engine

namespace game {

class Bounce : public engine::Component {
public:
    // The upward impulse given to a character of mass 1: 10 throws it about 5 units high.
    float jumpHeight = 10.0f;
    engine::AudioClipPtr bounceSfx;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ClipAnimator> myAnim;
    bool boingBuzz = false;  // kept for the scenes; nothing reads it

protected:
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace game
