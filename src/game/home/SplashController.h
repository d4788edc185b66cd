#pragma once
// The join button of the older splash: DoJoinGame loads the home scene (build index 1) through
// the scene routing.
#include "engine/scene/Component.h"
#include "game/core/SceneIndex.h"

namespace game {

class SplashController : public engine::Component {
public:
    void DoJoinGame();
};

}  // namespace game
