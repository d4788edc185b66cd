#pragma once
// The box detector on a character: isCollisionBox is set when a collision begins with an object
// on physics layer 10 (boxes) and cleared when a collision with such an object ends.
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"

namespace game {

class TargetBoxDetech : public engine::Component {
public:
    static constexpr int kBoxLayer = 10;

    bool isCollisionBox = false;
    bool IsCollisionBox() const { return isCollisionBox; }

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
};

}  // namespace game
