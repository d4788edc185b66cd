#pragma once
// The fire key's pickup: touched by the fire character (tag "Player") it plays "KeyCollect",
// lets the HUD fly the fire key icon from the key to its keyFireRect (after which the HUD shows the
// key), vibrates and hides the key. The character's own trigger rule gives it the key (hasKey);
// the key hides after the physics step's contact calls, so that rule always sees it.
#include "engine/scene/Component.h"

namespace game {

class KeyFItem : public engine::Component {
public:
    static constexpr bool kIsFire = true;

    bool collected() const { return collected_; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool collected_ = false;
};

}  // namespace game
