#pragma once
// The map's marker: a pin with the heroes' picture that stands over the map's active button.
//
// Every frame, while the map (MapController::Instance) has an active button, the marker's own
// rect is put on that button's centre (the marker is anchored at its parent's centre). With
// `flip`, a marker in the upper half of its parent (topHalf) turns its group over, the pin then
// hanging below the button, clear of the top edge: groupAngleZ eases towards 180 (top half) or
// 0 at twice the frame time (at once when the marker is first placed). The interface draws no
// rotation, so the group's angle places the pin: the pin (`Group`) sits `reach` from the button's
// centre in the direction turned by the angle, the picture (`maskRect`) staying upright; with
// `rotate` the pin also sways by 5 x sin(2 x time) degrees, else it stands at 180 or 0.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RotateAvatar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> playerImage, maskRect, Group;
    bool rotate = true;
    bool flip = true;
    float reach = 110.0f;  // from the button's centre to the pin's centre
    float groupAngleZ = 0.0f;
    bool topHalf = false;

    // Where the pin's centre sits from the button's centre for a group angle (degrees).
    static glm::vec2 PinOffset(float degrees, float reach);

protected:
    void LateUpdate() override;

private:
    bool placed_ = false;
};

}  // namespace game
