/*
 * Answers the rendering interface with counters and remembered sizes instead of pixels. BeginFrame
 * zeroes the inherited stats_, the draw calls add to it, and the totals stay readable after
 * EndFrame until the next BeginFrame. Clip depth and texture sizes are kept apart from that and
 * carry over from frame to frame.
 */
#pragma once
// The headless backend: no SDL video at all. It draws nothing, counts what it was asked to
// draw (stats()), measures text by estimate (RenderBackend::EstimateTextSize) and hands out
// texture ids that remember their size.
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(glm::ivec2 size = {1280, 720}) : size_(size) {}

    bool headless() const override { return true; }
    glm::ivec2 outputSize() const override { return size_; }
    void SetOutputSize(glm::ivec2 size) { size_ = size; }

    void BeginFrame(Color) override { stats_ = {}; }
    void EndFrame() override {}
    void FillRect(const UiRect&, Color) override { ++stats_.rects; }
    // An outline counts as one rectangle, not as four lines.
    void DrawRectOutline(const UiRect&, Color, float) override { ++stats_.rects; }
    void DrawGeometry(TextureId, const Vertex*, int vertexCount, const int*,
                      int indexCount) override {
        // Indexed geometry is counted by its indices, the rest by its vertices: 6 indices over 4
        // vertices are 2 triangles.
        stats_.triangles += (indexCount > 0 ? indexCount : vertexCount) / 3;
    }
    void DrawLine(glm::vec2, glm::vec2, float, Color, Color) override { ++stats_.lines; }
    void DrawText(std::string_view, glm::vec2, const TextStyle&) override { ++stats_.texts; }
    glm::vec2 MeasureText(std::string_view text, const TextStyle& style) override {
        return EstimateTextSize(text, style.size);
    }
    const std::string& fontError() const override { return noError_; }
    void PushClipRect(const UiRect&) override { ++clipDepth_; }
    // A pop without a push is ignored, so the depth never goes below 0. A push left open stays
    // visible in clipDepth(), even across frames.
    void PopClipRect() override {
        if (clipDepth_ > 0) --clipDepth_;
    }
    int clipDepth() const { return clipDepth_; }

    // The pixels are not read. Ids count up and are not handed out again after DestroyTexture, so
    // an old id cannot come to mean a newer texture.
    TextureId CreateTexture(int width, int height, const std::uint8_t*) override {
        TextureId id = next_++;
        sizes_[id] = {width, height};
        return id;
    }
    // Does not touch the disk, whether or not the file exists.
    TextureId LoadTexture(const std::string&) override { return kNoTexture; }
    void DestroyTexture(TextureId texture) override { sizes_.erase(texture); }
    // An unknown or destroyed id gives 0 x 0.
    glm::ivec2 textureSize(TextureId texture) const override {
        auto it = sizes_.find(texture);
        return it == sizes_.end() ? glm::ivec2(0) : it->second;
    }

private:
    glm::ivec2 size_;
    int clipDepth_ = 0;
    TextureId next_ = 1;
    std::unordered_map<TextureId, glm::ivec2> sizes_;
    std::string noError_;
};

}  // namespace engine
