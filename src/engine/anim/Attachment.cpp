/*
 * Turns an attachment into triangle pieces in bone space and caches them. Pieces builds on first
 * use, and again for an image when the sprite library's version has changed. Build lays out the
 * shape, PNG box or placeholder first, then applies scale, rotation and offset to every point. The
 * attachment's own colour is not multiplied into the pieces here.
 */
#include "engine/anim/Attachment.h"

#include <cmath>
#include <numbers>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

// Each point becomes p * k + shift. The outline is added after the fill; a patterned fill carries
// uvs and its scaled size, and keeps the default white instead of shape.fill.
void AddShape(std::vector<AttachmentPiece>& out, const Shape& shape, glm::vec2 k, glm::vec2 shift) {
    ShapeMesh mesh = ShapeMesh::Build(shape);
    auto place = [&](std::vector<glm::vec2> pts) {
        for (glm::vec2& p : pts)
            p = p * k + shift;
        return pts;
    };
    AttachmentPiece fill;
    fill.points = place(mesh.points);
    fill.indices = mesh.indices;
    if (shape.pattern.kind != PatternKind::None) {
        fill.uvs = mesh.uvs;
        fill.pattern = shape.pattern;
        fill.patternSize = mesh.bounds.size() * k;
    } else {
        fill.color = shape.fill;
    }
    if (!fill.indices.empty()) out.push_back(std::move(fill));
    if (!mesh.outlineIndices.empty()) {
        AttachmentPiece ring;
        ring.points = place(mesh.outlinePoints);
        ring.indices = mesh.outlineIndices;
        ring.color = shape.outlineColor;
        out.push_back(std::move(ring));
    }
}

// The v axis runs downwards: the texture's v = 0 edge lies at hi.y.
AttachmentPiece Box(glm::vec2 lo, glm::vec2 hi, Color c) {
    AttachmentPiece p;
    p.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    p.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    p.indices = {0, 1, 2, 0, 2, 3};
    p.color = c;
    return p;
}

}  // namespace

// Fields changed after the first call go unnoticed for a shape, and for an image until the library
// version changes. A rebuild replaces the contents of the returned vector.
const std::vector<AttachmentPiece>& Attachment::Pieces() const {
    if (!built_ || (kind == Kind::Image && builtVersion_ != SpriteLibrary::version())) Build();
    return pieces_;
}

void Attachment::Build() const {
    built_ = true;
    builtVersion_ = SpriteLibrary::version();
    pieces_.clear();
    if (kind == Kind::Shape) {
        AddShape(pieces_, shape, {1, 1}, {0, 0});
    } else {
        const SpriteDef* d = SpriteLibrary::Find(sprite);
        glm::vec2 sz = size.value_or(d ? d->size : glm::vec2(1, 1));
        glm::vec2 pv = pivot.value_or(d ? d->pivot : glm::vec2(0.5f, 0.5f));
        glm::vec2 lo = -pv * sz, hi = lo + sz;
        if (!d) {
            static std::set<std::string> warned;
            if (warned.insert(sprite).second)
                Log::Errorf("attachment '{}': sprite '{}' is not defined in the sprite definitions",
                            name, sprite);
            pieces_.push_back(Box(lo, hi, Color{1, 0, 1, 1}));
        } else if (d->png) {
            AttachmentPiece p = Box(lo, hi, Color::White());
            p.png = d->png->string();
            // When the file does not load, the sprite's shapes are drawn instead.
            pieces_.push_back(std::move(p));
            glm::vec2 k{d->size.x != 0 ? sz.x / d->size.x : 1.0f,
                        d->size.y != 0 ? sz.y / d->size.y : 1.0f};
            // Moves the sprite's own low corner, once scaled, onto lo. A 2x1 sprite with pivot
            // (0.5, 0.5), drawn at 4x1 with pivot (0, 0), has k = (2, 1) and shift = (2, 0.5), so
            // its corner (-1, -0.5) lands on (0, 0).
            glm::vec2 shift = lo - (-d->pivot * d->size) * k;
            std::size_t first = pieces_.size();
            for (const Shape& s : d->shapes)
                AddShape(pieces_, s, k, shift);
            for (std::size_t i = first; i < pieces_.size(); ++i)
                pieces_[i].fallback = true;
        } else {
            glm::vec2 k{d->size.x != 0 ? sz.x / d->size.x : 1.0f,
                        d->size.y != 0 ? sz.y / d->size.y : 1.0f};
            glm::vec2 shift = lo - (-d->pivot * d->size) * k;
            for (const Shape& s : d->shapes)
                AddShape(pieces_, s, k, shift);
        }
    }
    // Placement on the bone: scale, then rotate, then offset.
    float rad = rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    for (AttachmentPiece& p : pieces_)
        for (glm::vec2& q : p.points) {
            // Scaling first makes it act along the unrotated axes: with scale (2, 1) and rotation
            // 90, (1, 0) becomes (2, 0), then (0, 2), then gains the offset.
            glm::vec2 s = q * scale;
            q = glm::vec2(cs * s.x - sn * s.y, sn * s.x + cs * s.y) + offset;
        }
}

}  // namespace engine
