/*
 * Draws rectangles, outlines, lines, text and triangle lists through an SDL renderer, and where
 * that renderer works in software, writes many opaque shapes straight into the target's pixels.
 * One of two factories builds the backend; a frame then runs from BeginFrame through the draw
 * calls to EndFrame. Shapes with the same texture gather in one vertex batch, which Flush hands to
 * SDL when the texture, blending or clip changes. SDL may still hold that work in its own queue,
 * marked by sdlPending_, so a direct write needs Flush and then SyncSdl first to keep shapes in
 * painting order. The clip stack is applied to SDL and to the rasteriser together, so both paths
 * cut shapes alike.
 */
#include "engine/render/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Color::r8() and co. without a call to lround: the same byte (round half away from zero of
// the clamped value times 255; t + 0.5 is exact in double).
Uint8 ToByte(float v) {
    // A NaN passes through the clamp unchanged and fails the comparison below, so it never reaches
    // the integer cast, which would be undefined for it. For an ordinary value, 0.5 gives 127.5,
    // then 128.0 after adding a half, and so the byte 128.
    float t = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    if (!(t >= 0.0f)) return Color{v, 0, 0, 0}.r8();  // not a number: as Color does
    return static_cast<Uint8>(static_cast<int>(static_cast<double>(t) + 0.5));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// SDL keeps only its latest error message, so call this directly after the failing call, before
// another SDL call can replace the text.
std::string SdlError(std::string_view what) {
    return std::string(what) + ": " + SDL_GetError();
}

// True when the current OpenGL context draws on the CPU (Mesa's software rasterisers).
bool SoftwareGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // A renderer that is not built on OpenGL leaves no current context to ask; that counts as not
    // software.
    if (!get || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get(kGlRenderer);
    if (!name) return false;
    std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
           n.find("swrast") != n.npos || n.find("Software Rasterizer") != n.npos;
}

// True when OpenGL can only be drawn on the CPU, known without making a GL context (which costs
// a software GL a fifth of a second): Mesa is told so (LIBGL_ALWAYS_SOFTWARE), or, on Linux,
// there is no GPU device at all (no /dev/dri, no /dev/nvidia0).
bool NoGpu() {
    const char* v = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" all fall through to the device check; another value, such as
    // "1", settles the answer here.
    if (v && *v && std::string_view(v) != "0" && std::string_view(v) != "false") return true;
#ifdef __linux__
    std::error_code ec;
    // The overloads taking ec do not throw; a path that cannot be examined counts as absent.
    return !std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}

// A window surface the rasteriser can write: 32-bit pixels laid out as ARGB8888 (alpha
// ignored or not).
bool RasterFormat(const SDL_Surface* s) {
    // SDL's RGB888 is also 32 bits per pixel, with the top byte unused, so both formats take the
    // same pixel writes.
    return s && s->pixels &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            s->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

// Sets up drawing into a memory surface owned by the backend. On failure it returns null and fills
// error if given; the unique_ptr then runs the destructor, which copes with whatever was made so
// far.
std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error)
            *error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is out of range (1..16384)";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Name the drivers explicitly: never a real window, never GPU differences.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        b->ownVideo_ = true;
    else
        Log::Warningf("offscreen video driver unavailable ({}); drawing to memory anyway",
                      SDL_GetError());
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->surface_) {
        if (error) *error = SdlError("cannot make the offscreen surface");
        return nullptr;
    }
    // The rasteriser and SDL's software renderer share this one surface, which is why their writes
    // have to be kept in order. Its format is fixed as ARGB8888, so direct_ can be set once here,
    // whereas a window decides it again in each BeginFrame.
    b->raster_.SetTarget(b->surface_);
    b->software_ = true;
    b->direct_ = true;
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        if (error) *error = SdlError("cannot make the software renderer");
        return nullptr;
    }
    if (!b->InitCommon(error)) return nullptr;
    return b;
}

