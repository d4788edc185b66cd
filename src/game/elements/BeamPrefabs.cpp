// The beams, mirrors and ice of a level map: the beam emitters (game::tia, game::ReflectRays,
// game::tia2, game::tialv3), the mirror and its handle (game::TiaController), the beam receiver
// (game::RopeMove), the freezing pool (game::dongBang), the melting snow (game::tanBang), the
// snow thrower (game::nemTuyet, game::snowBall) and the vanishing ice (game::iceBienMat).
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/ClipController.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/AreaPrefab.h"
#include "game/elements/BeamGlow.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/LiquidPool.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/ReflectRays.h"
#include "game/elements/RopeMove.h"
#include "game/elements/TiaController.h"
#include "game/elements/dongBang.h"
#include "game/elements/iceBienMat.h"
#include "game/elements/nemTuyet.h"
#include "game/elements/snowBall.h"
#include "game/elements/tanBang.h"
#include "game/elements/tia.h"
#include "game/elements/tia2.h"
#include "game/elements/tialv3.h"
#include "game/level/WorldTheme.h"

namespace game {
namespace {

using engine::Color;
using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

// Base of the drawing order within the "Elements" layer: glow 30, core 31, emitter housing 32,
// lens 33. Mirrors (6 to 8) and receivers (6 and 7) stay below, so a beam is seen on top of what
// it hits.
constexpr int kBeamOrder = 30;
constexpr float kBeamCore = 0.07f;
constexpr float kBeamGlow = 0.32f;
constexpr float kReceiverSize = 0.6f;
// Shared by the snowball's collider and its disc, so that what is seen is what hits.
constexpr float kBallRadius = 0.2f;

Color BeamColour(bool blue) {
    return blue ? Color::Hex("#7fe0ff") : Color::Hex("#ff6a3a");
}

// A beam's line on `o`: a bright core over a wide soft glow (a child following it).
engine::LineRenderer& BeamLine(engine::GameObject& o, bool blue) {
    // The caller gets only the core and hands it to its beam component; the glow needs no further
    // care, as BeamGlow copies the points and the enabled state from the core.
    const Color c = BeamColour(blue);
    auto& core = o.AddComponent<engine::LineRenderer>();
    core.SetWidth(kBeamCore);
    core.SetColors(Color::White(), c);
    core.SetSortingLayer("Elements");
    core.SetOrderInLayer(kBeamOrder + 1);
    engine::GameObject& halo = o.world().CreateObject("Glow", &o.transform());
    auto& glow = halo.AddComponent<engine::LineRenderer>();
    glow.SetWidth(kBeamGlow);
    // The beam's own colour at low opacity, thinning from 0.35 to 0.2 along the line.
    glow.SetColors({c.r, c.g, c.b, 0.35f}, {c.r, c.g, c.b, 0.2f});
    glow.SetSortingLayer("Elements");
    glow.SetOrderInLayer(kBeamOrder);
    auto& follow = o.AddComponent<BeamGlow>();
    // Both references must be set: BeamGlow does nothing while either is null.
    follow.core = &core;
    follow.glow = &glow;
    return core;
}

// The emitter's housing: a dark block with a lens of the beam's colour, turned to `degrees`.
void EmitterLook(engine::GameObject& o, bool blue, float degrees) {
    // The turn goes on a child, which leaves the rotation of `o` itself alone. Only the look turns
    // here; the beam's direction is set separately by each prefab and has to be given the same
    // angle.
    engine::GameObject& body = o.world().CreateObject("Housing", &o.transform());
    body.transform().SetLocalRotation(degrees);
    auto& box = Rect(body, "Box", {-0.1f, 0.0f}, {0.6f, 0.4f}, {0.5f, 0.5f}, Color::Hex("#4a4a58"),
                     kBeamOrder + 2);
    Outline(box, kOutlineWidth);
    box.SetSortingLayer("Elements");
    // The box spans x = -0.4 to 0.2 and the lens 0.09 to 0.35, so the lens sticks out on the side
    // the beam leaves from. Both are drawn over the line and hide its start.
    auto& lens = Disc(body, "Lens", {0.22f, 0.0f}, 0.13f, BeamColour(blue), kBeamOrder + 3);
    Outline(lens, kThinOutlineWidth);
    lens.SetSortingLayer("Elements");
}

// Anything other than exactly "blue" counts as red; the fields' OneOf lists allow just these two
// words.
bool Blue(PrefabContext& p) {
    return p.GetString("color") == "blue";
}

// Unit vector, counter-clockwise from +x: 0 gives (1, 0), 90 gives (0, 1) and 180 gives (-1, 0),
// up to rounding.
glm::vec2 Heading(float degrees) {
    const float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

// A reflecting beam's prefab (game::tia or game::ReflectRays): its colour, heading, reflection
// cap and ray length.
template <class Beam>
void RegisterReflecting(engine::PrefabRegistry& registry, const char* type,
                        const char* description) {
    // `Beam` can be any component with the members `lr`, `tiaxanh`, `direction`, `maxReflections`
    // and `defaultRayDistance`. In the chain, OneOf and Range apply to the field declared just
    // before them, so a new field must not be put between a field and its limits.
    registry.Register(type)
        .Describe(description)
        .Shapes({TiledShape::Point})
        .Field("color", PropertyType::String, "blue")
        .OneOf({"blue", "red"})
        .Field("angle", PropertyType::Float, 0.0)
        .Range(-180.0, 180.0)
        .Field("maxReflections", PropertyType::Int, 10)
        .Range(0, 50)
        .Field("distance", PropertyType::Int, 100)
        .Range(1, 1000)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            const bool blue = Blue(p);
            EmitterLook(o, blue, p.GetFloat("angle"));
            auto& beam = o.AddComponent<Beam>();
            beam.lr = &BeamLine(o, blue);
            beam.tiaxanh = blue;
            // Built from the same "angle" as the housing's rotation above, which keeps the lens
            // pointing along the beam.
            beam.direction = Heading(p.GetFloat("angle"));
            beam.maxReflections = p.GetInt("maxReflections");
            beam.defaultRayDistance = p.GetInt("distance");
        });
}

// A gate of the switches (any object) with its two markers, as fields.
void GateFields(engine::PrefabDefinition& d, const char* gate, const char* rest, const char* open) {
    // None of the three is required, so a map may leave a gate out. RefersTo limits only the two
    // positions to markers; the gate itself may be an object of another type.
    d.Field(gate, PropertyType::Object)
        .Field(rest, PropertyType::Object)
        .RefersTo({engine::kMarker});
    d.Field(open, PropertyType::Object).RefersTo({engine::kMarker});
}

// `times` and `values` run in parallel: key i has its time in one and its value in the other, so
// both need the same length. A value is a vec4 whatever the property: Color fills all four parts,
// while Rotation puts its degrees in the first and leaves the rest 0.
engine::ClipTrack Track(engine::ClipTrack::Property property, const std::string& target,
                        std::vector<float> times, std::vector<glm::vec4> values) {
    engine::ClipTrack t;
    t.property = property;
    t.target = target;
    t.times = std::move(times);
    t.values = std::move(values);
    return t;
}

// The thrower's arm swings back and over; the throw (pNemTuyet) comes at kThrowAt.
std::shared_ptr<const engine::ClipController> ThrowerClips() {
    // One constant for both the end of the swing and the event, so the ball leaves just as the arm
    // comes down. The arm goes back to 60 degrees in 0.6 s, whips through 110 degrees to -50 in
    // the next 0.2 s, then rests there until 1.0 s.
    constexpr float kThrowAt = 0.8f;
    auto clips = std::make_shared<engine::ClipController>();
    clips->name = "snow thrower";
    engine::ClipState s;
    s.name = "Throw";
    s.duration = 1.0f;
    // "Arm" is the name of the child that the SnowThrower build creates; renaming one without the
    // other would leave the track with nothing to turn.
    s.tracks.push_back(Track(engine::ClipTrack::Property::Rotation, "Arm",
                             {0.0f, 0.6f, kThrowAt, 1.0f},
                             {{0, 0, 0, 0}, {60, 0, 0, 0}, {-50, 0, 0, 0}, {-50, 0, 0, 0}}));
    s.events.push_back({kThrowAt, "pNemTuyet"});
    clips->states.push_back(std::move(s));
    return clips;
}

// Solid until "isBienMat"; then it shivers and fades, calling pBienMat at the end.
std::shared_ptr<const engine::ClipController> VanishClips() {
    // Sets the clip's length, its last key and its event together, so pBienMat comes when the
    // opacity has reached 0 and not before. If the fade is shortened it must stay above 0.3, the
    // time of the middle key, to keep the keys in order.
    constexpr float kFade = 0.8f;
    auto clips = std::make_shared<engine::ClipController>();
    clips->name = "vanishing ice";
    engine::ClipState solid;
    solid.name = "Solid";
    solid.duration = 0.01f;
    // A single key of full white: entering this state again undoes the zero opacity on which
    // Vanish ends.
    solid.tracks.push_back(Track(engine::ClipTrack::Property::Color, "", {0.0f}, {{1, 1, 1, 1}}));
    engine::ClipState vanish;
    vanish.name = "Vanish";
    vanish.duration = kFade;
    vanish.tracks.push_back(Track(engine::ClipTrack::Property::Color, "", {0.0f, 0.3f, kFade},
                                  {{1, 1, 1, 1}, {0.8f, 0.9f, 1, 0.8f}, {1, 1, 1, 0}}));
    vanish.events.push_back({kFade, "pBienMat"});
    // The order matters, as the transition below names states by index: 0 is Solid, 1 is Vanish.
    clips->states = {std::move(solid), std::move(vanish)};
    clips->parameters.push_back({"isBienMat", engine::ClipParameter::Kind::Bool, false});
    engine::ClipTransition go;
    go.from = 0;
    go.to = 1;
    // Parameter 0, "isBienMat", must be true. This is the only transition, so the controller
    // doesn't return from Vanish to Solid by its own rules, even when the parameter is cleared.
    go.conditions.push_back({0, true});
    clips->transitions.push_back(go);
    return clips;
}

// The snowball a thrower makes: tag "box", a weightless body and a circle trigger, both off
// until the throw.
engine::Prefab SnowBallPrefab(float speed) {
    engine::Prefab prefab;
    prefab.name = "SnowBall";
    // `speed` is captured by value because the function is called for each new ball, long after
    // SnowBallPrefab has returned.
    prefab.build = [speed](engine::GameObject& o) {
        o.SetTag("box");
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        // Without gravity or spin the ball flies level instead of dropping in an arc.
        body.SetGravityScale(0.0f);
        body.SetFixedRotation(true);
        auto& c = o.AddComponent<engine::CircleCollider2D>(kBallRadius);
        c.SetTrigger(true);
        c.SetEnabled(false);
        // Order 12 puts the ball in front of the thrower's arm, which is drawn at 11.
        auto& look = Disc(o, "Ball", {0.0f, 0.0f}, kBallRadius, Color::Hex("#f4fbff"), 12);
        Outline(look, kThinOutlineWidth);
        auto& ball = o.AddComponent<snowBall>();
        // The sign is kept and gives the direction: -4 flies left at 4 units a second.
        ball.index = speed;
        ball.SetEnabled(false);
    };
    return prefab;
}

}  // namespace

