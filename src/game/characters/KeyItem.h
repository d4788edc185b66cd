#pragma once
// A key's pickup (the fire key KeyFItem, the ice key KeyIItem): touched by its own character
// (tag "Player" for the fire key, "PlayerIce" for the ice key) it plays "KeyCollect", lets the
// HUD fly that key's icon from the key to its rect in the HUD (keyFireRect / keyIceRect, after
// which the HUD shows the key), vibrates and hides the key. The character's own trigger rule
// gives it the key (hasKey); the key hides after the physics step's contact calls, so that rule
// always sees it.
#include "engine/scene/Component.h"

namespace game {

class KeyItem : public engine::Component {
public:
    bool isFire() const { return isFire_; }
    bool collected() const { return collected_; }

protected:
    explicit KeyItem(bool isFire) : isFire_(isFire) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool isFire_;
    bool collected_ = false;
};

}  // namespace game
