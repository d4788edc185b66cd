#pragma once
// A small level built in code for the character tests: a long ground box whose top is at y = 0,
// a character (capsule body with its feet at the origin, a shape renderer, the box detector and
// its controller) and scripted controls, stepped headless at 60 frames per second.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/characters/CharacterController.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/core/EventDispatcher.h"
#include "support/CharacterTestRun.h"

namespace movement_test {

// Every animation request the controller makes.
struct Played {
    std::string name;
    bool loop;
    float speed;
    bool restart;
};

class Scene : public testing_support::CharacterTestRun {
public:
    Scene() { ground = &Box("Ground", {0.0f, -0.5f}, {60.0f, 1.0f}, "Ground"); }

    // A static (or, with a body type, simulated) box of that size centred at pos.
    engine::GameObject& Box(std::string name, glm::vec2 pos, glm::vec2 size, std::string tag,
                            bool trigger = false, int layer = 0) {
        engine::GameObject& o = world.CreateObject(std::move(name));
        o.SetTag(std::move(tag));
        o.SetLayer(layer);
        o.transform().SetPosition(pos);
        auto& c = o.AddComponent<engine::BoxCollider2D>(size);
        c.SetTrigger(trigger);
        return o;
    }

    // A character standing at feet position pos. The collider's bottom is 0.05 above the
    // origin, so the origin sits just inside the ground and the feet probe finds it.
    template <class Controller>
    Controller& Character(glm::vec2 pos) {
        const bool fire = std::is_same_v<Controller, game::FireController>;
        engine::GameObject& o = world.CreateObject(fire ? "Fire" : "Ice");
        o.SetTag(fire ? "Player" : "PlayerIce");
        o.transform().SetPosition(pos);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.SetFixedRotation(true);
        auto& capsule = o.AddComponent<engine::CapsuleCollider2D>(
            glm::vec2{0.6f, 1.45f}, engine::CapsuleDirection2D::Vertical);
        capsule.SetOffset({0.0f, 0.05f + 0.725f});
        capsule.SetFriction(0.0f);
        o.AddComponent<engine::ShapeRenderer>();
        o.AddComponent<game::TargetBoxDetech>();
        auto& controller = o.AddComponent<Controller>();
        std::vector<Played>& log = fire ? fireAnims : iceAnims;
        controller.animationSink = [&log](std::string_view n, bool loop, float speed, bool r) {
            log.push_back({std::string(n), loop, speed, r});
        };
        return controller;
    }

    // The animation that is playing now: the driver ignores a request for the one already
    // playing unless it restarts, so the last request is what plays.
    static std::string Now(const std::vector<Played>& log) {
        return log.empty() ? "" : log.back().name;
    }
    static int Count(const std::vector<Played>& log, const std::string& name, bool restarts) {
        int n = 0;
        for (const Played& p : log)
            n += p.name == name && p.restart == restarts;
        return n;
    }

    engine::GameObject* ground = nullptr;
    std::vector<Played> fireAnims, iceAnims;
};

}  // namespace movement_test
