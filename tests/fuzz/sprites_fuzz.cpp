// libFuzzer target for the sprite table: any bytes are read as content/sprites.json, as the
// game reads it, and every sprite it keeps is built and drawn by a sprite renderer (meshes,
// outlines and procedural textures) at its own size and at another one.
//
//   sprites_fuzz -dict=build-fuzz/sprites_fuzz.dict tests/fuzz/corpus/sprites
#include "FuzzSupport.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Lines lines("sprites.json");
    const int errors = engine::SpriteLibrary::LoadFromText(fuzz::Text(data, size), "sprites.json");
    fuzz::Check(errors >= 0, "the error count is not negative");

    engine::World world;
    engine::NullBackend backend;
    engine::RenderContext ctx;
    ctx.backend = &backend;
    ctx.view.pixelsPerUnit = 60;
    ctx.view.outputSize = {1280, 720};
    for (const std::string& name : engine::SpriteLibrary::Names()) {
        fuzz::Check(engine::SpriteLibrary::Find(name) != nullptr, "a listed sprite is found");
        auto& renderer = world.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(name);
        (void)renderer.worldBounds();
        renderer.Draw(ctx);
        renderer.SetSize({2.5f, 0.5f});
        (void)renderer.worldBounds();
        renderer.Draw(ctx);
    }
    return 0;
}
