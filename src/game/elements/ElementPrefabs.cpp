/*
 * Registers the builders that turn the objects of a level map into game objects. Each registration
 * declares the accepted shapes and any fields, then attaches a build function that receives a
 * PrefabContext and adds tags, colliders, renderers and behaviour to its object. The helpers
 * before it hold what several prefabs share, such as the pool and the drawn door. Components are
 * handed their parts by pointer, but animation clips find children by name, so "Panel" and "Bars"
 * must be spelled alike in the clip and in the builder.
 */
#include "game/elements/ElementPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/ClipController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/AreaPrefab.h"
#include "game/elements/Cage.h"
#include "game/elements/DoorController.h"
#include "game/elements/DoorGlow.h"
#include "game/elements/GroundEdge.h"
#include "game/elements/LiquidPool.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/PlatformMotion.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/openDoorIce.h"
#include "game/elements/openDoorVa.h"
#include "game/level/WorldTheme.h"
#include "game/skins/MixSkinManager.h"

namespace game {
namespace {

using engine::ClipController;
using engine::ClipState;
using engine::ClipTrack;
using engine::Color;
using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

constexpr float kPanelWidth = 0.9f;
// Must stay below kDoorHeight, since the door look splits the difference into equal margins at the
// top and bottom.
constexpr float kPanelHeight = 1.55f;
constexpr float kOpenSeconds = 0.4f;

// A scale track of the child `target` from `from` to `to` over the state's length.
ClipTrack ScaleY(const std::string& target, float from, float to, float seconds) {
    ClipTrack track;
    track.target = target;
    track.property = ClipTrack::Property::Scale;
    track.times = {0.0f, seconds};
    // Only the second number changes between the two keys, so the part keeps its full width while
    // its height is scaled.
    track.values = {{1.0f, from, 0.0f, 0.0f}, {1.0f, to, 0.0f, 0.0f}};
    return track;
}

// A state that plays once instead of repeating. Its length is not derived from the tracks, so
// callers pass the same number of seconds here and to the tracks they hand over.
ClipState HoldState(std::string name, std::vector<ClipTrack> tracks, float seconds) {
    ClipState state;
    state.name = std::move(name);
    state.duration = seconds;
    state.loop = false;
    state.tracks = std::move(tracks);
    return state;
}

// The door's animations: its panel rolls up into the lintel and comes down again.
std::shared_ptr<const ClipController> DoorClips(const std::string& open, const std::string& close) {
    auto clips = std::make_shared<ClipController>();
    clips->name = "door " + open;
    // The resting state holds the panel at full height. It is pushed first because defaultState
    // below refers to it by index 0.
    clips->states.push_back(HoldState("Closed", {ScaleY("Panel", 1.0f, 1.0f, 0.01f)}, 0.01f));
    // Opening stops at 5% instead of zero, which leaves a strip about 0.08 units high (0.05 ×
    // 1.55) below the lintel. Closing starts from the same 0.05, so the panel does not jump
    // between the two clips.
    clips->states.push_back(
        HoldState(open, {ScaleY("Panel", 1.0f, 0.05f, kOpenSeconds)}, kOpenSeconds));
    clips->states.push_back(
        HoldState(close, {ScaleY("Panel", 0.05f, 1.0f, kOpenSeconds)}, kOpenSeconds));
    clips->defaultState = 0;
    return clips;
}

// The cage's animation "open": the bars rise away and vanish.
std::shared_ptr<const ClipController> CageClips() {
    auto clips = std::make_shared<ClipController>();
    clips->name = "cage";
    clips->states.push_back(HoldState("Closed", {ScaleY("Bars", 1.0f, 1.0f, 0.01f)}, 0.01f));
    // Two tracks drive the same child over the same 0.6 seconds: one lifts it by 1.5 units, the
    // other switches it off at the end.
    ClipTrack rise;
    rise.target = "Bars";
    rise.property = ClipTrack::Property::Position;
    rise.times = {0.0f, 0.6f};
    rise.values = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.5f, 0.0f, 0.0f}};
    ClipTrack hide;
    hide.target = "Bars";
    hide.property = ClipTrack::Property::Active;
    // An active flag has no values in between, so the track is stepped: the bars stay visible at 1
    // during the rise and go only at the key for 0.6 seconds.
    hide.stepped = true;
    hide.times = {0.0f, 0.6f};
    hide.values = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    clips->states.push_back(HoldState("open", {rise, hide}, 0.6f));
    clips->defaultState = 0;
    return clips;
}

