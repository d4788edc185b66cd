#pragma once
// A text drawn in its object's rect with the backend's font. fontSize is in layout units (the
// canvas scale turns it into pixels); alignment places the text in the rect.
//
// With fit on, the text is kept inside its rect, less 2 x `padding` layout units of its width
// (a margin at both ends of a centred text; the text still starts at the edge it is aligned
// to): one that is too wide wraps at its spaces (when the rect is tall enough) and
// shrinks, down to minFontScale of fontSize (engine::FitText). The fitting is measured with
// the backend it draws on and kept until the text, the rect or the scale changes.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextFit.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool fit = false;
    float padding = 0.0f;       // layout units kept clear on each side while fitting
    float minFontScale = 0.5f;  // the smallest size fitting may shrink to, as a fraction

    Text() {
        color = Color::Black();
        raycastTarget = false;
    }

    void Draw(RenderBackend& backend, const UiDrawArgs& args) override;
    // The style this text draws with at that pixel scale.
    TextStyle StyleAt(float pixelScale, float alpha) const;
    // What is drawn in a rect of `rectSize` pixels at that pixel scale: the text fitted to the
    // rect less the padding when fit is on, else the text as it is (fits then says whether it
    // stays inside the rect).
    FittedText Layout(RenderBackend& backend, glm::vec2 rectSize, float pixelScale) const;

private:
    struct FitCache {
        std::string text;
        glm::vec2 rect{-1.0f, -1.0f};
        float scale = 0.0f, fontSize = 0.0f, padding = 0.0f, minScale = 0.0f;
        bool bold = false;
        const RenderBackend* backend = nullptr;
        FittedText result;
    };
    mutable FitCache cache_;
};

}  // namespace engine
