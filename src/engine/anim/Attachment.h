#pragma once
// What a slot shows: a flat shape (see render/Shape.h) or a sprite by name (see
// render/SpriteLibrary.h), placed on the slot's bone by an offset, a rotation and a scale, and
// multiplied by a colour.
//
// For drawing, an attachment is a list of pieces: triangles in the bone's space with a colour
// and, for textured pieces, what the texture is (a procedural pattern or a PNG file). Shape
// pieces are built once; image pieces follow the sprite library (they are rebuilt when its
// definitions change). An unknown sprite draws a magenta box of the attachment's size, with one
// error line per sprite name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Shape.h"

namespace engine {

struct AttachmentPiece {
    std::vector<glm::vec2> points;  // bone space
    std::vector<glm::vec2> uvs;     // empty for flat pieces
    std::vector<int> indices;
    Color color = Color::White();
    Pattern pattern;          // kind None: no procedural texture
    glm::vec2 patternSize{};  // the shape's size, which sets the texture's resolution
    std::string png;          // a PNG file drawn over the piece (uvs set)
    bool fallback = false;    // drawn only when the attachment's PNG piece could not load
};

class Attachment {
public:
    enum class Kind { Shape, Image };

    std::string name;
    Kind kind = Kind::Shape;
    Shape shape;                     // Kind::Shape
    std::string sprite;              // Kind::Image
    std::optional<glm::vec2> size;   // Kind::Image: drawn size (default: the sprite's)
    std::optional<glm::vec2> pivot;  // Kind::Image: default: the sprite's
    glm::vec2 offset{0.0f, 0.0f};    // placement on the bone
    float rotation = 0.0f;           // degrees, counter-clockwise
    glm::vec2 scale{1.0f, 1.0f};
    Color color = Color::White();

    // The pieces in bone space (built on first use).
    const std::vector<AttachmentPiece>& Pieces() const;

private:
    void Build() const;
    mutable std::vector<AttachmentPiece> pieces_;
    mutable std::uint64_t builtVersion_ = 0;
    mutable bool built_ = false;
};

}  // namespace engine
