/*
 * Keeps a group of targets in view by easing a rig's height and its camera's size on each physics
 * step. Move works out the desired position first, and Zoom then measures the targets from that
 * point, so their order matters. Both carry a velocity from step to step, which the start method
 * clears when it places everything at once.
 */
#include "game/elements/cameraControll.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterController.h"

namespace game {

void cameraControll::Start() {
    if (!m_Camera) m_Camera = gameObject().GetComponentInChildren<engine::Camera>();
    if (!m_Camera)
        engine::Log::Warningf("cameraControll '{}': no camera among its children; it only moves",
                              gameObject().name());
}

void cameraControll::FixedUpdate() {
    Move();
    Zoom();
}

void cameraControll::FindAveragePosition() {
    glm::vec2 sum{0.0f};
    int count = 0;
    for (const auto& t : m_Targets) {
        if (!t || !t->activeInHierarchy()) continue;
        sum += t->transform().position();
        ++count;
    }
    const glm::vec2 average = count > 0 ? sum / static_cast<float>(count) : glm::vec2(0.0f);
    // Keeping the rig's own x means it follows the targets only up and down; sideways spread is
    // met by zooming.
    m_DesiredPosition = {transform().position().x, average.y, 0.0f};
}

void cameraControll::Move() {
    FindAveragePosition();
    const glm::vec3 here{transform().position(), 0.0f};
    const glm::vec3 next = CharacterController::SmoothDamp(here, m_DesiredPosition, m_MoveVelocity,
                                                           m_DampTime, engine::Time::deltaTime());
    transform().SetPosition({next.x, next.y});
}

float cameraControll::FindRequiredSize() const {
    const float aspect = m_Camera ? m_Camera->aspect() : 1.0f;
    // Measured from where the rig is heading, not where it is, so the size suits the final
    // position.
    const glm::vec2 desiredLocal =
        transform().InverseTransformPoint({m_DesiredPosition.x, m_DesiredPosition.y});
    float size = 0.0f;
    for (const auto& t : m_Targets) {
        if (!t || !t->activeInHierarchy()) continue;
        const glm::vec2 gap =
            transform().InverseTransformPoint(t->transform().position()) - desiredLocal;
        size = std::max(size, std::abs(gap.y));
        // With aspect 2 and a gap of 8 across and 3 up, the larger need is 4; a buffer of 4 makes
        // 8.
        size = std::max(size, std::abs(gap.x) / aspect);
    }
    return std::max(size + m_ScreenEdgeBuffer, m_MinSize);
}

void cameraControll::Zoom() {
    if (!m_Camera) return;
    // The damping works on vectors, so size and speed travel in x and the updated speed is copied
    // back afterwards.
    glm::vec3 speed{m_ZoomSpeed, 0.0f, 0.0f};
    const glm::vec3 next =
        CharacterController::SmoothDamp({m_Camera->size, 0.0f, 0.0f}, {FindRequiredSize(), 0, 0},
                                        speed, m_DampTime, engine::Time::deltaTime());
    m_ZoomSpeed = speed.x;
    m_Camera->size = next.x;
}

void cameraControll::SetStartPositionAndSize() {
    FindAveragePosition();
    transform().SetPosition({m_DesiredPosition.x, m_DesiredPosition.y});
    m_MoveVelocity = glm::vec3(0.0f);
    m_ZoomSpeed = 0.0f;
    // Before Start has found a camera, only the position is set unless one was assigned.
    if (m_Camera) m_Camera->size = FindRequiredSize();
}

}  // namespace game
