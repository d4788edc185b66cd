#pragma once
// Dresses a character in a fixed skin number once its animation driver dressed it in the
// profile's skin: add it after the PlayerAnimationController, so that its Start runs later.
// Without a SkeletonAnimation on its object it does nothing.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class FixedSkin : public engine::Component {
public:
    int skin = 0;
    // The skeleton's character name ("boy" or "girl").
    std::string nameChar;

protected:
    void Start() override;
};

}  // namespace game
