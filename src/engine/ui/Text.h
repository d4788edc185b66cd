#pragma once
// A text drawn in its object's rect with the backend's font. fontSize is in layout units (the
// canvas scale turns it into pixels); alignment places the text in the rect.
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;

    Text() {
        color = Color::Black();
        raycastTarget = false;
    }

    void Draw(RenderBackend& backend, const UiDrawArgs& args) override;
    // The style this text draws with at that pixel scale.
    TextStyle StyleAt(float pixelScale, float alpha) const;
};

}  // namespace engine
