/*
 * Turns an image into geometry for the render backend. Draw computes the final colour, skips what
 * would be invisible, then tries the sprite and falls back to a plain or rounded rectangle when
 * DrawSprite returns false. DrawSprite prefers the definition's PNG and otherwise builds its
 * shapes, mapping their y-up coordinates onto the y-down rect. Textures for PNGs are shared
 * through the backend's cache by path.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Image::RoundedRectGeometry(const UiRect& r, float radius, Color color,
                                std::vector<Vertex>& out, int segments) {
    // Half the shorter side is the limit, so a 100 by 40 rect asked for radius 30 gets 20 and its
    // corners meet without overlapping.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    segments = std::max(segments, 1);
    std::vector<glm::vec2> ring;
    // Corner centres clockwise from top-left (y down), each swept over a quarter turn.
    const glm::vec2 centres[4] = {{r.x + radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius}};
    // With y down, a positive sine points down the screen: 180 to 270 degrees runs from the left
    // edge to the top edge.
    const float start[4] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (int c = 0; c < 4; c++) {
        // Both ends of the arc are included, giving segments + 1 points per corner: 28 ring points
        // and 84 vertices at the default 6. The straight sides come from joining neighbouring
        // corners.
        for (int i = 0; i <= segments; i++) {
            float deg = start[c] + 90.0f * static_cast<float>(i) / segments;
            float rad = deg * std::numbers::pi_v<float> / 180.0f;
            ring.push_back(centres[c] + radius * glm::vec2(std::cos(rad), std::sin(rad)));
        }
    }
    glm::vec2 mid = r.center();
    for (size_t i = 0; i < ring.size(); i++) {
        out.push_back({mid, color, {0.5f, 0.5f}});
        out.push_back({ring[i], color, {0.0f, 0.0f}});
        out.push_back({ring[(i + 1) % ring.size()], color, {0.0f, 0.0f}});
    }
}

bool Image::DrawSprite(RenderBackend& backend, const UiRect& r, Color tint) {
    const SpriteDef* d = SpriteLibrary::Find(sprite);
    if (!d) {
        // Shared by all images, so a missing name is logged once although drawing retries it every
        // time.
        static std::set<std::string> warned;
        if (warned.insert(sprite).second)
            Log::Errorf("sprite '{}' is not defined in the sprite definitions (image '{}')", sprite,
                        gameObject().name());
        return false;
    }
    // The definition's box (about its pivot, y up) stretched over the rect (y down).
    glm::vec2 size{d->size.x != 0 ? d->size.x : 1.0f, d->size.y != 0 ? d->size.y : 1.0f};
    // The box's lower-left corner relative to the pivot. For size 2 by 2 and pivot 0.5, lo is (-1,
    // -1), and a point at y = 1 lands on the rect's top. A zero size counts as 1 to keep the
    // divisions below valid.
    glm::vec2 lo = -d->pivot * size;
    auto toScreen = [&](glm::vec2 q) {
        return glm::vec2{r.x + (q.x - lo.x) / size.x * r.w,
                         r.y + (lo.y + size.y - q.y) / size.y * r.h};
    };
    auto emit = [&](TextureId tex, const std::vector<glm::vec2>& pts,
                    const std::vector<glm::vec2>* uvs, Color c, const std::vector<int>& indices) {
        if (indices.empty()) return;
        std::vector<Vertex> v;
        v.reserve(pts.size());
        for (size_t i = 0; i < pts.size(); i++)
            v.push_back(
                {toScreen(pts[i]), c, uvs && i < uvs->size() ? (*uvs)[i] : glm::vec2(0.0f)});
        backend.DrawGeometry(tex, v, indices);
    };
    if (d->png) {
        std::string key = "png:" + d->png->string();
        TextureId tex = kNoTexture;
        if (const TextureId* id = backend.FindCachedTexture(key)) {
            tex = *id;
        } else {
            tex = backend.LoadTexture(d->png->string());
            // A failed load is handed to the cache as well; with kNoTexture, drawing carries on to
            // the shapes.
            backend.CacheTexture(key, tex);
        }
        if (tex != kNoTexture) {
            std::vector<Vertex> v = {{{r.x, r.y}, tint, {0, 0}},
                                     {{r.x + r.w, r.y}, tint, {1, 0}},
                                     {{r.x + r.w, r.y + r.h}, tint, {1, 1}},
                                     {{r.x, r.y + r.h}, tint, {0, 1}}};
            backend.DrawGeometry(tex, v, {0, 1, 2, 0, 2, 3});
            return true;
        }
    }
    for (const Shape& s : d->shapes) {
        ShapeMesh mesh = ShapeMesh::Build(s);
        // Patterned shapes take their colour from the texture and the tint alone; s.fill is used
        // just for plain ones.
        if (s.pattern.kind != PatternKind::None) {
            TextureId tex = ProceduralTexture::Get(backend, s.pattern, mesh.bounds.size());
            emit(tex, mesh.points, &mesh.uvs, tint, mesh.indices);
        } else {
            emit(kNoTexture, mesh.points, nullptr, s.fill * tint, mesh.indices);
        }
        // Emitted after the fill so that the outline lies on top of it.
        emit(kNoTexture, mesh.outlinePoints, nullptr, s.outlineColor * tint, mesh.outlineIndices);
    }
    return true;
}

void Image::Draw(RenderBackend& backend, const UiDrawArgs& args) {
    const UiRect& r = args.rect;
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    Color c = DrawColor(args.alpha);
    if (c.a <= 0.0f) return;
    if (!sprite.empty() && DrawSprite(backend, r, c)) return;
    float radius = cornerRadius * args.pixelScale;
    // cornerRadius is in layout units, so it is scaled first; half a pixel or less is drawn as a
    // plain rectangle.
    if (radius <= 0.5f) {
        backend.FillRect(r, c);
        return;
    }
    std::vector<Vertex> v;
    RoundedRectGeometry(r, radius, c, v);
    backend.DrawGeometry(kNoTexture, v);
}

}  // namespace engine
