#pragma once
// The second shared-state button: exactly a controllerRope, with its own statics (shared by
// every ControllRope3 of the level, so the two kinds are two independent groups) and silent.
// `t` is kept for level data; nothing reads it.
#include "game/elements/controllerRope.h"

namespace game {

class ControllRope3 : public SharedButtonGroup<ControllRope3> {
public:
    float t = 0.0f;

protected:
    bool Sounds() const override { return false; }
};

}  // namespace game
