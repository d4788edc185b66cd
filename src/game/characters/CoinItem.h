#pragma once
// A coin: worth GameConfig::coinValue (100), paid through the level run's CollectCoin.
//
// Touched by either character it is counted at once. Touched by a character's magnet aura
// (an object tagged "Magnet") it starts flying to that character (`targetMove`, the aura's
// parent) at up to 0.15 units a frame and is counted on arriving within 0.1 of the target's
// position + `offset`. While it flies, the characters' touches are ignored.
//
// Once counted the coin takes itself out of play: its trigger is switched off at once (no
// touch counts it again), it plays "coinCollect" (on its animator when it has one, else a
// short grow-and-fade of its own) and then hides.
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class CoinItem : public engine::Component {
public:
    static constexpr float kStepPerFrame = 0.15f;
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kCollectSeconds = 0.25f;

    // --- scene values ---
    engine::Ref<engine::ClipAnimator> animator;  // optional, with a "coinCollect" state
    engine::Ref<engine::GameObject> art;         // what the built-in collect look scales/fades
    glm::vec3 offset{0.0f, 0.2f, 0.0f};
    int coinValue = 0;  // 0: GameConfig::coinValue

    // --- state ---
    bool isMove = false;
    engine::Ref<engine::GameObject> targetMove;

    bool counted() const { return counted_; }

protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Count();
    bool counted_ = false;
};

}  // namespace game
