#pragma once
// A small pet that follows a character: pet 0 the fire character, 1 the ice character, 2
// whichever character is controlled (the level run's `fire`).
//
// When enabled it leaves its parent, finds both characters (tags "Player", "PlayerIce") and
// stands at its owner's pet anchor: the character's posPet, or kDefaultAnchor above and behind
// a character that has none. Every frame it moves toward the anchor (pets 0 and 1 at `speed`
// units a second; pet 2 at `speed` x 1.5, its speed easing toward 1.5 while the fire character
// is controlled), with "isMove" set while away from the anchor. Once the level is won it jumps
// to its owner and cheers ("isVic"). It faces the anchor (turning negates its x scale).
#include <glm/vec2.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class petMove : public engine::Component {
public:
    // Where the pet stands beside a character without a posPet anchor (character's space).
    static constexpr glm::vec2 kDefaultAnchor{-0.7f, 1.1f};

    // --- scene values ---
    int pet = 0;
    float speed = 1.0f;
    bool faceRight = true;
    engine::Ref<engine::ClipAnimator> anim;  // optional; gets the bools "isMove" and "isVic"
    engine::Ref<engine::GameObject> Pfire, Pwater;

    // The animator flags as last set.
    bool isMove = false;
    bool isVic = false;

    // Hides the pet.
    void Pbienmat();
    // The owner's anchor in world space (false when the owner is missing).
    bool OwnerAnchor(glm::vec2& anchor, engine::GameObject*& owner) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetFlags(bool move, bool vic);
    void Face(float anchorX);
};

}  // namespace game
