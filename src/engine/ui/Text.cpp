#include "engine/ui/Text.h"

namespace engine {

TextStyle Text::StyleAt(float pixelScale, float alpha) const {
    TextStyle s;
    s.size = fontSize * pixelScale;
    s.color = DrawColor(alpha);
    s.align = align;
    s.valign = valign;
    s.bold = bold;
    return s;
}

void Text::Draw(RenderBackend& backend, const UiDrawArgs& args) {
    if (text.empty()) return;
    TextStyle s = StyleAt(args.pixelScale, args.alpha);
    if (s.color.a <= 0.0f || s.size < 1.0f) return;
    const UiRect& r = args.rect;
    glm::vec2 anchor{r.x, r.y};
    if (align == TextAlign::Center) anchor.x = r.x + r.w * 0.5f;
    if (align == TextAlign::Right) anchor.x = r.x + r.w;
    if (valign == TextVAlign::Middle) anchor.y = r.y + r.h * 0.5f;
    if (valign == TextVAlign::Bottom) anchor.y = r.y + r.h;
    backend.DrawText(text, anchor, s);
}

}  // namespace engine
