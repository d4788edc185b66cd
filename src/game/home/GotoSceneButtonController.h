#pragma once
// A button that changes scene: OnButtonPressed loads the scene named GotoSceneName through the
// scene routing (SceneMgr). An empty name is refused with a warning.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class GotoSceneButtonController : public engine::Component {
public:
    std::string GotoSceneName;

    void OnButtonPressed();
};

}  // namespace game
