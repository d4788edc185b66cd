#pragma once
// A filled rectangle: flat colour, or a sprite by name tinted by the colour, optionally with
// rounded corners (cornerRadius in layout units, limited to half the shorter side).
//
// A sprite is a definition of the sprite library (content/sprites.json: its shapes, or its PNG
// file), stretched over the rect and tinted by the colour; an image whose sprite is not
// defined draws its flat colour (with one error line per missing name).
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;
    float cornerRadius = 0.0f;

    void Draw(RenderBackend& backend, const UiDrawArgs& args) override;

    // Triangles of a rounded rectangle (a fan around its centre), for other drawers too.
    static void RoundedRectGeometry(const UiRect& rect, float radius, Color color,
                                    std::vector<Vertex>& out, int segmentsPerCorner = 6);

private:
    // Draws the sprite's definition over the rect; false when there is none.
    bool DrawSprite(RenderBackend& backend, const UiRect& rect, Color tint);
};

}  // namespace engine
