#pragma once
// A timed scene change: each time it is enabled a countdown of startSeconds (5) of real time
// starts; when it reaches 0 the scene named NextScenes is loaded through the scene routing and
// the countdown is set to restartSeconds (150), so a load that never happens is asked again.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class LoadingScenesControll : public engine::Component {
public:
    std::string NextScenes;
    float startSeconds = 5.0f;
    float restartSeconds = 150.0f;

    float countdown() const { return countdown_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float countdown_ = 0.0f;
};

}  // namespace game
