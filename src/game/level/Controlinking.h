#pragma once
// The group of on-screen controls of a level: the jump button, the direction pads and the
// object that holds the direction buttons.
//
// ResetAll() lets go of the jump button and of every direction pad (a pad held by a finger
// loses it, as if the finger left); the controls stay released until pressed again.
// DisableMove(visible) shows (true) or hides (false) moveButtons.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class OnScreenControl;
}  // namespace engine

namespace game {

class Controlinking : public engine::Component {
public:
    engine::Ref<engine::OnScreenControl> jumpButton;
    std::vector<engine::Ref<engine::OnScreenControl>> directionPads;
    engine::Ref<engine::GameObject> moveButtons;

    void ResetAll();
    void DisableMove(bool visible);
};

}  // namespace game