// Adds the area that detects characters at a door or cage without blocking them. These prefabs
// have their origin on the floor, so the box is raised by half its height: a size of 1.8 then
// covers y from 0 to 1.8.
void DoorTrigger(engine::GameObject& o, glm::vec2 size) {
    auto& area = o.AddComponent<engine::BoxCollider2D>(size);
    area.SetOffset({0.0f, size.y * 0.5f});
    area.SetTrigger(true);
}

// The element symbol of a door, about `size` high, centred: a flame or a crystal.
std::vector<glm::vec2> DoorSymbol(DoorType type, float size) {
    std::vector<glm::vec2> points =
        type == DoorType::RED
            ? std::vector<glm::vec2>{{0.0f, 0.5f},     {0.1f, 0.24f},    {0.2f, 0.3f},
                                     {0.28f, 0.02f},   {0.26f, -0.26f},  {0.12f, -0.45f},
                                     {-0.12f, -0.45f}, {-0.26f, -0.26f}, {-0.28f, 0.0f},
                                     {-0.16f, 0.16f},  {-0.12f, 0.06f}}
            : std::vector<glm::vec2>{{0.0f, 0.5f},  {0.27f, 0.2f},    {0.22f, -0.12f},
                                     {0.0f, -0.5f}, {-0.22f, -0.12f}, {-0.27f, 0.2f}};
    // The outlines are written for a size of 1, so this factor sets the height. With 0.36 the
    // crystal runs from -0.18 to 0.18, and the flame, whose base lies at -0.45, from about -0.16
    // to 0.18.
    for (glm::vec2& p : points)
        p *= size;
    return points;
}

engine::ShapeRenderer& Symbol(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                              DoorType type, float size, int order) {
    // White is only a starting fill. DoorController later replaces the fill and leaves the ink
    // outline as it is.
    return Part(
        parent, name, at,
        engine::Shape::Polygon(DoorSymbol(type, size), Color::White(), kInk, kThinOutlineWidth),
        order);
}

// The drawn door (frame, dark opening, panel that rolls up with the element's emblem on it,
// the element symbol as a crest on the frame, the light of the door) dressed by a DoorController,
// with its ClipAnimator. Returns the animator.
engine::ClipAnimator& BuildDoorLook(engine::GameObject& o, DoorType type, const std::string& open,
                                    const std::string& close) {
    // The margin is (1.8 - 1.55) / 2 = 0.125. The opening starts at that height, and the panel's
    // top edge hangs at 0.125 + 1.55 = 1.675.
    const float inset = (kDoorHeight - kPanelHeight) * 0.5f;
    auto& frame =
        Rect(o, "Frame", {0.0f, 0.0f}, {kDoorWidth, kDoorHeight}, {0.5f, 0.0f}, Color::White(), 0);
    Outline(frame, kOutlineWidth);
    auto& opening = Rect(o, "Opening", {0.0f, inset}, {kPanelWidth, kPanelHeight}, {0.5f, 0.0f},
                         Color::Black(), 1);
    // The panel hangs from the lintel so that scaling it rolls it up.
    auto& panel = Rect(o, "Panel", {0.0f, inset + kPanelHeight}, {kPanelWidth, kPanelHeight},
                       {0.5f, 1.0f}, Color::White(), 2);
    Outline(panel, kThinOutlineWidth);
    // The emblem is a child of the panel, so it is squeezed together with it when the door opens.
    // Its offset is negative because the panel's origin is its top edge: -1.55 × 0.42 puts it
    // about 0.65 below the lintel.
    auto& emblem =
        Symbol(panel.gameObject(), "Emblem", {0.0f, -kPanelHeight * 0.42f}, type, 0.5f, 3);
    // The crest belongs to the door object, not the panel, so it keeps its size when the panel
    // rolls up. DoorGlow centres its brighter disc on this same height, so move both together.
    auto& mark = Symbol(o, "Mark", {0.0f, kDoorHeight + 0.06f}, type, 0.36f, 3);

    auto& dress = o.AddComponent<DoorController>();
    dress.doorType = type;
    dress.listPartDoorSprite = DoorController::DefaultLooks(type);
    // The order must match the fills in DefaultLooks, which are assigned by index. Swapping two
    // entries here still compiles but paints the wrong parts.
    dress.partDoorSpriteRender = {&frame, &opening, &panel, &mark, &emblem};
    dress.partDoorSpriteMask = &opening;
    // Must come after the looks and the renderers are set: the call copies the fills at once, and
    // later changes to the lists have no effect until it is called again.
    dress.SetSpriteForPartDoor(0);

    auto& anim = o.AddComponent<engine::ClipAnimator>();
    anim.SetController(DoorClips(open, close));
    return anim;
}

