#pragma once
// Position pins for a spinning part (a windmill's blades, a propeller): every frame the object
// is put back at its pinned position, so it turns freely (by its motor or by what pushes it)
// while its centre stays put.
//   ChongChongTransform   pins it where it stood when created (`temp`).
//   ChongChong2Transform  pins it at the fixed world point kPin, (-0.96, -2.73).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

class ChongChongTransform : public engine::Component {
public:
    glm::vec3 temp{0.0f};

protected:
    void Awake() override;
    void Update() override;
};

class ChongChong2Transform : public engine::Component {
public:
    static constexpr glm::vec2 kPin{-0.96f, -2.73f};

protected:
    void Update() override;
};

}  // namespace game
