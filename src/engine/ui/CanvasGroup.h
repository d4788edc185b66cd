#pragma once
// Settings shared by everything under one object: alpha multiplies the alpha of every graphic
// below (groups nest by multiplying), interactable = false makes every widget below
// non-interactable, blocksRaycasts = false lets pointers pass through every graphic below.
// A disabled CanvasGroup component has no effect.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of every enabled group on the object and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
