/*
 * Sets up a small world with one camera, draws it through the render system into memory and reads
 * single pixels back as bytes a test can compare. The constructor makes the backend first; if that
 * fails, it stops there and system and camera stay null, so a test checks backend before going on.
 * After that, Rect adds shapes, Draw renders and copies the picture into pixels, and At or AtWorld
 * reads from that copy. A change to the world shows up there after the next Draw.
 */
#pragma once
// A world drawn offscreen by SDL's software renderer, for pixel tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"

namespace render_test {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline Rgba Of(engine::Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

class OffscreenScene {
public:
    explicit OffscreenScene(int w = 320, int h = 240, float cameraSize = 2.0f) {
        backend = engine::SdlBackend::CreateOffscreen(w, h, &error);
        if (!backend) return;
        system = std::make_unique<engine::RenderSystem>(world, *backend);
        auto& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->size = cameraSize;
        camera->backgroundColor = engine::Color::Bytes(10, 20, 30);
    }

    engine::ShapeRenderer& Rect(glm::vec2 at, glm::vec2 size, engine::Color c,
                                const std::string& layer = "Default", int order = 0) {
        auto& go = world.CreateObject("rect");
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<engine::ShapeRenderer>();
        r.SetRect(size, c);
        r.SetSortingLayer(layer);
        r.SetOrderInLayer(order);
        return r;
    }

    void Draw() {
        system->Render();
        pixels = backend->ReadPixels();
    }

    Rgba At(int x, int y) const {
        int w = backend->outputSize().x;
        // Four bytes per pixel, rows packed without padding: At(2, 1) at width 320 starts at byte
        // (320 + 2) * 4 = 1288. The point must lie inside the picture.
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba AtWorld(glm::vec2 p) const {
        glm::vec2 s = camera->WorldToScreen(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::World world;  // destroyed after the system and backend (declared first)
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend;
    // Declared after backend so that it is destroyed first: it was built on a reference to it.
    std::unique_ptr<engine::RenderSystem> system;
    engine::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

}  // namespace render_test
