#pragma once
// Draws a sprite by name from the sprite definitions (see SpriteLibrary.h): its shapes, or its
// PNG file when there is one. The sprite is drawn at `size` world units (default: the
// definition's size; every shape scales with it) placed by `pivot` (default: the
// definition's), mirrored by flipX / flipY about the object's origin, and multiplied by the
// renderer's colour (tint and alpha).
//
// An unknown sprite name draws a magenta box of the renderer's size (with an error line once
// per name), so a missing definition shows in the game and in screenshots.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

struct SpriteDef;

class SpriteRenderer : public Renderer {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);
    // The drawn size in world units (the definition's size when not set).
    glm::vec2 size() const;
    void SetSize(glm::vec2 size);
    glm::vec2 pivot() const;
    void SetPivot(glm::vec2 pivot);
    bool flipX = false;
    bool flipY = false;

    Bounds worldBounds() const override;
    void Draw(RenderContext& ctx) override;

private:
    struct Part {
        ShapeMesh mesh;
        Shape shape;
    };
    void Rebuild() const;
    const SpriteDef* def() const;

    std::string sprite_;
    std::optional<glm::vec2> size_;
    std::optional<glm::vec2> pivot_;
    mutable std::vector<Part> parts_;
    mutable Bounds localBounds_;
    mutable std::vector<glm::vec2> quad_;  // the box (PNG or missing sprite)
    mutable std::vector<glm::vec2> quadUv_;
    mutable std::uint64_t builtVersion_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace engine
