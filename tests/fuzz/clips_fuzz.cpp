// libFuzzer target for clip animator files: any bytes are read as a clip controller, as a clip
// animator reads its file. A controller that loads drives an animator on an object with the
// children its tracks name: every state is entered, every trigger and bool is set, and a few
// frames run after each, with one long frame.
//
//   clips_fuzz -dict=build-fuzz/clips_fuzz.dict tests/fuzz/corpus/clips
#include <string_view>

#include "FuzzSupport.h"
#include "engine/anim/ClipAnimator.h"
#include "engine/anim/ClipController.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// The object at a child path ("Door/Lid") below root, made when missing.
void MakePath(engine::World& world, engine::GameObject& root, std::string_view path) {
    engine::GameObject* at = &root;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string name(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        engine::GameObject* next = nullptr;
        for (engine::Transform* child : at->transform().children())
            if (child->gameObject().name() == name) next = &child->gameObject();
        if (!next) {
            next = &world.CreateObject(name, &at->transform());
            next->AddComponent<engine::ShapeRenderer>();
        }
        at = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ClipController::Result result;
    {
        fuzz::Lines lines("door.json");
        result = engine::ClipController::Parse(fuzz::Text(data, size), "door.json");
    }
    for (const std::string& e : result.errors)
        fuzz::Check(e.starts_with("door.json: "), "an error names the file: " + e);
    if (!result.controller) return 0;
    const engine::ClipController& c = *result.controller;
    fuzz::Check(!c.states.empty() && c.defaultState >= 0 &&
                    c.defaultState < static_cast<int>(c.states.size()),
                "a controller has its default state");

    engine::LogCapture quiet;
    engine::World world;
    engine::GameObject& door = world.CreateObject("door");
    door.AddComponent<engine::ShapeRenderer>();
    for (const auto& state : c.states)
        for (const auto& track : state.tracks)
            MakePath(world, door, track.target);
    auto& animator = door.AddComponent<engine::ClipAnimator>();
    animator.SetController(result.controller);
    auto frames = [&] {
        for (double dt : {1.0 / 60, 1.0 / 60, 0.5, 1.0 / 60})
            world.Frame(dt);
    };
    frames();
    for (const auto& state : c.states) {
        animator.Play(state.name, 0.5f);
        frames();
    }
    for (const auto& p : c.parameters) {
        if (p.kind == engine::ClipParameter::Kind::Trigger)
            animator.SetTrigger(p.name);
        else
            animator.SetBool(p.name, !p.defaultValue);
        frames();
    }
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    frames();
    return 0;
}
