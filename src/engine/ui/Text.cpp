/*
 * Draws a string in a rect, as it is or fitted. StyleAt scales the font to pixels, Layout measures
 * and, with fit on, keeps the last FitText result in cache_, and Draw derives the anchor point
 * from the alignment.
 */
#include "engine/ui/Text.h"

#include <algorithm>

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

FittedText Text::Layout(RenderBackend& backend, glm::vec2 rectSize, float pixelScale) const {
    const TextStyle style = StyleAt(pixelScale, 1.0f);
    if (!fit) {
        FittedText plain{text, style.size, backend.MeasureText(text, style), true};
        plain.fits = plain.measured.x <= rectSize.x + 0.5f && plain.measured.y <= rectSize.y + 0.5f;
        return plain;
    }
    FitCache& c = cache_;
    // A new field that affects fitting must be compared here and stored in FitCache, or a stale
    // result is drawn. There is one slot, so alternating between two rect sizes fits again each
    // time.
    if (c.backend != &backend || c.text != text || c.rect != rectSize || c.scale != pixelScale ||
        c.fontSize != fontSize || c.padding != padding || c.minScale != minFontScale ||
        c.bold != bold) {
        // A rect 200 pixels wide with padding 10 at scale 2 leaves 160.
        const glm::vec2 box{std::max(0.0f, rectSize.x - 2.0f * padding * pixelScale), rectSize.y};
        c = {text,     rectSize, pixelScale,
             fontSize, padding,  minFontScale,
             bold,     &backend, FitText(backend, text, style, box, minFontScale)};
    }
    return c.result;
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
    if (!fit) {
        backend.DrawText(text, anchor, s);
        return;
    }
    const FittedText fitted = Layout(backend, {r.w, r.h}, args.pixelScale);
    // Already in pixels, so pixelScale must not be applied again.
    s.size = fitted.size;
    backend.DrawText(fitted.text, anchor, s);
}

}  // namespace engine