// The door's light, rising while its character carries its key.
void AddDoorGlow(engine::GameObject& o, bool fire, ExitDoor& door) {
    auto& glow = o.AddComponent<DoorGlow>();
    // This flag has to agree with the kind of door passed in, because the glow uses it to choose
    // both the light's colour and the character whose key it watches.
    glow.fire = fire;
    glow.door = &door;
    glow.SetSortingLayer("Background");
    // The parts of the door use orders 0 to 3, so 4 places the light over them.
    glow.SetOrderInLayer(4);
}

// A small burst of hearts that clears itself.
engine::Prefab HeartBurst() {
    engine::Prefab prefab;
    prefab.name = "HeartEffect";
    // The hearts are made only when the prefab is built, not when HeartBurst returns. The function
    // captures nothing, so the prefab can be stored and used long after this call.
    prefab.build = [](engine::GameObject& o) {
        const Color pink = Color::Hex("#ff5a8a");
        Disc(o, "Heart1", {-0.3f, 0.0f}, 0.15f, pink, 20).SetSortingLayer("Effects");
        Disc(o, "Heart2", {0.0f, 0.25f}, 0.2f, pink, 20).SetSortingLayer("Effects");
        Disc(o, "Heart3", {0.3f, 0.0f}, 0.15f, pink, 20).SetSortingLayer("Effects");
        // Each burst schedules its own removal while it is being built, so whoever spawns it has
        // nothing to clean up.
        o.world().Destroy(o, 1.5);
    };
    return prefab;
}

// Creates one of the caged pair as a child of the cage, at three quarters of its size. The
// returned pointer is never null: if the skeleton fails to load, the error is logged and the cage
// is still assembled around the component.
engine::SkeletonAnimation* CagedCharacter(PrefabContext& p, const std::string& name,
                                          const char* skeletonName, glm::vec2 at) {
    engine::GameObject& o = p.world().CreateObject(name, &p.object().transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale({0.75f, 0.75f});
    auto& ske = o.AddComponent<engine::SkeletonAnimation>();
    ske.startAnimation = std::string(skeletonName) + "_idle";
    if (!ske.LoadSkeleton(std::string("skeletons/") + skeletonName)) {
        engine::Log::Errorf(
            "Cage '{}': the skeleton '{}' did not load; the caged pair is not drawn",
            p.object().name(), skeletonName);
    }
    ske.SetSortingLayer("Background");
    // The cage's floor uses order 0 and its bars order 8, so 5 lies between them for parts on the
    // same sorting layer.
    ske.SetOrderInLayer(5);
    return &ske;
}

// The living surface of a pool or of snow over the object's rectangle.
void AddLiquid(PrefabContext& p, LiquidKind kind, int order) {
    auto& liquid = p.object().AddComponent<LiquidRenderer>();
    liquid.kind = kind;
    liquid.size = p.size();
    liquid.SetOrderInLayer(order);
}

// The finished edge of a rectangle of ground (a polygon keeps its plain fill).
void AddEdge(PrefabContext& p, int order) {
    if (p.source().shape == TiledShape::Polygon) return;
    auto& edge = p.object().AddComponent<GroundEdge>();
    edge.size = p.size();
    edge.SetOrderInLayer(order);
}

// A pool: a tagged trigger over its rectangle with a living surface and its splashes.
void BuildPool(PrefabContext& p, const char* tag, LiquidKind kind) {
    // No killing logic is attached here. The tag is what tells one pool from another, so its exact
    // spelling matters, "watter" and the lower-case "black" included.
    p.object().SetTag(tag);
    // As a trigger the pool does not hold anyone up, so characters enter it instead of standing on
    // it.
    AreaCollider(p).SetTrigger(true);
    AddLiquid(p, kind, 5);
    // The splashes get the same kind and size as the surface, so that they match the liquid that
    // is drawn.
    PoolSplash::AddTo(p.object(), kind, p.size());
}

}  // namespace

