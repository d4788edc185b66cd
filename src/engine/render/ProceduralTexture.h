#pragma once
// Pixels of a procedural pattern (see Pattern in Shape.h): straight-alpha RGBA8, row-major,
// top row first. The same pattern and size always give the same pixels.
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Shape.h"

namespace engine {

class ProceduralTexture {
public:
    static std::vector<std::uint8_t> Generate(const Pattern& pattern, int width, int height);
    // A texture size for a shape of that size in world units (64 pixels per unit, 8..256).
    static void SizeFor(glm::vec2 worldSize, int& width, int& height);
    // The texture of that pattern for a shape of that size, made once per backend.
    static TextureId Get(RenderBackend& backend, const Pattern& pattern, glm::vec2 worldSize);
};

}  // namespace engine
