/*
 * Resolves what canvas groups do to one object by walking its transform chain up to the root on
 * every call, with nothing cached.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // With no enabled group the product stays 1. Each alpha is clamped before it multiplies, so
    // nested 0.5 and 2.0 give 0.5, not 1.
    float a = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
