#pragma once
// A loading panel that never stays up for good: hideSeconds (20) of real time after it is
// shown (enabled), it switches its object off.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

class LoadingPanel : public engine::Component {
public:
    float hideSeconds = 20.0f;

protected:
    void OnEnable() override;

private:
    engine::Routine HideLater();
};

}  // namespace game
