#pragma once
// Sprite definitions by name, read from content/sprites.json on first use:
//
//   { "sprites": {
//       "Box": { "size": [1, 1], "pivot": [0.5, 0.5],
//                "shapes": [
//                  { "shape": "roundrect", "radius": 0.08, "fill": "#a0683c",
//                    "outline": { "color": "#4a2c17", "width": 0.06 },
//                    "texture": { "type": "bricks", "a": "#a0683c", "b": "#5a3a20",
//                                 "scale": 4 } },
//                  { "shape": "rect", "size": [0.8, 0.1], "offset": [0, 0.2], "fill": "#fff" }
//                ] },
//       "Coin": { "shape": "circle", "size": [0.5, 0.5], "fill": "#ffd23a" } } }
//
// A sprite is its "shapes" drawn in order, or (without "shapes") one shape given by the
// sprite's own fields. Shape fields: "shape" rect | roundrect | circle | ellipse | polygon;
// "size" [w, h] (default: the sprite's size); "pivot" (default: the sprite's pivot); "offset";
// "radius" (roundrect corners); "points" [[x, y], ...] (polygon); "fill" colour; "outline"
// {color, width}; "texture" {type stripes | noise | gradient | checker | bricks, a, b, scale,
// angle, seed}. Colours are "#rrggbb" or "#rrggbbaa". Sizes are world units; a renderer drawing
// the sprite at another size scales every shape.
//
// A PNG file content/sprites/<name>.png, when present, is drawn instead of the shapes, over
// the sprite's box.
//
// A sprite with a bad field is left out with an error line naming the file, the sprite and the
// field; the others load.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shape.h"

namespace engine {

struct SpriteDef {
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    std::vector<Shape> shapes;
    std::optional<std::filesystem::path> png;
};

class SpriteLibrary {
public:
    // The definition by name (loads the content file on first use); nullptr when unknown.
    static const SpriteDef* Find(std::string_view name);
    // Adds or replaces a definition from code.
    static void Define(std::string name, SpriteDef def);
    // Replaces every definition with those of this JSON text (source names it in messages).
    // Returns the number of sprite errors (0: all loaded).
    static int LoadFromText(std::string_view json, std::string_view source);
    // Forgets everything; the next Find reads content/sprites.json again.
    static void Reset();
    // Bumped on every change, so renderers rebuild their meshes.
    static std::uint64_t version() { return version_; }
    static std::vector<std::string> Names();

private:
    static void EnsureLoaded();
    static inline std::map<std::string, SpriteDef, std::less<>> sprites_;
    static inline bool loaded_ = false;
    static inline std::uint64_t version_ = 1;
};

}  // namespace engine
