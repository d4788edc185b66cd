#pragma once
// A heart effect that plays three cycles and goes: pEnd() (an animation event at the end of a
// cycle, also callable by name) counts the cycles; the third destroys the effect's object.
#include "engine/scene/Component.h"

namespace game {

class EffectHeart : public engine::Component {
public:
    static constexpr int kCycles = 3;

    int cycles = 0;

    void pEnd();

protected:
    void Awake() override;
    void Start() override { cycles = 0; }
};

}  // namespace game
