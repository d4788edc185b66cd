#pragma once
// withDelay seconds (game time) after its start, loads the scene whose build index follows the
// active scene's, directly through the engine (no transition, the event bus is not emptied).
// A next index that is not in the scene table gets the engine's error line and nothing loads.
#include "engine/scene/Component.h"

namespace game {

class LoadNextScene : public engine::Component {
public:
    // Scene-set value.
    float withDelay = 2.0f;

protected:
    void Start() override;

private:
    engine::Routine Run();
};

}  // namespace game
