/*
 * Hit-tests a screen point against the object's RectTransform; without one, the test is false.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::RaycastContains(glm::vec2 screenPoint) const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
