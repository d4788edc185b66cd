#pragma once
// A door both characters enter together. openVaF / openVaI are raised on every physics step
// while the fire character (tag "Player") / the ice character ("PlayerIce") overlaps it holding
// its key, and cleared when it leaves. Every frame openVa is raised while both are in (the
// level run then declares the win: the door asks GameManager::CheckWin(0) on those frames, as a
// level with a shared door has no fire door to ask), cleared otherwise; the first time both are
// in, one copy of heartEffect appears at pos1.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
}

namespace game {

class openDoorVa : public engine::Component {
public:
    bool openVaF = false, openVaI = false;
    engine::Prefab heartEffect;            // the effect shown once
    engine::Ref<engine::GameObject> pos1;  // where the effect is shown
    engine::Ref<engine::GameObject> VaDoor;
    bool win = false;  // the heart effect is still to be shown

    static inline bool openVa = false;

    // The copy of heartEffect made when both characters first stood in the door.
    engine::GameObject* shownEffect() const { return shownEffect_.get(); }

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> shownEffect_;
};

}  // namespace game
