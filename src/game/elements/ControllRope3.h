#pragma once
// The second shared-state button: exactly a controllerRope, with its own statics (shared by
// every ControllRope3 of the level, so the two kinds are two independent groups) and silent.
// `t` is kept for level data; nothing reads it.
#include "game/elements/controllerRope.h"

namespace game {

class ControllRope3 : public SharedGateButton {
public:
    float t = 0.0f;

    static inline bool down = false, down1 = false, down2 = false, down3 = false;

    static void ClearShared();

protected:
    bool& Flag(int slot) override;
    bool& WasDown() override { return wasDown_; }
    bool& Down() override { return down; }
    bool Sounds() const override { return false; }
    void Awake() override;

private:
    static inline bool wasDown_ = false;
};

}  // namespace game
