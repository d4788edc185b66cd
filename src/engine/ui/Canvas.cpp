/*
 * Converts between window pixels and canvas units. ScaleFactorFor gives the pixels per canvas
 * unit; the conversions multiply or divide by it and flip y about the window height.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // A 3840 x 1080 window on a 1920 x 1080 reference gives logs 1 and 0; at match 0.5 the scale
    // is 2 ^ 0.5, about 1.41.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::screenSize() const {
    if (const UiSystem* ui = UiSystem::Current()) return ui->screenSize();
    return referenceResolution;
}

UiRect Canvas::rootRect() const {
    glm::vec2 screen = screenSize();
    float s = ScaleFactorFor(screen);
    return {0.0f, 0.0f, screen.x / s, screen.y / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    glm::vec2 screen = screenSize();
    float s = ScaleFactorFor(screen);
    return {p.x * s, screen.y - p.y * s};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
    glm::vec2 screen = screenSize();
    float s = ScaleFactorFor(screen);
    return {p.x / s, (screen.y - p.y) / s};
}

UiRect Canvas::CanvasToScreen(const UiRect& r) const {
    glm::vec2 screen = screenSize();
    float s = ScaleFactorFor(screen);
    // The rect's top edge becomes its y: at scale 1 and height 1080, y 100 with h 50 gives 930.
    return {r.x * s, screen.y - (r.y + r.h) * s, r.w * s, r.h * s};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
