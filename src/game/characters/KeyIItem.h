#pragma once
// The ice key's pickup: touched by the ice character (tag "PlayerIce") it plays "KeyCollect",
// lets the HUD fly the ice key icon from the key to its keyIceRect (after which the HUD shows the
// key), vibrates and hides the key. The character's own trigger rule gives it the key (hasKey);
// the key hides after the physics step's contact calls, so that rule always sees it.
#include "engine/scene/Component.h"

namespace game {

class KeyIItem : public engine::Component {
public:
    static constexpr bool kIsFire = false;

    bool collected() const { return collected_; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool collected_ = false;
};

}  // namespace game
