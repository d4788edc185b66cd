#pragma once
// Screen-space drawing: what every renderer, the UI and the overlays draw through.
//
// Coordinates are output pixels with y down and (0, 0) the top-left corner of the output (the
// window's drawable area, or the offscreen target). Colours have straight alpha and blend
// ("alpha blending": src * a + dst * (1 - a)).
//
// A frame is BeginFrame(clear colour) ... drawing ... EndFrame() (presents in a window).
// Textures are made by the backend and named by a TextureId; 0 is "no texture" (flat colour).
// Text is drawn with a font of the given pixel size (DejaVu Sans, or DejaVu Sans Bold), found
// at run time; when no font can be found, text calls draw nothing and MeasureText still gives
// an estimate, so layout works (see fontError()).
//
// Two implementations: SdlBackend (a window, or an offscreen target with ReadPixels and PNG
// save) and NullBackend (headless: no SDL video at all; draws nothing, counts calls).
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/UiRect.h"

namespace engine {

using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

// A vertex of a triangle mesh: position in output pixels, colour (multiplies the texture),
// texture coordinate 0..1 (ignored without a texture).
struct Vertex {
    glm::vec2 position{0.0f, 0.0f};
    Color color{};
    glm::vec2 uv{0.0f, 0.0f};
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24.0f;  // font pixel height
    Color color{};
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool bold = false;
};

// Counters of one frame, for tests and benchmarks.
struct RenderStats {
    int rects = 0;
    int triangles = 0;
    int lines = 0;
    int texts = 0;
    int geometryCalls = 0;  // batches handed to the device
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // True for the null backend: nothing is drawn (renderers may skip their work).
    virtual bool headless() const = 0;
    // Size of the output in pixels.
    virtual glm::ivec2 outputSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Flushes what is batched and presents (in a window).
    virtual void EndFrame() = 0;

    virtual void FillRect(const UiRect& rect, Color color) = 0;
    // An outline of the given pixel width drawn inside the rect.
    virtual void DrawRectOutline(const UiRect& rect, Color color, float width) = 0;
    // Triangles: indices (three per triangle) into vertices; indices may be empty, then every
    // three vertices are one triangle. Calls with the same texture are batched together.
    virtual void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    void DrawGeometry(TextureId texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices = {}) {
        DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    }
    // A line of the given pixel width (a quad; width <= 1 draws a one-pixel line), with a
    // colour from a to b.
    virtual void DrawLine(glm::vec2 a, glm::vec2 b, float width, Color colorA, Color colorB) = 0;
    void DrawLine(glm::vec2 a, glm::vec2 b, float width, Color color) {
        DrawLine(a, b, width, color, color);
    }
    // Text placed at anchor by the style's alignment (Left/Top: anchor is the top-left corner
    // of the text box). Lines split at '\n'. Rendered text is cached by (text, size, bold).
    virtual void DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style) = 0;
    // Size in pixels of the text's box with that style.
    virtual glm::vec2 MeasureText(std::string_view text, const TextStyle& style) = 0;
    // Empty when text can be drawn; otherwise what went wrong (e.g. which font files were
    // looked for).
    virtual const std::string& fontError() const = 0;

    // Clipping: drawing is limited to the intersection of every pushed rect.
    virtual void PushClipRect(const UiRect& rect) = 0;
    virtual void PopClipRect() = 0;

    // Textures from straight-alpha RGBA8 pixels (row-major, width * height * 4 bytes), or
    // from an image file (PNG). kNoTexture on failure (an error line names the file).
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual TextureId LoadTexture(const std::string& path) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual glm::ivec2 textureSize(TextureId texture) const = 0;

    // Counters since the last BeginFrame.
    const RenderStats& stats() const { return stats_; }

    // A cache of textures made from names (procedural sprites, sprite files), kept with the
    // backend that made them. Find returns nullptr for a key never stored.
    const TextureId* FindCachedTexture(const std::string& key) const {
        auto it = textureCache_.find(key);
        return it == textureCache_.end() ? nullptr : &it->second;
    }
    void CacheTexture(const std::string& key, TextureId id) { textureCache_[key] = id; }

    // The size text would have, estimated from its length (used when no font is available).
    static glm::vec2 EstimateTextSize(std::string_view text, float size) {
        int lines = 1, col = 0, widest = 0;
        for (char ch : text) {
            if (ch == '\n') {
                ++lines;
                col = 0;
            } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
                widest = std::max(widest, ++col);
            }
        }
        return {widest * size * 0.6f, lines * size * 1.17f};
    }

protected:
    RenderStats stats_;
    std::map<std::string, TextureId> textureCache_;
};

}  // namespace engine
