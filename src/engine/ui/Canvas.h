#pragma once
// The root of a UI: every RectTransform below it is laid out in canvas units.
//
// Scaling (scale with screen size): the canvas is designed at referenceResolution (1920 x 1080)
// and scaled to the window by
//     scaleFactor = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), matchWidthOrHeight)
// so matchWidthOrHeight 0 keeps the reference width, 1 the reference height, and 0.5 (the
// default) meets them half way in log space: a window with the reference aspect scales
// exactly, a wider or taller one gives a little of each. The canvas's own rect is the whole
// window, measured in canvas units: (0, 0, screen.w / scaleFactor, screen.h / scaleFactor).
//
// Canvas units have y up and (0, 0) at the bottom-left of the window; screen pixels have y
// down and (0, 0) at the top-left. The window's pixel size comes from the current UiSystem
// (UiSystem::SetScreenSize); with no UiSystem the canvas assumes the reference resolution.
//
// Canvases draw in ascending sortingOrder (ties in creation order), later ones on top, and
// pointers are tried against the topmost first. A Canvas below another Canvas has no effect:
// the outer one lays out and draws everything under it.
//
// Keyboard and gamepad navigation (UiSystem::Navigate / Submit) moves only between the
// Selectables of canvases with `navigation` set; firstSelected, when set and reachable, is
// where the first move lands.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Selectable;

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    bool navigation = false;
    Ref<Selectable> firstSelected;

    // The scale factor for a window of this pixel size.
    float ScaleFactorFor(glm::vec2 screenPixels) const;
    // For the current window.
    float scaleFactor() const { return ScaleFactorFor(screenSize()); }
    glm::vec2 screenSize() const;
    // The canvas's rect in canvas units.
    UiRect rootRect() const;

    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    UiRect CanvasToScreen(const UiRect& canvasRect) const;

    // True when this canvas has no Canvas above it (the one that lays out its tree).
    bool isRootCanvas() const;
};

}  // namespace engine
