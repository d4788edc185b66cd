/*
 * Places world-space text for visibility tests and passes it to the backend in screen pixels.
 */
#include "engine/render/TextRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds TextRenderer::worldBounds() const {
    // Estimated from the text's length: enough for visibility.
    glm::vec2 size = RenderBackend::EstimateTextSize(text, fontSize);
    glm::vec2 p = transform().position();
    glm::vec2 lo = p;
    // lo is the lower-left corner: with width 4, centred text starts 2 to the left of the point
    // and right-aligned text 4. Top alignment subtracts the full height, so the text hangs below
    // the point.
    lo.x -= align == TextAlign::Center ? size.x * 0.5f : (align == TextAlign::Right ? size.x : 0);
    lo.y -=
        valign == TextVAlign::Middle ? size.y * 0.5f : (valign == TextVAlign::Top ? size.y : 0.0f);
    return {lo, lo + size};
}

void TextRenderer::Draw(RenderContext& ctx) {
    if (text.empty()) return;
    TextStyle style;
    style.size = fontSize * ctx.view.pixelsPerUnit;
    style.color = textColor * color();
    style.align = align;
    style.valign = valign;
    style.bold = bold;
    ctx.backend->DrawText(text, ctx.ToScreen(transform().position()), style);
}

}  // namespace engine
