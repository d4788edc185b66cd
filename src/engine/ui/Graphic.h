#pragma once
// Base of everything the UI draws (Image, Text). A graphic fills its object's rect.
//
// The colour drawn is color * tint, with alpha multiplied by every CanvasGroup above; tint is
// set by the Selectable that uses this graphic as its target (pressed / disabled looks).
// With raycastTarget a graphic takes pointers over its rect (see UiSystem.h), also when its
// alpha is 0: an invisible image is how a screen blocks the world behind it.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RenderBackend;

// What a graphic is told when it is drawn.
struct UiDrawArgs {
    UiRect rect;              // the object's rect in window pixels
    float alpha = 1.0f;       // product of the CanvasGroup alphas above
    float pixelScale = 1.0f;  // window pixels per layout unit (canvas scale times object scale)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();

    // The colour to draw with: color * tint, alpha times `alpha`.
    Color DrawColor(float alpha) const {
        Color c = color * tint;
        c.a *= alpha;
        return c;
    }
    // True when the window pixel is on this graphic (default: inside the object's rect).
    virtual bool RaycastContains(glm::vec2 screenPoint) const;
    virtual void Draw(RenderBackend& backend, const UiDrawArgs& args) = 0;
};

}  // namespace engine