// Calling this creates no level objects; the build functions run later, for objects of a map. In
// each chain, Range, OneOf and RefersTo limit the field declared just before them, so a new field
// must not be put between a field and its limits.
void RegisterElementPrefabs(engine::PrefabRegistry& registry) {
    registry.Register("Ground")
        .Describe("solid floor, wall or slope, drawn with that sprite (a polygon is filled plain)")
        .Shapes({TiledShape::Rectangle, TiledShape::Polygon})
        .NeedsArea()
        .Field("sprite", PropertyType::String, "Ground/Temple")
        .Sprite()
        .Build([](PrefabContext& p) {
            p.object().SetTag("Ground");
            // The collider is left solid here, unlike those of pools and checkpoints, which are
            // turned into triggers.
            AreaCollider(p);
            DrawArea(p, p.GetString("sprite"), engine::Color::Hex("#6f624a"), 0);
            AddEdge(p, 1);
        });
    registry.Register("Snow")
        .Describe("solid; a character standing on it cannot jump")
        .Shapes({TiledShape::Rectangle, TiledShape::Polygon})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            // Snow is as solid as ground but has a tag of its own, so a check for "Ground" alone
            // does not cover it.
            p.object().SetTag("snow");
            AreaCollider(p);
            // The liquid surface is described by a width and a height only, so it fits a
            // rectangle. A polygon is drawn as an area instead.
            if (p.source().shape == TiledShape::Polygon)
                DrawArea(p, "Ground/Ice", engine::Color::Hex("#f2f8ff"), 1);
            else
                AddLiquid(p, LiquidKind::Snow, 3);
        });

    registry.Register("Water")
        .Describe("pool (tag `watter`): kills the fire boy")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) { BuildPool(p, "watter", LiquidKind::Water); });
    // Makes two registrations with the same builder. Objects of either name get the tag "Fire", so
    // code that looks at the tag cannot tell them apart.
    for (const char* lava : {"Lava", "Fire"})
        registry.Register(lava)
            .Describe(
                "pool (tag `Fire`): kills the ice girl; `Lava` and `Fire` are two names "
                "for one prefab")
            .Shapes({TiledShape::Rectangle})
            .NeedsArea()
            .Build([](PrefabContext& p) { BuildPool(p, "Fire", LiquidKind::Lava); });
    registry.Register("Black")
        .Describe("tar pool (tag `black`): kills both")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) { BuildPool(p, "black", LiquidKind::Tar); });

    registry.Register("Box")
        .Describe("a box the characters push (physics layer 10, tag `box`)")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("mass", PropertyType::Float, 2.0)
        .Range(0.1, 100.0)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("box");
            o.SetLayer(kBoxLayer);
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            // Without fixed rotation, a push away from the box's centre could tip it over instead
            // of sliding it.
            body.SetFixedRotation(true);
            // The field's range starts at 0.1, which keeps zero and negative masses out of the
            // physics body.
            body.SetMass(p.GetFloat("mass"));
            auto& c = o.AddComponent<engine::BoxCollider2D>(p.size());
            c.SetFriction(0.4f);
            DrawArea(p, "Box", engine::Color::Hex("#a0683c"), 2);
        });

    registry.Register("MovingPlatform")
        .Describe(
            "a platform going back and forth between the two markers at `speed` units per "
            "second; it starts toward `pos2` and carries whoever stands on it")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Required("pos1", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Required("pos2", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Field("speed", PropertyType::Float, 1.5)
        .Range(0.1, 20.0)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            // Shares the tag of solid ground, so a check for that tag accepts a platform as floor
            // too.
            o.SetTag("Ground");
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            // Gravity and contacts do not move a kinematic body, so the weight of riders cannot
            // push the platform off its path.
            body.SetBodyType(engine::RigidbodyType2D::Kinematic);
            o.AddComponent<engine::BoxCollider2D>(p.size());
            DrawArea(p, "Platform", engine::Color::Hex("#8c8c8c"), 2);
            // One order above the platform's own picture, so the edge is drawn over it.
            AddEdge(p, 3);
            auto& motion = o.AddComponent<PlatformMotion>();
            // Both ends are declared as required markers, which is why there is no fallback for a
            // missing one.
            motion.from = p.GetObject("pos1");
            motion.to = p.GetObject("pos2");
            motion.speed = p.GetFloat("speed");
        });

    registry.Register("CheckPoint")
        .Describe(
            "where a character comes back after a death with a heart left: the fire boy, "
            "the ice girl or both")
        .NeedsArea()
        .Shapes({TiledShape::Rectangle})
        .Field("for", PropertyType::String, "both")
        .OneOf({"fire", "ice", "both"})
        .Build([](PrefabContext& p) {
            const std::string& who = p.GetString("for");
            // The ice girl's tag ends in "Water", not "Ice". The last branch takes every other
            // value, which the OneOf above limits to "both".
            const char* tag = who == "fire"  ? "CheckPointFire"
                              : who == "ice" ? "CheckPointWater"
                                             : "CheckPointGeneralUse";
            p.object().SetTag(tag);
            AreaCollider(p).SetTrigger(true);
            auto& pole = p.object().AddComponent<engine::ShapeRenderer>();
            const engine::Color c = who == "fire"  ? engine::Color::Hex("#e8702a")
                                    : who == "ice" ? engine::Color::Hex("#5ab8f0")
                                                   : engine::Color::Hex("#e8e070");
            // Half the height, because the flag is drawn around the centre of the area. For an
            // area 2 units high, h is 1: the pole runs from -1 to 1 and the tip of the flag is at
            // (0.5, 0.7). The flag reaches 0.5 to the side whatever the area's width.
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

    registry.Register("FireDoor")
        .Describe(
            "the fire boy's exit door (1.2 × 1.8 units) standing on the point: he opens it "
            "standing in it with his key; the level is won when both doors are open")
        .Shapes({TiledShape::Point})
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            DoorTrigger(o, {kDoorWidth, kDoorHeight});
            // The two names become states of this door's controller, so code that plays them must
            // spell them the same way. Capitals differ between the doors: "doorFire" here,
            // "DoorIceOpen" on the other.
            engine::ClipAnimator& anim =
                BuildDoorLook(o, DoorType::RED, "doorFire", "doorFireClose");
            auto& door = o.AddComponent<OpenDoor>();
            door.anim = &anim;
            door.FireDoor = &o;
            AddDoorGlow(o, true, door);
        });
    registry.Register("IceDoor")
        .Describe("the ice girl's exit door, like the fire boy's")
        .Shapes({TiledShape::Point})
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            DoorTrigger(o, {kDoorWidth, kDoorHeight});
            // Assembled like the fire door: BLUE selects the crystal and the ice colours, and the
            // false passed to AddDoorGlow makes the light follow the character tagged "PlayerIce".
            engine::ClipAnimator& anim =
                BuildDoorLook(o, DoorType::BLUE, "DoorIceOpen", "DoorIceClose");
            auto& door = o.AddComponent<openDoorIce>();
            door.anim = &anim;
            door.IceDoor = &o;
            AddDoorGlow(o, false, door);
        });
    registry.Register("SharedDoor")
        .Describe(
            "one door (2.4 units wide) standing on the point, that both characters enter "
            "together")
        .Shapes({TiledShape::Point})
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            // Twice as wide: both characters stand in it.
            DoorTrigger(o, {kDoorWidth * 2.0f, kDoorHeight});
            // This door has fixed colours and no DoorController, animator or glow, so the level's
            // theme does not change it and no panel rolls up.
            Rect(o, "Frame", {0.0f, 0.0f}, {kDoorWidth * 2.0f, kDoorHeight}, {0.5f, 0.0f},
                 Color::Hex("#8a6a9a"), 0);
            // The openings are centred at -0.6 and 0.6. Each is 0.9 wide, which leaves a post of
            // 0.3 between them.
            Rect(o, "Opening", {-kDoorWidth * 0.5f, 0.1f}, {kPanelWidth, kPanelHeight},
                 {0.5f, 0.0f}, Color::Hex("#c8502d"), 1);
            Rect(o, "Opening2", {kDoorWidth * 0.5f, 0.1f}, {kPanelWidth, kPanelHeight},
                 {0.5f, 0.0f}, Color::Hex("#2d7fc8"), 1);
            // An empty child that only marks a place, 2.1 units above the floor (1.8 + 0.3). As a
            // child it moves with the door.
            engine::GameObject& pos = o.world().CreateObject("HeartPos", &o.transform());
            pos.transform().SetLocalPosition({0.0f, kDoorHeight + 0.3f});
            auto& door = o.AddComponent<openDoorVa>();
            door.heartEffect = HeartBurst();
            door.pos1 = &pos;
            door.VaDoor = &o;
        });
    registry.Register("Cage")
        .Describe(
            "the rescue cage (2.4 × 2 units) standing on the point, holding a pair in that "
            "skin; each character that reaches it with its key sends the key into its "
            "lock, and both keys win the level (and free the skin when the player does not "
            "own it)")
        .Shapes({TiledShape::Point})
        .Required("skinID", PropertyType::Int)
        .Range(0, MixSkinManager::kSkinCount - 1)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            const int skinID = p.GetInt("skinID");
            DoorTrigger(o, {kCageWidth, kCageHeight});
            Rect(o, "Floor", {0.0f, 0.0f}, {kCageWidth, 0.15f}, {0.5f, 0.0f}, Color::Hex("#5a4a3a"),
                 0);
            // The boy stands on the left and the girl on the right, the same sides as the fire
            // lock and the ice lock below.
            engine::SkeletonAnimation* boy = CagedCharacter(p, "CagedBoy", "boy", {-0.45f, 0.15f});
            engine::SkeletonAnimation* girl =
                CagedCharacter(p, "CagedGirl", "girl", {0.45f, 0.15f});

            // All bars hang under one child, so a single clip can lift and hide them together.
            // CageClips targets it by the name "Bars", so renaming it here would leave the cage
            // shut on screen.
            engine::GameObject& bars = o.world().CreateObject("Bars", &o.transform());
            const Color iron = Color::Hex("#3a3a44");
            for (int i = 0; i < 7; i++) {
                // Seven bars have six gaps, hence the division by 6. The centres run from -1.1 to
                // 1.1 in steps of 2.2 / 6, about 0.37.
                const float x = -kCageWidth * 0.5f + 0.1f + i * (kCageWidth - 0.2f) / 6.0f;
                Rect(bars, "Bar" + std::to_string(i), {x, 0.15f}, {0.07f, kCageHeight - 0.25f},
                     {0.5f, 0.0f}, iron, 8);
            }
            Rect(bars, "Top", {0.0f, kCageHeight - 0.1f}, {kCageWidth, 0.16f}, {0.5f, 0.0f}, iron,
                 8);

            // The two locks on the bars, where the keys appear.
            auto lock = [&](const char* name, const char* keyName, float x, Color keyColour) {
                // The lock is a child of the cage and not of "Bars", so the opening clip does not
                // move it. Its key sits at its centre, one order higher, to be drawn on top.
                auto& spot =
                    Disc(o, name, {x, kCageHeight * 0.5f}, 0.18f, Color::Hex("#c8a040"), 9);
                auto& key = Disc(spot.gameObject(), keyName, {0.0f, 0.0f}, 0.12f, keyColour, 10);
                // The key starts hidden, and the pointer returned here is what gives Cage access
                // to it.
                key.gameObject().SetActive(false);
                return &key.gameObject();
            };
            engine::GameObject* fireKey =
                lock("FireLock", "FireKey", -kCageWidth * 0.25f, Color::Hex("#ff6a2a"));
            engine::GameObject* iceKey =
                lock("IceLock", "IceKey", kCageWidth * 0.25f, Color::Hex("#5cc8ff"));

            auto& anim = o.AddComponent<engine::ClipAnimator>();
            anim.SetController(CageClips());
            // Added once the skeletons, keys and animator exist, since it only stores pointers to
            // them. Its water fields take the ice girl's parts.
            auto& cage = o.AddComponent<Cage>();
            cage.skinID = skinID;
            cage.fireKey = fireKey;
            cage.waterKey = iceKey;
            cage.fireSkeleton = boy;
            cage.waterSkeleton = girl;
            cage.cageAnimation = &anim;
        });
}

}  // namespace game
