#pragma once
// The aimed beam with one mirror: a ray from `pos2` towards `pos1`, drawn on `lr` from the
// emitter. Hitting a receiver ("pos") opens gate 1 (`Rope`, rest `posR1`, open `posR2`) while
// lit. Hitting a mirror ("guong") shows the second line `lr2` from just off the hit towards
// `pos3`: a receiver there opens gate 2 (`Rope2`, rest `posR4`, open `posR3`), a chain ("xich")
// opens gate 3 (`Rope3`, rest `posR5`, open `posR6`). Gates 2 and 3 keep their state while the
// first ray misses the mirror; a ray that hits nothing changes nothing. The gates slide at
// 1 unit a second. The second ray never counts the mirror it leaves.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class tia2 : public engine::Component {
public:
    static constexpr float kGateSpeed = 1.0f;
    // Where the second line starts, from the mirror hit.
    static constexpr glm::vec2 kSecondStart{-0.03f, 0.03f};

    engine::Ref<engine::LineRenderer> lr, lr2;
    engine::Ref<engine::GameObject> pos1, pos2, pos3, pos4;
    engine::Ref<engine::GameObject> Rope, posR1, posR2;
    engine::Ref<engine::GameObject> Rope2, posR3, posR4;
    engine::Ref<engine::GameObject> Rope3, posR5, posR6;
    bool move = false, move2 = false, move3 = false;
    bool ler2 = false;
    glm::vec2 pos{0.0f, 0.0f}, pos02{0.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;

private:
    void Beam();
};

}  // namespace game