// Only describes the types: each gets a name, its fields and a build function, and no object is
// made until a map object of that type is built. Type and field names are what level data uses,
// and the build functions read the fields back by the same strings, so a rename has to be made in
// each of these places.
void RegisterBeamPrefabs(engine::PrefabRegistry& registry) {
    RegisterReflecting<tia>(
        registry, "BeamEmitter",
        "a light beam from the point at `angle` degrees, bouncing off mirrors: blue freezes a "
        "FreezingPool, red melts MeltingSnow, and ending on a BeamReceiver opens its gate");
    RegisterReflecting<ReflectRays>(
        registry, "ReflectBeam",
        "a beam like BeamEmitter that opens no gates: it freezes (blue) or melts (red) "
        "everything its rays hit");

    // Held in a reference because GateFields has to add its nine fields between this chain and the
    // call to Build.
    auto& aimed = registry.Register("AimedBeam")
                      .Describe(
                          "a beam from the point towards the marker `pos1`: a BeamReceiver hit "
                          "opens `Rope`; off a Mirror it goes on towards `pos3`, where a "
                          "receiver opens `Rope2` and a chain (tag `xich`) opens `Rope3`")
                      .Shapes({TiledShape::Point})
                      .Required("pos1", PropertyType::Object)
                      .RefersTo({engine::kMarker})
                      .Field("pos3", PropertyType::Object)
                      .RefersTo({engine::kMarker})
                      .Field("color", PropertyType::String, "blue")
                      .OneOf({"blue", "red"});
    GateFields(aimed, "Rope", "posR1", "posR2");
    // Here the resting place is posR4 and the open one posR3, the reverse of the numbering in the
    // other two gates.
    GateFields(aimed, "Rope2", "posR4", "posR3");
    GateFields(aimed, "Rope3", "posR5", "posR6");
    aimed.Build([](PrefabContext& p) {
        engine::GameObject& o = p.object();
        const bool blue = Blue(p);
        // `pos1` is a required field, so it is used without a null check. A marker 3 to the right
        // and 4 up gives atan2(4, 3), about 53 degrees; a marker exactly on the emitter gives 0, a
        // lens facing right.
        const glm::vec2 aim =
            p.GetObject("pos1")->transform().position() - o.transform().position();
        EmitterLook(o, blue, glm::degrees(std::atan2(aim.y, aim.x)));
        auto& beam = o.AddComponent<tia2>();
        beam.lr = &BeamLine(o, blue);
        // The second line needs an object of its own, since BeamLine puts both the core and its
        // BeamGlow on the object it is given.
        engine::GameObject& second = o.world().CreateObject("SecondBeam", &o.transform());
        beam.lr2 = &BeamLine(second, blue);
        // Off until there is something to continue. Disabling the core is enough, because its
        // BeamGlow then hides the glow as well.
        beam.lr2->SetEnabled(false);
        beam.pos1 = p.GetObject("pos1");
        // The emitter itself is the starting point, while `pos1` and `pos3` are the points aimed
        // at.
        beam.pos2 = &o;
        beam.pos3 = p.GetObject("pos3");
        using Slot = engine::Ref<engine::GameObject> tia2::*;
        // Pairs each map field with the member of the same name, so one loop fills all nine. A
        // further gate needs its three entries here as well as a GateFields call above; with only
        // the latter, the map's values would be accepted but not reach the beam.
        const std::pair<const char*, Slot> gates[] = {
            {"Rope", &tia2::Rope},   {"posR1", &tia2::posR1}, {"posR2", &tia2::posR2},
            {"Rope2", &tia2::Rope2}, {"posR3", &tia2::posR3}, {"posR4", &tia2::posR4},
            {"Rope3", &tia2::Rope3}, {"posR5", &tia2::posR5}, {"posR6", &tia2::posR6}};
        for (const auto& [field, slot] : gates)
            beam.*slot = p.GetObject(field);
    });
    registry.Register("SingleBeam")
        .Describe(
            "a straight beam from the point towards the marker `pos1`: blue freezes a "
            "FreezingPool, red melts MeltingSnow")
        .Shapes({TiledShape::Point})
        .Required("pos1", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Field("color", PropertyType::String, "blue")
        .OneOf({"blue", "red"})
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            const bool blue = Blue(p);
            const glm::vec2 aim =
                p.GetObject("pos1")->transform().position() - o.transform().position();
            EmitterLook(o, blue, glm::degrees(std::atan2(aim.y, aim.x)));
            auto& beam = o.AddComponent<tialv3>();
            beam.lr = &BeamLine(o, blue);
            // The opposite sense of `tiaxanh` in the reflecting beams: true here means red.
            beam.tiado = !blue;
            beam.pos1 = p.GetObject("pos1");
            beam.pos2 = &o;
        });

    registry.Register("Mirror")
        .Describe(
            "a solid mirror (tag `guong`) over the rectangle, turned with the object: beams "
            "bounce off it; a MirrorHandle turns it")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("guong");
            // Left solid, unlike the pool's area, which is turned into a trigger.
            AreaCollider(p);
            const glm::vec2 s = p.size();
            auto& back = Rect(o, "Back", {0.0f, 0.0f}, s, {0.5f, 0.5f}, Color::Hex("#6a7080"), 6);
            Outline(back, kOutlineWidth);
            back.SetSortingLayer("Elements");
            // The glass, with a bright streak from the upper left.
            auto& glass =
                Rect(o, "Glass", {0.0f, 0.0f}, s * 0.8f, {0.5f, 0.5f}, Color::Hex("#d8f2ff"), 7);
            glass.SetSortingLayer("Elements");
            auto& shine = Rect(o, "Shine", {-s.x * 0.2f, s.y * 0.15f}, {s.x * 0.25f, s.y * 0.2f},
                               {0.5f, 0.5f}, Color::White(), 8);
            shine.SetSortingLayer("Elements");
        });
    registry.Register("MirrorHandle")
        .Describe(
            "a knob on a rail (2 × `range` units) the characters push sideways: its offset "
            "× `angle` tilts the Mirror `mirror` (up to 45°) and `mirror2` twice as much")
        .Shapes({TiledShape::Point})
        .Field("mirror", PropertyType::Object)
        .RefersTo({"Mirror"})
        .Field("mirror2", PropertyType::Object)
        .RefersTo({"Mirror"})
        .Field("angle", PropertyType::Float, 30.0)
        .Range(1.0, 90.0)
        .Field("range", PropertyType::Float, 1.5)
        .Range(0.5, 5.0)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            const float range = p.GetFloat("range");
            // The extra 0.5 is the knob's width, so the knob is still wholly on the rail at either
            // end: with a range of 1.5 the rail is 3.5 long and reaches 1.75, which is 1.5 plus
            // half a knob.
            auto& rail = Rect(o, "Rail", {0.0f, 0.0f}, {range * 2.0f + 0.5f, 0.12f}, {0.5f, 0.5f},
                              Color::Hex("#5c5046"), 4);
            Outline(rail, kThinOutlineWidth);
            engine::GameObject& knob = o.world().CreateObject("Knob", &o.transform());
            knob.transform().SetLocalPosition({0.0f, 0.25f});
            auto& grip = Rect(knob, "Grip", {0.0f, 0.0f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              Color::Hex("#c8a040"), 5);
            Outline(grip, kOutlineWidth);
            // Sits on the knob and not on `o`, because the knob is the part that moves while the
            // rail stays. With the default angle and range, full travel gives 1.5 * 30 = 45
            // degrees, just the limit for the first mirror.
            auto& handle = knob.AddComponent<TiaController>();
            handle.angle = p.GetFloat("angle");
            handle.guong = p.GetObject("mirror");
            handle.guong2 = p.GetObject("mirror2");
            // The same `range` that sized the rail, so that the travel matches the drawing.
            knob.AddComponent<RailKnob>().range = range;
        });
    registry.Register("BeamReceiver")
        .Describe(
            "a lamp (0.6 units, tag `pos`) a beam lights: while lit it slides `Rope` (a Gate) "
            "to `pos2`, unlit back to `pos1`, at 1 unit a second")
        .Shapes({TiledShape::Point})
        .Field("Rope", PropertyType::Object)
        .Field("pos1", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Field("pos2", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("pos");
            // The full frame can be hit, not only the lamp, which is just 0.6 * 0.32 = 0.192 in
            // radius.
            o.AddComponent<engine::BoxCollider2D>(glm::vec2{kReceiverSize, kReceiverSize});
            auto& frame = Rect(o, "Frame", {0.0f, 0.0f}, {kReceiverSize, kReceiverSize},
                               {0.5f, 0.5f}, Color::Hex("#3a3a44"), 6);
            Outline(frame, kOutlineWidth);
            auto& lamp = Disc(o, "Lamp", {0.0f, 0.0f}, kReceiverSize * 0.32f, Color::White(), 7);
            Outline(lamp, kThinOutlineWidth);
            auto& receiver = o.AddComponent<RopeMove>();
            receiver.spriteRenderer = &lamp;
            // Replaces the white given to Disc with the unlit colour. The colour is a member of
            // the receiver, so this has to follow AddComponent.
            lamp.SetColor(receiver.lighDeactive);
            receiver.Rope = p.GetObject("Rope");
            receiver.pos1 = p.GetObject("pos1");
            receiver.pos2 = p.GetObject("pos2");
        });

    registry.Register("FreezingPool")
        .Describe(
            "a water pool (tag `watter`) a blue beam freezes: a walkable ice slab (tag "
            "`freeze`) grows over it in a few frames and the water goes")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("snowScaleMax", PropertyType::Float, 1.0)
        .Range(0.1, 3.0)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("watter");
            // A trigger, so characters sink into the water; the ice slab below gets a solid
            // collider to stand on.
            AreaCollider(p).SetTrigger(true);
            auto& liquid = o.AddComponent<LiquidRenderer>();
            liquid.kind = LiquidKind::Water;
            liquid.size = p.size();
            liquid.SetOrderInLayer(5);
            PoolSplash::AddTo(o, LiquidKind::Water, p.size());
            // The slab is the pool's sibling: it stays when the pool goes.
            engine::GameObject& slab =
                o.world().CreateObject(o.name() + " ice", o.transform().parent());
            slab.transform().SetPosition(o.transform().position());
            slab.SetTag("freeze");
            slab.AddComponent<engine::BoxCollider2D>(p.size());
            auto& ice =
                Rect(slab, "Ice", {0.0f, 0.0f}, p.size(), {0.5f, 0.5f}, Color::Hex("#dff4ff"), 6);
            Outline(ice, kOutlineWidth);
            // Starts with no width but full height, ready to spread sideways. Collider and drawing
            // both have the pool's size, so an x scale of 1 covers the pool exactly, and 1.5 would
            // make a 4-unit pool's slab 6 units wide.
            slab.transform().SetLocalScale({0.0f, 1.0f});
            // While inactive the slab neither shows nor blocks the water; the pool's dongBang
            // holds the reference needed to bring it back.
            slab.SetActive(false);
            auto& freezer = o.AddComponent<dongBang>();
            freezer.snow = &slab;
            freezer.snowScaleMax = p.GetFloat("snowScaleMax");
        });
    registry.Register("MeltingSnow")
        .Describe(
            "a solid snow block (tag `snow`) a red beam melts: water (tag `watter`) spreads "
            "where it stood and the block goes")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("snow");
            // Solid while it is snow; the water prepared below is a trigger of the same size, so
            // the way opens once the block has melted.
            AreaCollider(p);
            auto& look = o.AddComponent<LiquidRenderer>();
            look.kind = LiquidKind::Snow;
            look.size = p.size();
            look.SetOrderInLayer(3);
            // The water is the block's sibling: it stays when the block goes.
            engine::GameObject& water =
                o.world().CreateObject(o.name() + " water", o.transform().parent());
            water.transform().SetPosition(o.transform().position());
            water.SetTag("watter");
            water.AddComponent<engine::BoxCollider2D>(p.size()).SetTrigger(true);
            auto& sprite = water.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite("Pool/Water");
            sprite.SetSize(p.size());
            sprite.SetOrderInLayer(5);
            // Kept ready but out of play until the melting. It carries the water tag but no
            // dongBang or slab, so it has none of the parts a FreezingPool uses to turn into ice.
            water.SetActive(false);
            o.AddComponent<tanBang>().water = &water;
        });

    registry.Register("SnowThrower")
        .Describe(
            "a snowman on the point that throws a snowball (tag `box`) along x at `speed` "
            "units a second (negative: to the left) every 5 s; the ball passes ground and "
            "breaks on anything else, pressing a button it hits")
        .Shapes({TiledShape::Point})
        .Field("speed", PropertyType::Float, 4.0)
        .Range(-20.0, 20.0)
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            const float speed = p.GetFloat("speed");
            // Used for the look only: it puts the eye and the arm on the side of the throw. A
            // speed of 0 counts as facing right.
            const float side = speed < 0.0f ? -1.0f : 1.0f;
            const Color snowWhite = Color::Hex("#f4fbff");
            // Centre height equals radius, so the body stands on the map point. It reaches 0.9 and
            // the head starts at 0.8, which makes the two overlap without a gap.
            Outline(Disc(o, "Body", {0.0f, 0.45f}, 0.45f, snowWhite, 8), kOutlineWidth);
            Outline(Disc(o, "Head", {0.0f, 1.1f}, 0.3f, snowWhite, 9), kOutlineWidth);
            Disc(o, "Eye", {0.12f * side, 1.16f}, 0.05f, kInk, 10);
            engine::GameObject& arm = o.world().CreateObject("Arm", &o.transform());
            arm.transform().SetLocalPosition({0.2f * side, 0.7f});
            arm.transform().SetLocalScale({side, 1.0f});  // the arm faces the throw
            // The pivot at the left end makes the stick swing from the shoulder and not around its
            // middle; its free end, at 0.5, is where the hand is placed.
            Rect(arm, "Stick", {0.0f, 0.0f}, {0.5f, 0.08f}, {0.0f, 0.5f}, Color::Hex("#7a5030"),
                 11);
            // A child of the arm, so it follows the swing, and the point given to the thrower as
            // `snowBall1` moves with it.
            engine::GameObject& hand = o.world().CreateObject("Hand", &arm.transform());
            hand.transform().SetLocalPosition({0.5f, 0.0f});
            auto& anim = o.AddComponent<engine::ClipAnimator>();
            anim.SetController(ThrowerClips());
            auto& thrower = o.AddComponent<nemTuyet>();
            thrower.snow = SnowBallPrefab(speed);
            thrower.snowBall1 = &hand;
            thrower.anim = &anim;
        });
    registry.Register("VanishingIce")
        .Describe(
            "a solid ice slab that fades away soon after a character stands on it and comes "
            "back 7 s later; no respawn point is taken from it")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            engine::GameObject& o = p.object();
            o.SetTag("Ground");
            AreaCollider(p);
            DrawArea(p, "Ground/Ice", Color::Hex("#cfeeff"), 2);
            auto& anim = o.AddComponent<engine::ClipAnimator>();
            // The controller is made anew for each slab, so slabs don't share one.
            anim.SetController(VanishClips());
            // The component gets the animator because "isBienMat" has to be set from outside the
            // clips for the fade to start.
            o.AddComponent<iceBienMat>().anim = &anim;
        });
}

}  // namespace game
