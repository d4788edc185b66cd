#pragma once
// World-space text: drawn at the object's position with a height of fontSize world units
// (converted to pixels by the camera), aligned by align / valign about that point, coloured
// by color times the renderer's colour. Rotation and scale of the object are not applied.
// Without a usable font, nothing is drawn (the backend's fontError() says why).
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f;
    Color textColor = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;

    void SetText(std::string t) { text = std::move(t); }

    Bounds worldBounds() const override;
    void Draw(RenderContext& ctx) override;
};

}  // namespace engine
