// libFuzzer target for skeleton files: any bytes are read as a skeleton, as the game reads
// content/skeletons/*.json. A skeleton that loads is posed in each of its skins, and each of its
// animations is played looped and once, mixed from the one before, a few frames and one long
// jump, posing and meshing the skeleton after every step.
//
//   skeleton_fuzz -dict=build-fuzz/skeleton_fuzz.dict tests/fuzz/corpus/skeleton
#include "FuzzSupport.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Image attachments name sprites: a small table, so that no content folder is read.
    static const int sprites = engine::SpriteLibrary::LoadFromText(
        R"({"sprites": {"Eye": {"shape": "circle", "size": [0.2, 0.2], "fill": "#ffffff"}}})",
        "fuzz sprites");
    (void)sprites;
    fuzz::Lines lines("boy.json");
    auto result = engine::SkeletonJson::Parse(fuzz::Text(data, size), "boy.json");
    for (const std::string& e : result.errors)
        fuzz::Check(e.starts_with("boy.json: "), "an error names the file: " + e);
    if (!result.data) return 0;

    engine::NullBackend backend;
    engine::Skeleton skeleton(result.data);
    engine::SkeletonMesh mesh;
    auto pose = [&] {
        skeleton.UpdateWorldTransform();
        skeleton.FillMesh(mesh, &backend);
        (void)skeleton.ComputeBounds();
    };
    for (const auto& [name, skin] : result.data->skins) {
        skeleton.SetSkin(name);
        skeleton.SetToSetupPose();
        pose();
    }
    engine::AnimationState state(result.data);
    state.defaultMix = 0.1f;
    for (bool loop : {true, false}) {
        for (const auto& [name, animation] : result.data->animations) {
            state.SetAnimation(0, name, loop);
            state.AddAnimation(1, name, !loop, 0.05f);
            for (float step : {0.0f, 1.0f / 60, 1.0f / 60, 0.25f, 1000.0f}) {
                state.Update(step);
                state.Apply(skeleton);
                pose();
            }
        }
    }
    return 0;
}