// Picks a renderer for a window that stays the caller's: the destructor does not destroy it. A
// driver named by the hint comes first, then the software one where there is no GPU, then an
// accelerated one that is given up if its OpenGL turns out to run on the CPU.
std::unique_ptr<SdlBackend> SdlBackend::CreateForWindow(SDL_Window* window, bool vsync,
                                                        std::string* error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The software renderer draws into the window's surface, which reaches the screen as a
    // plain copy (X11 shared memory), not through a GL texture SDL would otherwise make of it
    // (drawn by the CPU too where there is no GPU), unless SDL_FRAMEBUFFER_ACCELERATION says.
    auto software = [window] {
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string asked = hint ? hint : "";
    if (asked == "software") {
        b->renderer_ = software();
    } else if (!asked.empty()) {
        // SDL_RENDER_DRIVER names the renderer: as the user asked.
        b->renderer_ = SDL_CreateRenderer(window, -1, sync);
    } else if (NoGpu()) {
        b->renderer_ = software();
    } else {
        b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
        // OpenGL drawn by the CPU (Mesa's llvmpipe, softpipe, swrast) is slower than this
        // backend's own rasteriser writing into the window's pixels: use that instead (also
        // where a GPU device exists but its driver is not there).
        if (b->renderer_ && SoftwareGl()) {
            Log::Info("OpenGL is drawn in software here; drawing with the CPU rasteriser");
            SDL_DestroyRenderer(b->renderer_);
            b->renderer_ = software();
        }
    }
    // Also catches a driver named by the user that could not be started, so only a failure of the
    // software renderer itself ends in an error.
    if (!b->renderer_) {
        Log::Warningf("no accelerated renderer ({}); using the software renderer", SDL_GetError());
        b->renderer_ = software();
    }
    if (!b->renderer_) {
        if (error) *error = SdlError("cannot make a renderer for the window");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                   std::string_view(info.name ? info.name : "") == "software";
    // window_ is set only for software drawing; BeginFrame takes it as the sign to fetch the
    // window's surface and try direct writes.
    if (b->software_) b->window_ = window;
    Log::Infof("drawing with SDL's {} renderer{}", info.name ? info.name : "unknown",
               b->software_ ? " and the CPU rasteriser" : ", batched");
    if (!b->InitCommon(error)) return nullptr;
    return b;
}

bool SdlBackend::InitCommon(std::string* error) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL_ttf may already be running for other code; ownTtf_ records that this object started it,
    // so that the destructor stops only what was started here.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            if (error) *error = SdlError("cannot start SDL_ttf");
            return false;
        }
        ownTtf_ = true;
    }
    verts_.reserve(8192);
    indices_.reserve(16384);
    return true;
}

// The order matters: textures go before the renderer, since destroying a renderer also frees its
// textures; the renderer goes before the surface it draws into; and fonts are closed before
// SDL_ttf is shut down. The null checks let a half-built object from a failed factory be destroyed
// too.
SdlBackend::~SdlBackend() {
    for (auto& [key, t] : textCache_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [key, t] : solidTextures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [id, tex] : textures_) {
        if (tex.opaque) SDL_DestroyTexture(tex.opaque);
        if (tex.blended) SDL_DestroyTexture(tex.blended);
    }
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownTtf_) TTF_Quit();
    if (ownVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlBackend::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlBackend::BeginFrame(Color clear) {
    if (window_) {
        // The window's pixels, which SDL's software renderer draws into (a new surface after
        // the window was resized).
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        // If the surface is missing or has another pixel layout, direct_ turns false for this
        // frame and everything goes through SDL.
        direct_ = RasterFormat(target);
        raster_.SetTarget(direct_ ? target : nullptr);
    }
    stats_ = {};
    // This counter dates the entries of the text cache; EndFrame compares it with each entry's
    // lastFrame.
    ++frame_;
    verts_.clear();
    indices_.clear();
    batchTex_ = nullptr;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    raster_.SetClip(nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), clear.a8());
    SDL_RenderClear(renderer_);
    // The clear is only queued in SDL so far. Without this mark, a direct write could land first
    // and then be wiped by the clear.
    sdlPending_ = true;
}

