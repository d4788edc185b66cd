#pragma once
// Drawing with SDL2's renderer: into a window, or offscreen into a WxH target.
//
// Offscreen (CreateOffscreen) never opens a window: it names SDL's "offscreen" video driver
// explicitly and draws with SDL's software renderer into a memory surface, so pixels are the
// same on every machine; ReadPixels and SavePng read them back.
//
// Everything is drawn as triangles (SDL_RenderGeometry): rects, lines and meshes go into one
// batch that is handed to SDL when the texture changes, the clip rect changes, or the frame
// ends. Opaque triangles (alpha 255 in every vertex, and a texture without transparent
// pixels) are drawn without blending, which gives the same pixels and spares SDL's software
// renderer its slow blended path; anything translucent is alpha-blended. An axis-aligned quad
// of one colour is drawn as a rect fill (offscreen and opaque: as a one-pixel texture of that
// colour stretched over the rect, which SDL's software renderer does about ten times faster). Text
// is rendered by SDL2_ttf once per (text, pixel size, bold) as white glyphs and drawn as a textured
// quad tinted by the vertex colour; text textures unused for 120 frames are released once the cache
// holds more than 256 of them.
//
// With SDL's software renderer (offscreen, or a window's), what needs no blending is written
// straight into the target's pixels (the offscreen surface, the window's surface) by
// SoftwareRaster,
// with exactly the pixels SDL's software renderer would give (its rules are followed, see
// SoftwareRaster.h), at a fraction of its cost: opaque rects, opaque flat or vertex-coloured
// triangles (including the pairs SDL fills as one rect), and opaque textures drawn untinted.
// Translucent drawing, tinted textures, text, and meshes SDL would draw its own way (a
// textured pair it copies as a rect, vertices beyond +-4096 pixels) still go through SDL;
// its queue is run before any pixel is written directly, so the order of drawing is kept.
// A window's pixels reach the screen once a frame, when SDL presents the window surface.
//
// In a window, the renderer is SDL's accelerated one (OpenGL, ...) with batched geometry: rects
// join the batch as two triangles and textures are always drawn blended (the same pixels), so
// a batch is handed over only when the texture or clip changes. Where OpenGL itself is drawn
// on the CPU (Mesa's llvmpipe, softpipe, swrast; known without making a GL context when
// LIBGL_ALWAYS_SOFTWARE asks for it or Linux has no GPU device), the software renderer with the
// rasteriser is used instead, as it draws the same frame several times faster (see
// docs/performance.md). SDL_RENDER_DRIVER, when set, picks the renderer.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/FontLocator.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

class SdlBackend : public RenderBackend {
public:
    // nullptr, with *error set, when SDL cannot make the renderer.
    static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height,
                                                       std::string* error = nullptr);
    // A renderer for an open window (accelerated, unless OpenGL is drawn in software, falling
    // back to software; SDL_RENDER_DRIVER overrides), vsync if asked.
    static std::unique_ptr<SdlBackend> CreateForWindow(SDL_Window* window, bool vsync,
                                                       std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    bool offscreen() const { return surface_ != nullptr; }
    // True when SDL's software renderer draws (with the rasteriser), offscreen or in a window.
    bool software() const { return software_; }

    // The output's pixels, straight-alpha RGBA8, top row first (flushes what is batched).
    std::vector<std::uint8_t> ReadPixels();
    // The output as a PNG file; false with *error naming the file on failure.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr);

    // Replaces how fonts are found (drops the fonts opened so far).
    void SetFontLocator(FontLocator locator);

    bool headless() const override { return false; }
    glm::ivec2 outputSize() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const UiRect& rect, Color color) override;
    void DrawRectOutline(const UiRect& rect, Color color, float width) override;
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) override;
    using RenderBackend::DrawGeometry;
    void DrawLine(glm::vec2 a, glm::vec2 b, float width, Color colorA, Color colorB) override;
    using RenderBackend::DrawLine;
    void DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style) override;
    glm::vec2 MeasureText(std::string_view text, const TextStyle& style) override;
    const std::string& fontError() const override { return fontError_; }
    void PushClipRect(const UiRect& rect) override;
    void PopClipRect() override;
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    TextureId LoadTexture(const std::string& path) override;
    void DestroyTexture(TextureId texture) override;
    glm::ivec2 textureSize(TextureId texture) const override;

    // Flushes the batch to SDL.
    void Flush();

private:
    SdlBackend() = default;
    bool InitCommon(std::string* error);
    void UseTexture(SDL_Texture* tex, bool blend);
    void QueueRect(float x0, float y0, float x1, float y1, SDL_Color c);
    TextureId AddTexture(int width, int height, const std::uint8_t* rgba, const std::string& what);
    void PushQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, SDL_Color c0,
                  SDL_Color c1);
    TTF_Font* Font(int pixelSize, bool bold);
    struct TextTex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::int64_t lastFrame = 0;
    };
    // The lines of a text of several lines are aligned among themselves as `align` says.
    const TextTex* TextTexture(std::string_view text, int pixelSize, bool bold,
                               TextAlign align = TextAlign::Left);
    void ApplyClip();
    // Software: opaque flat-colour triangles written straight into the target (see
    // SoftwareRaster.h); false when SDL must draw them (e.g. a pair SDL would fill as a rect).
    // A texture (with its texels) is copied unchanged: opaque, white vertices only.
    struct Tex;
    bool DrawDirect(const Vertex* v, int vertexCount, const int* indices, int indexCount,
                    const Tex* texture = nullptr);
    // Runs what SDL has queued, before pixels are written directly.
    void SyncSdl();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Window* window_ = nullptr;    // a window drawn by the software renderer
    bool software_ = false;           // SDL's software renderer draws
    bool direct_ = false;             // the rasteriser writes into the target this frame
    bool ownVideo_ = false;
    bool ownTtf_ = false;

    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batchTex_ = nullptr;
    bool batchBlend_ = true;
    bool sdlPending_ = false;  // SDL has drawing queued that is not in the surface yet
    SoftwareRaster raster_;
    std::vector<SoftwareRaster::Point> points_;
    std::vector<int> triangles_;
    std::vector<SDL_Color> colors_;
    std::vector<SoftwareRaster::Point> texCoords_;

    std::vector<UiRect> clips_;

    struct Tex {
        SDL_Texture* opaque = nullptr;   // blend mode none: for fully opaque pixels and colour
        SDL_Texture* blended = nullptr;  // alpha blending
        int w = 0, h = 0;
        std::vector<Uint32> texels;  // offscreen: the pixels, for drawing them directly
    };
    std::unordered_map<TextureId, Tex> textures_;
    std::unordered_map<Uint32, SDL_Texture*> solidTextures_;  // one pixel per rect colour
    TextureId nextTexture_ = 1;

    FontLocator locator_;
    bool fontsLooked_[2] = {false, false};
    std::filesystem::path fontFiles_[2];
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextTex> textCache_;
    std::string fontError_;
    bool fontErrorLogged_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace engine
