/*
 * Registers the level-map prefabs for the two characters and their keys, then hands over to the
 * other pickups' registration. Both characters are assembled by one template and differ only in
 * tag, skeleton name and controller type, so a change to the body or the animation wiring reaches
 * both.
 */
#include "game/characters/CharacterPrefabs.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/characters/PickupPrefabs.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/core/AreaPrefab.h"
#include "game/elements/FixedSkin.h"
#include "game/skins/MixSkinManager.h"

namespace game {
namespace {

using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

// The controller is added after the body, capsule and animation component, so those are already on
// the object when it is constructed.
template <class Controller>
void BuildCharacter(PrefabContext& p, const char* tag, const char* nameChar) {
    engine::GameObject& o = p.object();
    o.SetTag(tag);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // Without this, contacts could tip the capsule over.
    body.SetFixedRotation(true);
    // Continuous detection keeps a fast fall from passing through thin ground between two physics
    // steps.
    body.SetContinuous(true);
    auto& capsule = o.AddComponent<engine::CapsuleCollider2D>(
        glm::vec2{kCharacterWidth, kCharacterHeight}, engine::CapsuleDirection2D::Vertical);
    // The object's origin is the feet point: 0.05 + 1.45 / 2 puts the capsule's centre at 0.775,
    // so its lower end sits 0.05 above the origin.
    capsule.SetOffset({0.0f, kFeetGap + kCharacterHeight * 0.5f});
    // With friction, a character pushed against a wall would cling to it instead of sliding down.
    capsule.SetFriction(0.0f);

    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
    // A failed load is only logged; the build goes on, and the object still gets its controller
    // and pickup parts.
    if (!skeleton.LoadSkeleton(std::string("skeletons/") + nameChar))
        engine::Log::Errorf("{} '{}': the skeleton '{}' did not load; the character is not drawn",
                            p.source().type, o.name(), nameChar);
    skeleton.SetSortingLayer("Default");
    skeleton.SetOrderInLayer(10);
    auto& anim = o.AddComponent<PlayerAnimationController>();
    anim.nameChar = nameChar;
    anim.playerSkeleton = &skeleton;
    anim.transformPlayer = &o;
    anim.transformSpawSmoke = &o;
    o.AddComponent<TargetBoxDetech>();
    o.AddComponent<Controller>();
    AddCharacterPickupParts(o);
    // The default of -1 adds no FixedSkin; 0 and above pins that skin.
    if (const int skin = p.GetInt("skin"); skin >= 0) {
        auto& fixed = o.AddComponent<FixedSkin>();
        fixed.skin = skin;
        fixed.nameChar = nameChar;
    }
}

}  // namespace

void RegisterCharacterPrefabs(engine::PrefabRegistry& registry) {
    // Skins count from 0, so the highest allowed index is one less than their number.
    constexpr int kLastSkin = MixSkinManager::kSkinCount - 1;
    registry.Register("FireCharacter")
        .Describe(
            "the fire boy (tag `Player`), his feet on the point: dies in water and tar, "
            "swims in lava")
        .Shapes({TiledShape::Point})
        .Field("skin", PropertyType::Int, -1)
        .Range(-1, kLastSkin)
        .Build([](PrefabContext& p) { BuildCharacter<FireController>(p, "Player", "boy"); });
    registry.Register("IceCharacter")
        .Describe(
            "the ice girl (tag `PlayerIce`), her feet on the point: dies in lava and tar, "
            "swims in water")
        .Shapes({TiledShape::Point})
        .Field("skin", PropertyType::Int, -1)
        .Range(-1, kLastSkin)
        .Build([](PrefabContext& p) { BuildCharacter<IceController>(p, "PlayerIce", "girl"); });

    registry.Register("KeyFire")
        .Describe("the fire boy's key")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            BuildTriggerArea(p, "KeyFire", "Gem/Fire");
            AddKeyPickup(p.object(), true);
        });
    registry.Register("KeyIce")
        .Describe("the ice girl's key")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            BuildTriggerArea(p, "KeyIce", "Gem/Ice");
            AddKeyPickup(p.object(), false);
        });

    RegisterPickupPrefabs(registry);
}

}  // namespace game