// Hands over the last batch before the clip is reset, since that batch was queued under the clip
// still in force. Clips left on the stack are dropped, so they do not leak into the next frame.
void SdlBackend::EndFrame() {
    Flush();
    if (!clips_.empty()) {
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
        raster_.SetClip(nullptr);
    }
    if (offscreen())
        SyncSdl();
    else
        SDL_RenderPresent(renderer_);
    // One texture is kept per opaque colour, so a long run of changing colours would grow this map
    // without end. It is emptied as a whole, and the colours still in use are made again on
    // demand.
    if (solidTextures_.size() > 4096) {
        for (auto& [key, t] : solidTextures_)
            if (t) SDL_DestroyTexture(t);
        solidTextures_.clear();
    }
    // Release text textures that have not been drawn for a while.
    if (textCache_.size() > 256) {
        for (auto it = textCache_.begin(); it != textCache_.end();) {
            // An entry last used in frame 100 is kept through frame 220 and can go at the end of
            // frame 221. Up to 256 entries, nothing is released at all.
            if (frame_ - it->second.lastFrame > 120) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = textCache_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Hands the batch to SDL and empties it, but keeps batchTex_, so later shapes with the same
// texture can go on without another change. SDL may only queue the call; SyncSdl is what makes it
// draw.
void SdlBackend::Flush() {
    if (indices_.empty()) return;
    // Textures carry a blend mode of their own; the renderer's draw blend mode matters only for
    // untextured geometry.
    if (!batchTex_)
        SDL_SetRenderDrawBlendMode(renderer_,
                                   batchBlend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batchTex_, verts_.data(), static_cast<int>(verts_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    sdlPending_ = true;
    ++stats_.geometryCalls;
    verts_.clear();
    indices_.clear();
}

// Makes SDL carry out its queued commands now, so that the rasteriser paints over them and not
// under them. It does not touch the batch, so Flush has to come first. The flag spares a flush
// between direct writes that follow each other.
void SdlBackend::SyncSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

// Call this before adding vertices: whatever is in the batch belongs to the old texture and must
// leave first. A change of blend alone splits the batch only when there is no texture.
void SdlBackend::UseTexture(SDL_Texture* tex, bool blend) {
    if (tex != batchTex_ || (!tex && blend != batchBlend_)) {
        Flush();
        batchTex_ = tex;
        batchBlend_ = blend;
    }
}

// The corners run around the shape; c0 colours p0 and p3, c1 colours p1 and p2, so a colour change
// runs from the p0-p3 edge to the p1-p2 edge, as DrawLine uses it from end to end.
void SdlBackend::PushQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, SDL_Color c0,
                          SDL_Color c1) {
    if (direct_ && c0.a == 255 && c1.a == 255) {
        auto color = [](SDL_Color c) { return Color::Bytes(c.r, c.g, c.b, c.a); };
        const Vertex quad[4] = {
            {p0, color(c0), {}}, {p1, color(c1), {}}, {p2, color(c1), {}}, {p3, color(c0), {}}};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        if (DrawDirect(quad, 4, kQuad, 6)) return;
    }
    // On a GPU blending is always on, so opaque and translucent quads can share a batch. In
    // software only quads that need blending ask for it, at the price of a split.
    UseTexture(nullptr, !software_ || c0.a != 255 || c1.a != 255);
    int base = static_cast<int>(verts_.size());
    verts_.push_back({{p0.x, p0.y}, c0, {0, 0}});
    verts_.push_back({{p1.x, p1.y}, c1, {0, 0}});
    verts_.push_back({{p2.x, p2.y}, c1, {0, 0}});
    verts_.push_back({{p3.x, p3.y}, c0, {0, 0}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    stats_.triangles += 2;
}

// Takes two opposite corners in either order. Both branches add two to the triangle count, even
// for a fully transparent rect that draws nothing, so the statistics do not depend on the
// renderer.
void SdlBackend::QueueRect(float x0, float y0, float x1, float y1, SDL_Color c) {
    SDL_FRect r{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    if (!software_) {
        // A GPU draws a rect as two more triangles of the batch.
        if (c.a == 0) {
            stats_.triangles += 2;
            return;
        }
        PushQuad({r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, c, c);
        return;
    }
    // From here on the rect is drawn at once rather than batched, so earlier shapes must go out
    // first or they would end up on top of it.
    Flush();
    batchTex_ = nullptr;
    stats_.triangles += 2;
    if (c.a == 0) return;
    if (c.a == 255) {
        // SDL's software renderer fills opaque rects far slower than it stretches a one-pixel
        // texture over them (about ten times on x86-64): draw plain rects as such copies. A
        // stretched copy would be clipped by scaling its one source pixel: clip the destination
        // here instead.
        SDL_FRect d = r;
        // With a rect from x 10 to 30 and a clip from 0 to 20, d becomes x 10, width 10. A rect
        // wholly outside the clip ends here.
        if (!clips_.empty()) {
            SDL_Rect clip;
            SDL_RenderGetClipRect(renderer_, &clip);
            float cx0 = std::max(d.x, float(clip.x)), cy0 = std::max(d.y, float(clip.y));
            float cx1 = std::min(d.x + d.w, float(clip.x + clip.w));
            float cy1 = std::min(d.y + d.h, float(clip.y + clip.h));
            if (cx1 <= cx0 || cy1 <= cy0) return;
            d = {cx0, cy0, cx1 - cx0, cy1 - cy0};
        }
        // The copy covers the whole pixels SDL makes of the rect (each value truncated); one
        // that lies inside the output and the clip is filled here instead, with the same pixels
        // and without SDL's scaling blit.
        constexpr float kFar = 4096.0f;
        // Converting a float beyond int's range is undefined, so huge values skip the direct fill,
        // as does a NaN, which fails every comparison. Within the range, x 10.7 and width 5.9
        // become column 10 and 5 pixels.
        if (direct_ && d.x > -kFar && d.y > -kFar && d.x < kFar && d.y < kFar && d.w < kFar &&
            d.h < kFar) {
            int ix = static_cast<int>(d.x), iy = static_cast<int>(d.y);
            int iw = static_cast<int>(d.w), ih = static_cast<int>(d.h);
            const SDL_Surface* target = raster_.target();
            SDL_Rect inside{0, 0, target ? target->w : 0, target ? target->h : 0};
            // raster_.clip() holds the same rect that ApplyClip gave to SDL. The fill is used only
            // if it lies wholly inside; otherwise the SDL copy below takes over.
            if (!clips_.empty()) SDL_IntersectRect(&inside, &raster_.clip(), &inside);
            if (iw > 0 && ih > 0 && ix >= inside.x && iy >= inside.y &&
                ix + iw <= inside.x + inside.w && iy + ih <= inside.y + inside.h) {
                SyncSdl();
                raster_.FillRect(ix, iy, iw, ih, {c.r, c.g, c.b, c.a});
                return;
            }
        }
        // The key is also the pixel: in ARGB8888, opaque red is 0xFFFF0000, and the same four
        // bytes are uploaded as the texture's only texel.
        Uint32 key = Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
        // A reference into the map: a failed creation leaves null there, so the next rect of this
        // colour tries again and this one falls through to the plain fill.
        SDL_Texture*& tex = solidTextures_[key];
        if (!tex) {
            tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    1, 1);
            if (tex) {
                SDL_UpdateTexture(tex, nullptr, &key, 4);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            }
        }
        if (tex) {
            SDL_RenderCopyF(renderer_, tex, nullptr, &d);
            sdlPending_ = true;
            return;
        }
    }
    // Reached by translucent rects and by opaque ones whose one-pixel texture could not be made.
    // It uses the unclipped r, because SDL applies the clip to a fill itself.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    sdlPending_ = true;
}

void SdlBackend::FillRect(const UiRect& r, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    QueueRect(r.x, r.y, r.x + r.w, r.y + r.h, ToSdl(color));
    ++stats_.rects;
}

void SdlBackend::DrawRectOutline(const UiRect& r, Color color, float width) {
    // Limiting the width to half the shorter side keeps opposite strips from overlapping: a 100 by
    // 6 rect takes at most 3.
    float w = std::clamp(width, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (w <= 0) return;
    SDL_Color c = ToSdl(color);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    PushQuad({x0, y0}, {x1, y0}, {x1, y0 + w}, {x0, y0 + w}, c, c);
    PushQuad({x0, y1 - w}, {x1, y1 - w}, {x1, y1}, {x0, y1}, c, c);
    // The side strips run between the top and bottom ones, so no corner is painted twice, which
    // would show as darker or denser spots in a translucent colour. At 100 by 50 with width 2 they
    // are 46 high.
    PushQuad({x0, y0 + w}, {x0 + w, y0 + w}, {x0 + w, y1 - w}, {x0, y1 - w}, c, c);
    PushQuad({x1 - w, y0 + w}, {x1, y0 + w}, {x1, y1 - w}, {x1 - w, y1 - w}, c, c);
    ++stats_.rects;
}

void SdlBackend::DrawGeometry(TextureId texture, const Vertex* v, int vertexCount,
                              const int* indices, int indexCount) {
    if (!v || vertexCount <= 0) return;
    // Recognises a one-coloured, untextured quad whose two triangles share the diagonal from
    // vertex 0 to 2. If it is also axis-aligned, vertices 0 and 2 are opposite corners and the
    // cheaper rect path can draw it.
    if (texture == kNoTexture && vertexCount == 4 && indexCount == 6 && indices &&
        indices[0] == 0 && indices[1] == 1 && indices[2] == 2 && indices[3] == 0 &&
        indices[4] == 2 && indices[5] == 3 && v[0].color == v[1].color &&
        v[0].color == v[2].color && v[0].color == v[3].color) {
        const glm::vec2 &a = v[0].position, &b = v[1].position, &c = v[2].position,
                        &d = v[3].position;
        // The first edge may be horizontal or vertical, depending on the winding. The comparisons
        // are exact, so a quad tilted by the smallest amount stays ordinary geometry.
        bool alignedX = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;
        bool alignedY = a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y;
        if (alignedX || alignedY) {
            QueueRect(a.x, a.y, c.x, c.y, ToSdl(v[0].color));
            return;
        }
    }
    // Judged by the final byte, not the float: an alpha of 0.999 rounds to 255 and counts as
    // opaque.
    bool translucent = false;
    for (int i = 0; i < vertexCount && !translucent; ++i)
        translucent = ToByte(v[i].color.a) != 255;
    if (direct_ && texture == kNoTexture && !translucent &&
        DrawDirect(v, vertexCount, indices, indexCount))
        return;
    SDL_Texture* tex = nullptr;
    // An id that is not in textures_ leaves tex null, and the shape is drawn in its plain vertex
    // colours.
    if (texture != kNoTexture) {
        auto it = textures_.find(texture);
        if (it != textures_.end()) {
            // A GPU blends as fast as it copies: one texture, so batches are not split.
            tex = translucent || !software_ || !it->second.opaque ? it->second.blended
                                                                  : it->second.opaque;
            if (direct_ && tex == it->second.opaque && !it->second.texels.empty() &&
                DrawDirect(v, vertexCount, indices, indexCount, &it->second))
                return;
        }
    }
    // This may flush, which empties verts_, so the base index has to be taken after it.
    UseTexture(tex, translucent);
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < vertexCount; ++i)
        verts_.push_back(
            {{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
    if (indices && indexCount > 0) {
        // Indices beyond the last whole triangle are ignored: 8 indices give 6.
        int n = indexCount - indexCount % 3;
        for (int i = 0; i < n; ++i) {
            int k = indices[i];
            // An index outside the vertices would read past them: the triangle is dropped.
            if (k < 0 || k >= vertexCount) {
                // With a bad index at i = 4, start is 3, so the one index already added for this
                // triangle is taken back and i moves to 5; the loop then goes on at 6. Without the
                // removal, each later triangle would be put together from shifted indices.
                int start = i - i % 3;
                indices_.resize(indices_.size() - (i - start));
                i = start + 2;
                continue;
            }
            indices_.push_back(base + k);
        }
        stats_.triangles += n / 3;
    } else {
        int n = vertexCount - vertexCount % 3;
        for (int i = 0; i < n; ++i)
            indices_.push_back(base + i);
        stats_.triangles += n / 3;
    }
}

// Tries to draw opaque triangles into the target's pixels, matching what SDL's software renderer
// would make of them. Everything that can refuse comes before the first pixel is written, so on
// false the caller can still queue the whole shape, with nothing drawn twice.
bool SdlBackend::DrawDirect(const Vertex* v, int vertexCount, const int* indices, int indexCount,
                            const Tex* texture) {
    points_.resize(static_cast<std::size_t>(vertexCount));
    // Fits also stores the converted position in points_, which the triangle fills below read. One
    // vertex that does not fit refuses the whole shape.
    for (int i = 0; i < vertexCount; ++i)
        if (!SoftwareRaster::Fits(v[i].position.x, v[i].position.y, points_[i])) return false;
    triangles_.clear();
    if (indices && indexCount > 0) {
        // The same triangles as a batch would hold: one with an index outside the vertices
        // is dropped.
        for (int i = 0; i + 2 < indexCount; i += 3) {
            int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || a >= vertexCount || b < 0 || b >= vertexCount || c < 0 || c >= vertexCount)
                continue;
            triangles_.insert(triangles_.end(), {a, b, c});
        }
    } else {
        for (int i = 0; i + 2 < vertexCount; i += 3)
            triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
    }
    colors_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        colors_[i] = ToSdl(v[i].color);
        // Tinted texels are modulated by SDL: left to it.
        if (texture && (colors_[i].r != 255 || colors_[i].g != 255 || colors_[i].b != 255 ||
                        colors_[i].a != 255))
            return false;
    }
    if (texture) {
        texCoords_.resize(static_cast<std::size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            float u = v[i].uv.x * static_cast<float>(texture->w);
            float t = v[i].uv.y * static_cast<float>(texture->h);
            // Written as a negated test so that a NaN coordinate is refused too. Coordinates
            // outside 0 to 1 would need texels beyond the image and are left to SDL; with a width
            // of 64, a u of 0.5 becomes texel column 32.
            if (!(u >= 0.0f && t >= 0.0f && u <= float(texture->w) && t <= float(texture->h)))
                return false;
            texCoords_[i] = {static_cast<int>(u), static_cast<int>(t)};
        }
    }
    // SDL's software renderer takes each triangle with the one before it: when the two share
    // an edge, make an axis-aligned rect and have one colour, it fills them as that rect
    // (from the top-left to the bottom-right vertex of the second triangle, each value
    // truncated, at least one pixel wide and high); every other triangle is rasterised.
    auto sdlColor = [&](int k) { return colors_[k]; };
    auto rgba = [&](int k) {
        SDL_Color s = sdlColor(k);
        return SoftwareRaster::Rgba{s.r, s.g, s.b, s.a};
    };
    auto same = [&](int a, int b) {
        SDL_Color x = sdlColor(a), y = sdlColor(b);
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    auto fillTriangle = [&](const int* t) {
        if (texture)
            raster_.CopyTriangle(points_[t[0]], points_[t[1]], points_[t[2]], texCoords_[t[0]],
                                 texCoords_[t[1]], texCoords_[t[2]], texture->texels.data(),
                                 texture->w, texture->h);
        else
            raster_.FillTriangle(points_[t[0]], points_[t[1]], points_[t[2]], rgba(t[0]),
                                 rgba(t[1]), rgba(t[2]));
    };
    // Walks the triangles as SDL does; with draw false only tells whether a pair would be
    // filled as a rect.
    auto walk = [&](bool draw) {
        // prev is a triangle still waiting for a partner. It is drawn only once the next triangle
        // proves not to complete a rect with it, or at the end of the list.
        const int* prev = nullptr;
        bool anyQuad = false;
        for (std::size_t t = 0; t < triangles_.size(); t += 3) {
            const int* k = &triangles_[t];
            if (!prev) {
                prev = k;
                continue;
            }
            int shared = 0;
            // Counts how many of prev's indices occur in k. Two mean a shared edge; the match is
            // by index, so equal positions under different indices do not pair.
            for (int j = 0; j < 3; ++j)
                if (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ++shared;
            bool quad = shared == 2;
            int a = -1, b = -1;
            if (quad) {
                glm::vec2 p0 = v[k[0]].position, p1 = v[k[1]].position, p2 = v[k[2]].position;
                // Picks a as the top-left and b as the bottom-right vertex of k. For indices
                // 0,1,2,0,2,3 over corners (0,0), (10,0), (10,5), (0,5), k is 0,2,3, so a is
                // vertex 0 and b is vertex 2. In a slanted triangle the picks may be no real
                // corners, which the test below sorts out.
                if (p0.x <= p1.x && p0.y <= p1.y)
                    a = p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
                else
                    a = p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
                if (p0.x >= p1.x && p0.y >= p1.y)
                    b = p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
                else
                    b = p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
                // c is the vertex of k left over, c2 the one of prev: 3 and 1 in the example
                // above.
                int c = k[0] != a && k[0] != b ? k[0] : k[1] != a && k[1] != b ? k[1] : k[2];
                int c2 = prev[0] != a && prev[0] != b   ? prev[0]
                         : prev[1] != a && prev[1] != b ? prev[1]
                                                        : prev[2];
                glm::vec2 pa = v[a].position, pb = v[b].position;
                // A true corner takes one coordinate from a and the other from b: (0,5) has the x
                // of a and the y of b, (10,0) the reverse. If either corner fails, the pair is not
                // a rect.
                for (int corner : {c, c2}) {
                    glm::vec2 pc = v[corner].position;
                    if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x)))
                        quad = false;
                }
                quad = quad && same(a, b) && same(a, c) && same(a, c2);
            }
            if (quad) {
                anyQuad = true;
                if (!draw) return true;
                // From (1.7, 2.2) to (5.2, 2.9) the size is 3.5 by 0.7, so the fill starts at
                // pixel (1, 2) and is 3 wide and 1 high.
                glm::vec2 pa = v[a].position, pb = v[b].position;
                float w = pb.x - pa.x, h = pb.y - pa.y;  // positions fit: no overflow
                if (w != 0.0f && h != 0.0f)              // SDL skips an empty rect
                    raster_.FillRect(static_cast<int>(pa.x), static_cast<int>(pa.y),
                                     std::max(static_cast<int>(w), 1),
                                     std::max(static_cast<int>(h), 1), rgba(k[0]));
                // Both triangles are used up, so the next one starts a new pair and cannot join
                // with half of this rect.
                prev = nullptr;
            } else {
                if (draw) fillTriangle(prev);
                prev = k;
            }
        }
        if (prev && draw) fillTriangle(prev);
        return anyQuad;
    };
    if (texture) {
        // Checks every triangle before the first is drawn, because a refusal halfway would leave
        // part of the shape on the target.
        for (std::size_t t = 0; t < triangles_.size(); t += 3)
            if (!SoftwareRaster::TexelsFit(texCoords_[triangles_[t]], texCoords_[triangles_[t + 1]],
                                           texCoords_[triangles_[t + 2]], texture->w, texture->h))
                return false;
        // A textured pair SDL would copy as a rect is scaled by SDL's own blit: left to SDL.
        if (walk(false)) return false;
    }
    // Older shapes have to reach the pixels first: Flush passes the batch to SDL, SyncSdl makes
    // SDL draw it, and only then may the rasteriser write. In the other order they would cover
    // this shape.
    Flush();
    SyncSdl();
    walk(true);
    // Counts as the batch path does, including triangles dropped for a bad index, so the
    // statistics do not tell which path was taken.
    stats_.triangles += indices && indexCount > 0 ? indexCount / 3 : vertexCount / 3;
    return true;
}

// Draws the line as a quad around its axis, at least one pixel wide. A line of no length has no
// direction to build the quad from, so it is skipped before the division.
void SdlBackend::DrawLine(glm::vec2 a, glm::vec2 b, float width, Color colorA, Color colorB) {
    glm::vec2 d = b - a;
    float len = std::hypot(d.x, d.y);
    if (len <= 0) return;
    float hw = std::max(width, 1.0f) * 0.5f;
    // The line's normal, scaled to half the width. From (0,0) to (10,0) with width 2 it is (0,1),
    // so the quad reaches from y = 1 to y = -1.
    glm::vec2 n{-d.y / len * hw, d.x / len * hw};
    SDL_Color ca = ToSdl(colorA), cb = ToSdl(colorB);
    PushQuad(a + n, b + n, b - n, a - n, ca, cb);
    // PushQuad counted two triangles on whichever path it took; they are taken back because a line
    // has its own counter.
    stats_.triangles -= 2;
    ++stats_.lines;
}

// Returns the font for a size and weight, opened at first use, or null if there is none. The cache
// owns it, so callers must not close it, and SetFontLocator makes earlier pointers invalid.
TTF_Font* SdlBackend::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    int slot = bold ? 1 : 0;
    // The search for a file runs once per weight, however many sizes are asked for, even if it
    // finds nothing; SetFontLocator allows it again.
    if (!fontsLooked_[slot]) {
        fontsLooked_[slot] = true;
        if (auto file = locator_.Find(bold)) {
            fontFiles_[slot] = *file;
        } else if (bold && !fontFiles_[0].empty()) {
            fontFiles_[slot] = fontFiles_[0];  // regular stands in for bold
        } else if (bold) {
            // No regular file is known yet, so this call makes the regular search run and fill
            // slot 0. It passes false for bold and so cannot come back to this branch.
            Font(pixelSize, false);
            fontFiles_[slot] = fontFiles_[0];
        }
        if (fontFiles_[slot].empty() && !fontErrorLogged_) {
            fontError_ = locator_.error();
            fontErrorLogged_ = true;
            Log::Error(fontError_);
        }
    }
    TTF_Font* f = nullptr;
    if (!fontFiles_[slot].empty()) {
        f = TTF_OpenFont(fontFiles_[slot].c_str(), pixelSize);
        if (!f && !fontErrorLogged_) {
            fontError_ = "cannot open font " + fontFiles_[slot].string() + ": " + TTF_GetError();
            fontErrorLogged_ = true;
            Log::Error(fontError_);
        }
    }
    // A null is stored as well, so a font that cannot be opened is not tried again on each draw.
    fonts_[key] = f;
    return f;
}

// Gives the cached texture of a text, rendering it at first use, or null if that failed. The
// result points into textCache_, where EndFrame may drop the entry, so use it at once and do not
// keep it.
const SdlBackend::TextTex* SdlBackend::TextTexture(std::string_view text, int pixelSize, bool bold,
                                                   TextAlign align) {
    const bool lines = text.find('\n') != std::string_view::npos;
    if (!lines) align = TextAlign::Left;  // one line: the alignment makes no difference
    std::string key;
    key.reserve(text.size() + 10);
    // A bold, centred "A" over "B" at 16 pixels gets the key "16bc|A", a line break, "B". The
    // fixed part ends at the first bar, so bars inside the text cannot make two keys equal.
    key.append(std::to_string(pixelSize)).push_back(bold ? 'b' : 'r');
    key.push_back(align == TextAlign::Center ? 'c' : align == TextAlign::Right ? 'R' : 'l');
    key.push_back('|');
    key.append(text);
    if (auto it = textCache_.find(key); it != textCache_.end()) {
        it->second.lastFrame = frame_;
        return it->second.tex ? &it->second : nullptr;
    }
    TextTex t;
    t.lastFrame = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        std::string s(text);
        // The alignment is a setting of the font object, which texts of the same size and weight
        // share, so it is set before each rendering.
        TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
        // Rendered in white, so that the vertex colour alone gives the tint and one texture serves
        // all colours. A wrap width of 0 breaks lines only at newlines.
        SDL_Surface* surf =
            TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), {255, 255, 255, 255}, 0);
        if (surf) {
            t.tex = SDL_CreateTextureFromSurface(renderer_, surf);
            t.w = surf->w;
            t.h = surf->h;
            SDL_FreeSurface(surf);
            if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed rendering is stored too, with a null texture, so the same text is not rendered
    // again in vain every frame.
    auto& stored = textCache_[key] = t;
    return stored.tex ? &stored : nullptr;
}

glm::vec2 SdlBackend::MeasureText(std::string_view text, const TextStyle& style) {
    int px = std::max(1, static_cast<int>(std::lround(style.size)));
    if (text.empty()) return {0.0f, 0.0f};
    // Measuring renders the text and caches it. For a single line the alignment is always Left in
    // the key, so a later DrawText of the same text, size and weight finds this entry ready.
    // Without a usable font the size is only an estimate.
    if (const TextTex* t = TextTexture(text, px, style.bold))
        return {static_cast<float>(t->w), static_cast<float>(t->h)};
    return EstimateTextSize(text, style.size);
}

void SdlBackend::DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style) {
    if (text.empty() || style.size < 1.0f || style.color.a <= 0) return;
    int px = static_cast<int>(std::lround(style.size));
    const TextTex* t = TextTexture(text, px, style.bold, style.align);
    if (!t) return;
    float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    float x = anchor.x, y = anchor.y;
    if (style.align == TextAlign::Center) x -= w * 0.5f;
    if (style.align == TextAlign::Right) x -= w;
    if (style.valign == TextVAlign::Middle) y -= h * 0.5f;
    if (style.valign == TextVAlign::Bottom) y -= h;
    // Whole-pixel positions keep each texel on one pixel, so the glyphs stay sharp. A text 45 wide
    // centred at x = 100 would start at 77.5 and is moved to 78.
    x = std::round(x);
    y = std::round(y);
    // As in DrawGeometry, a change of texture may empty the batch, so base is read only
    // afterwards.
    UseTexture(t->tex, true);
    SDL_Color c = ToSdl(style.color);
    int base = static_cast<int>(verts_.size());
    verts_.push_back({{x, y}, c, {0, 0}});
    verts_.push_back({{x + w, y}, c, {1, 0}});
    verts_.push_back({{x + w, y + h}, c, {1, 1}});
    verts_.push_back({{x, y + h}, c, {0, 1}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ++stats_.texts;
}

// Gives the top of the clip stack to SDL and to the rasteriser alike; setting just one would cut
// direct and batched shapes differently. Callers flush first, since the clip applies when SDL is
// handed the geometry, not when it was batched.
void SdlBackend::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        raster_.SetClip(nullptr);
        return;
    }
    const UiRect& r = clips_.back();
    // Rounds outwards, so pixels partly covered stay visible: x 10.4 with width 5.2 ends at 15.6
    // and becomes column 10, width 6.
    SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    // SDL treats an empty clip rect as "no clipping"; a one-pixel rect outside the output
    // clips everything instead.
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
    raster_.SetClip(&rect);
}

void SdlBackend::PushClipRect(const UiRect& rect) {
    Flush();
    UiRect r = rect;
    // Each entry is already cut by those below it, so the top alone is the whole clip, and popping
    // restores the outer one without computing it again.
    if (!clips_.empty()) r = clips_.back().Intersect(rect);
    clips_.push_back(r);
    ApplyClip();
}

void SdlBackend::PopClipRect() {
    // A pop without a matching push is ignored.
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

// Uploads RGBA bytes, tightly packed with width * 4 per row, and registers the texture under a new
// id. The callers ensure a positive size and a non-null pointer; kNoTexture is returned if SDL
// cannot make the texture.
TextureId SdlBackend::AddTexture(int width, int height, const std::uint8_t* rgba,
                                 const std::string& what) {
    // Textures in ARGB8888, the software target's format, so copies need no conversion.
    std::vector<Uint32> argb(static_cast<std::size_t>(width) * height);
    bool opaque = true;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = rgba + i * 4;
        opaque = opaque && p[3] == 255;
        // The bytes 255, 128, 0, 255 become 0xFFFF8000.
        argb[i] = Uint32(p[3]) << 24 | Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
    }
    auto make = [&](SDL_BlendMode mode) -> SDL_Texture* {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
        SDL_SetTextureBlendMode(t, mode);
        return t;
    };
    Tex tex;
    tex.w = width;
    tex.h = height;
    tex.blended = make(SDL_BLENDMODE_BLEND);
    // An image without transparency gets a second, non-blending copy, which the software renderer
    // draws instead of blending needlessly. DrawGeometry turns back to the blended one when a
    // vertex colour is translucent.
    if (tex.blended && opaque) tex.opaque = make(SDL_BLENDMODE_NONE);
    // The pixels are kept only where DrawDirect can read them. The move has to follow both
    // uploads, because make reads argb.
    if (tex.opaque && software_) tex.texels = std::move(argb);
    if (!tex.blended) {
        Log::Errorf("cannot make a {}x{} texture{}: {}", width, height, what, SDL_GetError());
        return kNoTexture;
    }
    TextureId id = nextTexture_++;
    textures_[id] = tex;
    return id;
}

TextureId SdlBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return kNoTexture;
    return AddTexture(width, height, rgba, "");
}

TextureId SdlBackend::LoadTexture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Errorf("cannot load image {}: {}", path, IMG_GetError());
        return kNoTexture;
    }
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surf) {
        Log::Errorf("cannot read the pixels of {}: {}", path, SDL_GetError());
        return kNoTexture;
    }
    // SDL may pad each row, so pitch can be larger than the width times 4. Copying row by row
    // drops the padding, which AddTexture does not expect.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(surf->w) * surf->h * 4);
    for (int y = 0; y < surf->h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y) * surf->w * 4],
                    static_cast<const std::uint8_t*>(surf->pixels) + y * surf->pitch,
                    static_cast<std::size_t>(surf->w) * 4);
    TextureId id = AddTexture(surf->w, surf->h, px.data(), " for " + path);
    SDL_FreeSurface(surf);
    return id;
}

