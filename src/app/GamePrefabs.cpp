/*
 * Teaches a prefab registry how to turn the typed objects of a level map into game objects. Each
 * entry states the shapes its type accepts, any fields it reads and a Build function that fills
 * the object held by the PrefabContext. AreaCollider and DrawArea read the same shape, so what is
 * seen and what is touched agree; BuildPool combines them into a tagged trigger, and
 * BuildCharacter assembles the two players. Doors, the cage and the pickups are added at the end
 * by two further functions on the same registry.
 */
#include "app/GamePrefabs.h"

#include <string>

#include "app/ElementPrefabs.h"
#include "app/PickupPrefabs.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/elements/FixedSkin.h"
#include "game/elements/PlatformMotion.h"
#include "game/skins/MixSkinManager.h"

namespace app {
namespace {

using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

// The drawing of an area object: its sprite stretched over a rectangle, or a filled polygon.
void DrawArea(PrefabContext& p, const std::string& sprite, engine::Color polygonFill, int order,
              engine::Color tint = engine::Color::White()) {
    // A polygon has no sprite: it is filled with polygonFill, and sprite goes unused. A rectangle
    // does the reverse and ignores polygonFill.
    if (p.source().shape == TiledShape::Polygon) {
        auto& shape = p.object().AddComponent<engine::ShapeRenderer>();
        shape.SetPolygon(p.LocalPoints(), polygonFill);
        shape.SetColor(tint);
        shape.SetOrderInLayer(order);
        return;
    }
    auto& r = p.object().AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSize(p.size());
    // Centres the sprite on the object, where AreaCollider puts a box of the same size without an
    // offset.
    r.SetPivot({0.5f, 0.5f});
    r.SetColor(tint);
    r.SetOrderInLayer(order);
}

// A collider over the object's area: a box for a rectangle, the outline for a polygon.
engine::Collider2D& AreaCollider(PrefabContext& p) {
    if (p.source().shape == TiledShape::Polygon)
        return p.object().AddComponent<engine::PolygonCollider2D>(p.LocalPoints());
    return p.object().AddComponent<engine::BoxCollider2D>(p.size());
}

// Puts together a whole player; the two characters differ in tag, Controller and nameChar. That
// name picks the skeleton file and is also given to the animation and the fixed skin, so "boy"
// loads "skeletons/boy".
template <class Controller>
void BuildCharacter(PrefabContext& p, const char* tag, const char* nameChar) {
    engine::GameObject& o = p.object();
    o.SetTag(tag);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // Keeps the capsule upright when it is hit off centre; continuous detection stops a fast fall
    // from passing through thin ground between two steps.
    body.SetFixedRotation(true);
    body.SetContinuous(true);
    auto& capsule = o.AddComponent<engine::CapsuleCollider2D>(
        glm::vec2{kCharacterWidth, kCharacterHeight}, engine::CapsuleDirection2D::Vertical);
    // The object's origin is at the feet. Raising the centre by half the height plus kFeetGap
    // leaves the capsule's lowest point kFeetGap above it: a height of 1 and a gap of 0.1 would
    // put the centre at 0.6 and the bottom at 0.1.
    capsule.SetOffset({0.0f, kFeetGap + kCharacterHeight * 0.5f});
    // Without friction the capsule gets no grip on walls it is pressed against.
    capsule.SetFriction(0.0f);

    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
    // A skeleton that fails to load is logged and building goes on, so the character still has its
    // body, collider and controller.
    if (!skeleton.LoadSkeleton(std::string("skeletons/") + nameChar))
        engine::Log::Errorf("{} '{}': the skeleton '{}' did not load; the character is not drawn",
                            p.source().type, o.name(), nameChar);
    skeleton.SetSortingLayer("Default");
    skeleton.SetOrderInLayer(10);
    auto& anim = o.AddComponent<game::PlayerAnimationController>();
    anim.nameChar = nameChar;
    anim.playerSkeleton = &skeleton;
    anim.transformPlayer = &o;
    anim.transformSpawSmoke = &o;
    o.AddComponent<game::TargetBoxDetech>();
    o.AddComponent<Controller>();
    AddCharacterPickupParts(o);
    // Three cases: a negative value, such as the default -1, adds nothing and stays silent; 0 to
    // kSkinCount - 1 adds a FixedSkin; anything from kSkinCount up is only warned about.
    const int skin = p.GetInt("skin");
    if (skin >= 0) {
        if (skin >= game::MixSkinManager::kSkinCount)
            engine::Log::Warningf(
                "{} '{}': skin {} does not exist (0 to {}); the selected skin "
                "is worn",
                p.source().type, o.name(), skin, game::MixSkinManager::kSkinCount - 1);
        else {
            auto& fixed = o.AddComponent<game::FixedSkin>();
            fixed.skin = skin;
            fixed.nameChar = nameChar;
        }
    }
}

// A trigger area with a tag, drawn with a sprite.
void BuildPool(PrefabContext& p, const char* tag, const char* sprite,
               engine::Color tint = engine::Color::White()) {
    p.object().SetTag(tag);
    // A trigger reports contact without blocking, so characters can enter the area; the tag says
    // what they have entered.
    AreaCollider(p).SetTrigger(true);
    DrawArea(p, sprite, engine::Color::Hex("#3a6fd8"), 5, tint);
}

}  // namespace

void RegisterGamePrefabs(engine::PrefabRegistry& registry) {
    registry.Register("FireCharacter")
        .Shapes({TiledShape::Point})
        .Field("skin", PropertyType::Int, -1)
        .Build([](PrefabContext& p) { BuildCharacter<game::FireController>(p, "Player", "boy"); });
    registry.Register("IceCharacter")
        .Shapes({TiledShape::Point})
        .Field("skin", PropertyType::Int, -1)
        .Build(
            [](PrefabContext& p) { BuildCharacter<game::IceController>(p, "PlayerIce", "girl"); });

    registry.Register("Ground")
        .Shapes({TiledShape::Rectangle, TiledShape::Polygon})
        .NeedsArea()
        .Field("sprite", PropertyType::String, "Ground/Temple")
        .Build([](PrefabContext& p) {
            p.object().SetTag("Ground");
            AreaCollider(p);
            DrawArea(p, p.GetString("sprite"), engine::Color::Hex("#6f624a"), 0);
        });
    registry.Register("Snow")
        .Shapes({TiledShape::Rectangle, TiledShape::Polygon})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            // Solid like Ground, told apart by its tag, and drawn one order higher so it covers
            // ground it overlaps.
            p.object().SetTag("snow");
            AreaCollider(p);
            DrawArea(p, "Ground/Ice", engine::Color::Hex("#f2f8ff"), 1,
                     engine::Color::Hex("#ffffff"));
        });

    // The tag is spelled "watter"; code that compares tags has to use the same text.
    registry.Register("Water")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) { BuildPool(p, "watter", "Pool/Water"); });
    for (const char* lava : {"Lava", "Fire"})
        registry.Register(lava)
            .Shapes({TiledShape::Rectangle})
            .NeedsArea()
            .Build([](PrefabContext& p) { BuildPool(p, "Fire", "Pool/Lava"); });
    registry.Register("Black")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            // Drawn as a plain dark rectangle without a sprite, hence not through BuildPool;
            // trigger and drawing order 5 match the pools.
            p.object().SetTag("black");
            AreaCollider(p).SetTrigger(true);
            auto& tar = p.object().AddComponent<engine::ShapeRenderer>();
            tar.SetRect(p.size(), engine::Color::Hex("#17121c"));
            tar.SetOrderInLayer(5);
        });

    registry.Register("Box")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("mass", PropertyType::Float, 2.0)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("box");
            o.SetLayer(kBoxLayer);
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            body.SetFixedRotation(true);
            const float mass = p.GetFloat("mass");
            // A mass of zero or less from the map is passed over, leaving the body's mass as it
            // was.
            if (mass > 0.0f) body.SetMass(mass);
            auto& c = o.AddComponent<engine::BoxCollider2D>(p.size());
            c.SetFriction(0.4f);
            DrawArea(p, "Box", engine::Color::Hex("#a0683c"), 2);
        });

    registry.Register("MovingPlatform")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Required("pos1", PropertyType::Object)
        .Required("pos2", PropertyType::Object)
        .Field("speed", PropertyType::Float, 1.5)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("Ground");
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            // A kinematic body is not pushed by gravity or contacts, so boxes and characters
            // standing on the platform cannot press it off the path between pos1 and pos2.
            body.SetBodyType(engine::RigidbodyType2D::Kinematic);
            o.AddComponent<engine::BoxCollider2D>(p.size());
            DrawArea(p, "Platform", engine::Color::Hex("#8c8c8c"), 2);
            auto& motion = o.AddComponent<game::PlatformMotion>();
            motion.from = p.GetObject("pos1");
            motion.to = p.GetObject("pos2");
            motion.speed = p.GetFloat("speed");
        });

    registry.Register("CheckPoint")
        .NeedsArea()
        .Shapes({TiledShape::Rectangle})
        .Field("for", PropertyType::String, "both")
        .Build([](PrefabContext& p) {
            const std::string& who = p.GetString("for");
            // The comparison is exact: "Fire" with a capital matches neither name, so it gets the
            // general tag, the warning below and the yellow flag.
            const char* tag = who == "fire"  ? "CheckPointFire"
                              : who == "ice" ? "CheckPointWater"
                                             : "CheckPointGeneralUse";
            if (who != "fire" && who != "ice" && who != "both")
                engine::Log::Warningf(
                    "CheckPoint '{}': 'for' is \"{}\" (fire, ice or both); it "
                    "serves both characters",
                    p.object().name(), who);
            p.object().SetTag(tag);
            AreaCollider(p).SetTrigger(true);
            auto& pole = p.object().AddComponent<engine::ShapeRenderer>();
            const engine::Color c = who == "fire"  ? engine::Color::Hex("#e8702a")
                                    : who == "ice" ? engine::Color::Hex("#5ab8f0")
                                                   : engine::Color::Hex("#e8e070");
            // Half the area's height, as the points are measured from its centre. An area 2 high
            // gives h = 1: a pole from -1 to 1 with a pennant between 0.4 and 1, its tip at 0.7.
            // The widths are fixed and do not follow the area.
            const float h = p.size().y * 0.5f;
            pole.SetPolygon({{-0.05f, -h},
                             {0.05f, -h},
                             {0.05f, h * 0.4f},
                             {0.5f, h * 0.7f},
                             {0.05f, h},
                             {-0.05f, h}},
                            c);
            pole.SetOrderInLayer(3);
        });

    registry.Register("KeyFire")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            BuildPool(p, "KeyFire", "Gem/Fire");
            // BuildPool has already made the tagged trigger and its sprite; this adds the pickup
            // part, with true for the fire key and false for the ice key.
            AddKeyPickup(p.object(), true);
        });
    registry.Register("KeyIce")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            BuildPool(p, "KeyIce", "Gem/Ice");
            AddKeyPickup(p.object(), false);
        });

    RegisterElementPrefabs(registry);
    RegisterPickupPrefabs(registry);
}

}  // namespace app
