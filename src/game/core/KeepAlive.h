#pragma once
// Marks its object (its whole hierarchy, from the root) to survive scene loads. The objects of
// the service facade, the sound player, the page navigation and the screen transition carry it.
#include "engine/scene/Component.h"

namespace game {

class KeepAlive : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace game