void SdlBackend::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // The batch may still hold vertices for this texture, so they are drawn before it goes.
    // Clearing batchTex_ keeps a later texture that happens to get the same address from being
    // taken for this one.
    if (batchTex_ && (batchTex_ == it->second.opaque || batchTex_ == it->second.blended)) {
        Flush();
        batchTex_ = nullptr;
    }
    if (it->second.opaque) SDL_DestroyTexture(it->second.opaque);
    // Not checked for null, because AddTexture registers no entry without a blended texture.
    SDL_DestroyTexture(it->second.blended);
    textures_.erase(it);
    for (auto c = textureCache_.begin(); c != textureCache_.end();) {
        if (c->second == texture)
            c = textureCache_.erase(c);
        else
            ++c;
    }
}

glm::ivec2 SdlBackend::textureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {0, 0};
    return {it->second.w, it->second.h};
}

// Drops everything derived from the old locator: rendered texts, open fonts, file paths and the
// logged error, so that a failure with the new one is reported again. The flush comes first
// because the batch may refer to a text texture destroyed below.
void SdlBackend::SetFontLocator(FontLocator locator) {
    Flush();
    for (auto& [key, t] : textCache_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    textCache_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    fontsLooked_[0] = fontsLooked_[1] = false;
    fontFiles_[0].clear();
    fontFiles_[1].clear();
    fontError_.clear();
    fontErrorLogged_ = false;
    locator_ = std::move(locator);
}

// Returns the output as RGBA rows without padding, so 3 by 2 pixels give 24 bytes. The batch and
// SDL's queue are carried out first, or the latest shapes would be missing. An empty result means
// a failed read or an output of no size.
std::vector<std::uint8_t> SdlBackend::ReadPixels() {
    Flush();
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    glm::ivec2 size = outputSize();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size.x) * size.y * 4);
    if (px.empty()) return px;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), size.x * 4) !=
        0) {
        Log::Errorf("cannot read the drawn pixels: {}", SDL_GetError());
        px.clear();
    }
    return px;
}

bool SdlBackend::SavePng(const std::filesystem::path& file, std::string* error) {
    std::vector<std::uint8_t> px = ReadPixels();
    glm::ivec2 size = outputSize();
    if (px.empty()) {
        if (error) *error = "nothing to save to " + file.string() + ": " + SDL_GetError();
        return false;
    }
    // This surface uses the memory of px without copying it, so px has to live until the surface
    // is freed.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), size.x, size.y, 32,
                                                           size.x * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        if (error) *error = SdlError("cannot prepare the image for " + file.string());
        return false;
    }
    int rc = IMG_SavePNG(surf, file.c_str());
    SDL_FreeSurface(surf);
    if (rc != 0) {
        if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
