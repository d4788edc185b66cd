#pragma once
// A group camera: a rig whose child camera keeps every active target in view. On every
// physics step the rig moves (critically damped, m_DampTime) toward its own x and the average
// y of the active targets (0 with none), and the camera's orthographic size eases toward what
// the targets need: the largest of each target's vertical gap and horizontal gap / aspect from
// that point, plus m_ScreenEdgeBuffer, but at least m_MinSize.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class cameraControll : public engine::Component {
public:
    float m_DampTime = 0.2f;
    float m_ScreenEdgeBuffer = 4.0f;
    float m_MinSize = 6.5f;
    std::vector<engine::Ref<engine::GameObject>> m_Targets;
    engine::Ref<engine::Camera> m_Camera;  // found among the children at Start when empty

    float m_ZoomSpeed = 0.0f;
    glm::vec3 m_MoveVelocity{0.0f};
    glm::vec3 m_DesiredPosition{0.0f};

    // Places the rig and sets the size at once.
    void SetStartPositionAndSize();
    // The size the targets need from the desired position.
    float FindRequiredSize() const;
    void FindAveragePosition();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Move();
    void Zoom();
};

}  // namespace game
