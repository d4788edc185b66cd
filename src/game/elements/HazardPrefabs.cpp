// The hazards a designer places: saws, spikes, rocks, creatures, the bomb, the updraft, the
// torch and the scrolling strips. Each is drawn with engine shapes in the "Background" layer
// (so the characters pass in front), its deadly collider a trigger whose object carries the tag
// the characters die of (docs/levels.md, "Hazards").
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/ClipController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/audio/PanAudio.h"
#include "game/core/AreaPrefab.h"
#include "game/elements/Bomb.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/FallingRock.h"
#include "game/elements/HazardRules.h"
#include "game/elements/OffsetScroller.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/Saw.h"
#include "game/elements/SawMoveItemController.h"
#include "game/elements/SpiderMove.h"
#include "game/elements/SpikesFalling.h"
#include "game/elements/SprikesUpDown.h"
#include "game/elements/Torch.h"
#include "game/elements/TriggerEF.h"
#include "game/elements/aroundMe.h"
#include "game/elements/enemeMove.h"
#include "game/elements/phanLuc.h"
#include "game/level/WorldTheme.h"

namespace game {
namespace {

using engine::ClipController;
using engine::ClipState;
using engine::ClipTrack;
using engine::Color;
using engine::GameObject;
using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

// Sets how many `waypointN` fields PathSaw registers, how many its build reads, and the top of the
// `startIndex` range. The prefab's description spells out `waypoint8`, so change that text along
// with this number.
constexpr int kMaxWaypoints = 8;
const Color kSteel = Color::Bytes(196, 204, 214);
const Color kSteelDark = Color::Bytes(108, 116, 130);
const Color kCreature = Color::Bytes(74, 46, 92);

// --- clips --------------------------------------------------------------------------------

ClipTrack Track(std::string target, ClipTrack::Property property, std::vector<float> times,
                std::vector<glm::vec4> values, bool stepped = false) {
    // Times and values are parallel lists, and the callers below give one value for each time. A
    // Scale or Position key uses x and y of its vec4; an Active key uses x alone, 1 for on and 0
    // for off.
    ClipTrack t;
    t.target = std::move(target);
    t.property = property;
    t.times = std::move(times);
    t.values = std::move(values);
    t.stepped = stepped;
    return t;
}

// Track times are in the same seconds as the duration, so the callers keep their last key at or
// before `seconds`.
ClipState State(std::string name, float seconds, bool loop, std::vector<ClipTrack> tracks) {
    ClipState s;
    s.name = std::move(name);
    s.duration = seconds;
    s.loop = loop;
    s.tracks = std::move(tracks);
    return s;
}

// A spike's strike: on the trigger "Down" the blade shoots up out of its slot, stays up and
// sinks back; its deadly edge is live while it is up.
std::shared_ptr<const ClipController> SpikeClips() {
    // Built on the first call and then shared by the animators of all the spikes. It is handed out
    // as const, so one spike can't change the clip for the others.
    static const auto clips = [] {
        auto c = std::make_shared<ClipController>();
        c->name = "spike";
        using P = ClipTrack::Property;
        // Idle writes out the resting pose in full, a stub of 15% height and the edge off, so
        // returning to it restores both whatever the strike left behind.
        c->states.push_back(
            State("Idle", 0.01f, false,
                  {Track("Blade", P::Scale, {0.0f}, {{1.0f, 0.15f, 0.0f, 0.0f}}),
                   Track("Edge", P::Active, {0.0f}, {{0.0f, 0.0f, 0.0f, 0.0f}}, true)}));
        // The blade is at full height after 0.08 s, holds until 0.45 s and is back to its stub at
        // 0.7 s. The edge goes dead at 0.55 s, when a straight fall from 1 to 0.15 has brought the
        // blade to 0.66 of its height, so the last part of the sinking no longer kills.
        c->states.push_back(State(
            "Strike", 0.7f, false,
            {Track("Blade", P::Scale, {0.0f, 0.08f, 0.45f, 0.7f},
                   {{1.0f, 0.15f, 0, 0},
                    {1.0f, 1.0f, 0, 0},
                    {1.0f, 1.0f, 0, 0},
                    {1.0f, 0.15f, 0, 0}}),
             Track("Edge", P::Active, {0.0f, 0.55f}, {{1.0f, 0, 0, 0}, {0.0f, 0, 0, 0}}, true)}));
        c->parameters.push_back({"Down", engine::ClipParameter::Kind::Trigger, false});
        engine::ClipTransition strike;
        // Transitions name states by the order they were pushed, 0 for Idle and 1 for Strike, and
        // the condition names parameter 0, `Down`. Pushing another state or parameter in front of
        // these shifts the numbers.
        strike.from = -1;
        strike.to = 1;
        strike.conditions = {{0, true}};
        engine::ClipTransition back;
        back.from = 1;
        back.to = 0;
        // The way back carries an exit time and no condition, so a spike sinks to rest without a
        // second trigger.
        back.exitTime = 1.0f;
        c->transitions = {strike, back};
        return c;
    }();
    return clips;
}

// The rock's states: still, shaking, falling.
std::shared_ptr<const ClipController> RockClips() {
    // This controller has no parameters and no transitions, so nothing in it leads from one state
    // to the next. The FallingRock component is given the animator for that, which makes the state
    // names part of the contract between the two.
    static const auto clips = [] {
        auto c = std::make_shared<ClipController>();
        c->name = "falling rock";
        using P = ClipTrack::Property;
        // Pins the picture to the centre. The idle and falling states both use it, so a shake cut
        // off halfway doesn't leave the rock drawn 0.06 to one side.
        const auto still = Track("Body", P::Position, {0.0f}, {{0, 0, 0, 0}});
        c->states.push_back(State("FallingRock_Idle", 0.01f, false, {still}));
        // Swings right, back, left and back in 0.12 s, about eight times a second. The first and
        // last keys are equal, so the loop has no jump. Only the `Body` child is moved, and the
        // collider, which sits on the rock itself, keeps still.
        c->states.push_back(State("FallingRock_Vibra", 0.12f, true,
                                  {Track("Body", P::Position, {0.0f, 0.03f, 0.06f, 0.09f, 0.12f},
                                         {{0, 0, 0, 0},
                                          {0.06f, 0.02f, 0, 0},
                                          {0, 0, 0, 0},
                                          {-0.06f, 0.02f, 0, 0},
                                          {0, 0, 0, 0}})}));
        c->states.push_back(State("FallingRock_Falling", 0.01f, false, {still}));
        return c;
    }();
    return clips;
}

// A looping flicker of a flame (or of a spider's legs): a scale that breathes.
std::shared_ptr<const ClipController> Flicker(const std::string& name, const std::string& target,
                                              float seconds, glm::vec2 lo) {
    // Makes a new controller on each call, as target, time and depth differ by user. The scale
    // goes from 1 to `lo` at half time and back to 1, so the loop closes smoothly. The spider's
    // legs, with 0.3 s and {0.85, 1.1}, are narrowest and longest at 0.15 s.
    auto c = std::make_shared<ClipController>();
    c->name = name;
    c->states.push_back(
        State("Loop", seconds, true,
              {Track(target, ClipTrack::Property::Scale, {0.0f, seconds * 0.5f, seconds},
                     {{1.0f, 1.0f, 0, 0}, {lo.x, lo.y, 0, 0}, {1.0f, 1.0f, 0, 0}})}));
    return c;
}

// --- parts --------------------------------------------------------------------------------

// The tag of the `kills` field: "both" -> "black", "ice" -> "Fire", "fire" -> "watter".
const char* KillTag(const PrefabContext& p) {
    // The field names who dies, not the element that kills. Anything other than "ice" or "fire"
    // falls through to the tag that kills both, which is also the field's default.
    const std::string& who = p.GetString("kills");
    return who == "ice" ? kKillsIce : who == "fire" ? kKillsFire : kKillsBoth;
}

// Adds the field that KillTag reads, so a prefab whose build calls KillTag has to be wrapped in
// this. It returns the same definition, which lets the caller go on to `.Build`.
engine::PrefabDefinition& Kills(engine::PrefabDefinition& d) {
    return d.Field("kills", PropertyType::String, "both").OneOf({"both", "fire", "ice"});
}

// A kinematic body is moved by code: gravity and collisions don't push it, yet its colliders
// travel with it.
engine::Rigidbody2D& Kinematic(GameObject& o) {
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    return body;
}

// The tag belongs to the whole object, and this replaces the one it had. Where the parent must not
// kill, as with the bomb or the torch's post, the callers pass a child object made for the
// purpose.
engine::Collider2D& DeadlyCircle(GameObject& o, float radius, const char* tag) {
    o.SetTag(tag);
    auto& c = o.AddComponent<engine::CircleCollider2D>(radius);
    c.SetTrigger(true);
    return c;
}

// `size` is the full width and height and `offset` the centre of the box, measured from the
// object's own origin.
engine::Collider2D& DeadlyBox(GameObject& o, glm::vec2 size, glm::vec2 offset, const char* tag) {
    o.SetTag(tag);
    auto& c = o.AddComponent<engine::BoxCollider2D>(size);
    c.SetOffset(offset);
    c.SetTrigger(true);
    return c;
}

// A looping level sound on `o`, switched by a PanAudio (off until the object is on screen).
engine::AudioSource& LoopSound(GameObject& o, const char* clip) {
    auto& source = o.AddComponent<engine::AudioSource>(engine::AudioClipLibrary::Shared().Get(clip),
                                                       true, 0.6f);
    // The source starts switched off, and the PanAudio added next is handed a pointer to it. Both
    // sit on one object. Call this on an object with its own renderer, as the callers do with the
    // blade's teeth and the scrolling strip.
    source.SetEnabled(false);
    o.AddComponent<PanAudio>().audioSource = &source;
    return source;
}

// Gives 2 * points corners, counter-clockwise from +x, switching between the outer and the inner
// radius. Star(12, 0.6, 0.48) has 24 corners 15 degrees apart, tips at even indices and notches at
// odd ones. Zero points gives an empty list.
std::vector<glm::vec2> Star(int points, float outer, float inner) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

// A saw blade object: toothed steel with a hub, its deadly circle, its kinematic body and its
// whirr. The blade's own renderer is on the object, so it hears when it comes on screen.
// `ownBody` false: the blade rides on a body of its parent.
GameObject& BuildBlade(GameObject& parent, float radius, const char* tag, bool ownBody = true) {
    // The blade is a child of the placed object, so the movement component can sit on the parent
    // and drive the blade. The caller may still shift it afterwards, since its parts are children
    // and follow.
    GameObject& blade = parent.world().CreateObject("Blade", &parent.transform());
    auto& teeth = blade.AddComponent<engine::ShapeRenderer>();
    teeth.SetShape(
        engine::Shape::Polygon(Star(12, radius, radius * 0.8f), kSteel, kInk, kOutlineWidth));
    teeth.SetSortingLayer("Background");
    teeth.SetOrderInLayer(6);
    Disc(blade, "Face", {-radius * 0.08f, radius * 0.08f}, radius * 0.62f,
         Color::Bytes(226, 232, 238), 7);
    Outline(Disc(blade, "Hub", {0.0f, 0.0f}, radius * 0.22f, kSteelDark, 8), kThinOutlineWidth);
    // Starts at the hub and runs to one side only. The toothed outline looks the same after each
    // 30 degrees, so this bar is what makes a full turn visible.
    Rect(blade, "Notch", {0.0f, 0.0f}, {radius * 0.9f, radius * 0.08f}, {0.0f, 0.5f}, kSteelDark,
         7);
    if (ownBody) Kinematic(blade);
    // The deadly radius lies between the notches at 0.8 and the tips at 1.0 of the radius. For a
    // blade of 0.6 that is 0.54, so brushing the very tips is forgiven.
    DeadlyCircle(blade, radius * 0.9f, tag);
    LoopSound(blade, "SawLoop");
    return blade;
}

// A line through world points, drawn behind the blade (the saw's track or path).
void TrackLine(GameObject& parent, std::vector<glm::vec2> points, bool loop) {
    // The points are copied in once, in world space. A marker or parent that moves later doesn't
    // move the line; the parent only gives it a place in the scene tree.
    GameObject& o = parent.world().CreateObject("Track", &parent.transform());
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    line.loop = loop;
    line.SetPositions(std::move(points));
    line.SetWidth(0.1f);
    line.SetColors(Color::Bytes(70, 60, 70), Color::Bytes(70, 60, 70));
    line.SetSortingLayer("Background");
    // Order 2 in the layer keeps the line under the blade, whose parts use 6 to 8.
    line.SetOrderInLayer(2);
}

// The thread a spider hangs from: from its anchor down to the spider, every frame.
class SpiderThread : public engine::Component {
public:
    // Set by the Spider build. They are tested on each frame before use, so the thread simply
    // stops following once one of them is empty.
    engine::Ref<GameObject> anchor, spider;
    engine::Ref<engine::LineRenderer> line;

protected:
    // LateUpdate comes after the frame's Update calls, so the thread's end is taken from where the
    // spider has got to, not from where it was.
    void LateUpdate() override {
        if (anchor && spider && line)
            line->SetPositions({anchor->transform().position(), spider->transform().position()});
    }
};

// A creature's face: two eyes looking along +x.
void Eyes(GameObject& o, float y, float r) {
    // Both eyes lie right of the centre and each pupil a little further right. With r = 0.3 they
    // sit at x 0.06 and 0.225. A creature that should look left is mirrored as a whole, as
    // PatrolEnemy does.
    for (float x : {r * 0.2f, r * 0.75f}) {
        Disc(o, "Eye", {x, y}, r * 0.22f, Color::White(), 8);
        Disc(o, "Pupil", {x + r * 0.08f, y}, r * 0.1f, kInk, 9);
    }
}

// --- registrations ------------------------------------------------------------------------

void RegisterSaws(engine::PrefabRegistry& registry) {
    // Kills goes around the whole chain because it adds one more field and must do so before
    // `.Build` ends the definition. The function given to `.Build` runs for a placed prefab, not
    // at registration.
    Kills(
        registry.Register("Saw")
            .Describe("a saw blade running back and forth between two markers on a straight track "
                      "(horizontal, or vertical with `moveY`), rolling the way it goes")
            .Shapes({TiledShape::Point})
            .Required("pos1", PropertyType::Object)
            .RefersTo({engine::kMarker})
            .Required("pos2", PropertyType::Object)
            .RefersTo({engine::kMarker})
            .Field("speedMove", PropertyType::Int, 3)
            .Range(1, 30)
            .Field("speedRotate", PropertyType::Int, 360)
            .Range(0, 3600)
            .Field("moveY", PropertyType::Bool, false)
            .Field("radius", PropertyType::Float, 0.6)
            .Range(0.2, 3.0))
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            GameObject* a = p.GetObject("pos1");
            GameObject* b = p.GetObject("pos2");
            // Both markers are required fields, so they are used here without a null check.
            TrackLine(o, {a->transform().position(), b->transform().position()}, false);
            GameObject& blade = BuildBlade(o, p.GetFloat("radius"), KillTag(p));
            // The component goes on the placed object and is given the blade to move. That keeps
            // the object itself at its point while the blade travels.
            auto& saw = o.AddComponent<Saw>();
            saw.pos1 = a;
            saw.pos2 = b;
            saw.saw = &blade;
            saw.speedMove = p.GetInt("speedMove");
            saw.speedRotate = p.GetInt("speedRotate");
            saw.moveY = p.GetBool("moveY");
            // Found because BuildBlade has already put the looping sound on the blade, so this has
            // to come after that call.
            saw.audioSource = blade.GetComponent<engine::AudioSource>();
        });

    // The definition is kept by reference so that the loop below can add the numbered fields to it
    // before the chain goes on.
    auto& path = registry.Register("PathSaw")
                     .Describe(
                         "a saw blade going round a closed loop of waypoint markers "
                         "(`waypoint1` to `waypoint8`, in order), from waypoint `startIndex`, "
                         "setting off after `startDelay` seconds")
                     .Shapes({TiledShape::Point});
    for (int i = 1; i <= kMaxWaypoints; ++i) {
        const std::string name = "waypoint" + std::to_string(i);
        // Only the first waypoint is demanded; the others may be left out.
        if (i == 1)
            path.Required(name, PropertyType::Object);
        else
            path.Field(name, PropertyType::Object);
        // Applies to the field added just before it, so it stays inside the loop and after the
        // branch.
        path.RefersTo({engine::kMarker});
    }
    // Counts from 0 while the waypoint fields count from 1: `startIndex` 0 means `waypoint1`. The
    // highest value is therefore one less than the number of fields.
    Kills(path.Field("startIndex", PropertyType::Int, 0)
              .Range(0, kMaxWaypoints - 1)
              .Field("startDelay", PropertyType::Float, 0.0)
              .Range(0.0, 60.0)
              .Field("speedMove", PropertyType::Float, 2.0)
              .Range(0.1, 30.0)
              .Field("speedRotate", PropertyType::Float, 360.0)
              .Range(0.0, 3600.0)
              .Field("directionRotate", PropertyType::Int, -1)
              .Range(-1, 1)
              .Field("radius", PropertyType::Float, 0.6)
              .Range(0.2, 3.0))
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            auto& saw = o.AddComponent<SawMoveItemController>();
            o.AddComponent<publiccSawMoveItemController>();
            std::vector<glm::vec2> points;
            // Unset waypoints are skipped and the rest keep their order, so `startIndex` counts
            // the markers given, not the field numbers. With waypoints 1, 3 and 4 set, index 1 is
            // `waypoint3`.
            for (int i = 1; i <= kMaxWaypoints; ++i)
                if (GameObject* w = p.GetObject("waypoint" + std::to_string(i))) {
                    saw.listPosMove.emplace_back(w);
                    points.push_back(w->transform().position());
                }
            // One point makes no line. Passing true joins the last waypoint to the first, as the
            // saw goes round in a closed loop.
            if (points.size() > 1) TrackLine(o, points, true);
            saw.sawTransform = &BuildBlade(o, p.GetFloat("radius"), KillTag(p));
            saw.indexTransformMove = p.GetInt("startIndex");
            saw.timeStartDelayMove = p.GetFloat("startDelay");
            saw.speedMove = p.GetFloat("speedMove");
            saw.speedRotate = p.GetFloat("speedRotate");
            saw.directionRotate = p.GetInt("directionRotate");
        });

    Kills(registry.Register("Blade")
              .Describe("a blade that shuttles between `pos1` and `pos2` at `speed`, or, without "
                        "`pos1`, turns `z` degrees a frame about the point, its blade `arm` units "
                        "out; it jumps back to `pos2` when a character revives")
              .Shapes({TiledShape::Point})
              .Field("pos1", PropertyType::Object)
              .RefersTo({engine::kMarker})
              .Field("pos2", PropertyType::Object)
              .RefersTo({engine::kMarker})
              .Field("speed", PropertyType::Float, 1.0)
              .Range(0.1, 20.0)
              .Field("z", PropertyType::Int, 3)
              .Range(-30, 30)
              .Field("arm", PropertyType::Float, 0.0)
              .Range(0.0, 10.0)
              .Field("radius", PropertyType::Float, 0.5)
              .Range(0.2, 3.0))
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            const float arm = p.GetFloat("arm");
            // The body sits on the placed object here, not on the blade. Arm, pivot and blade then
            // move and turn as one piece around the point.
            Kinematic(o);
            // With no arm the blade sits on the point itself, and there is no bar or pivot to
            // show.
            if (arm > 0.0f) {
                Outline(Rect(o, "Arm", {0.0f, 0.0f}, {arm, 0.12f}, {0.0f, 0.5f}, kSteelDark, 5),
                        kThinOutlineWidth);
                Outline(Disc(o, "Pivot", {0.0f, 0.0f}, 0.15f, kSteelDark, 9), kThinOutlineWidth);
            }
            // The last argument leaves out the blade's own body, since a second body would part it
            // from the one it rides on.
            GameObject& blade = BuildBlade(o, p.GetFloat("radius"), KillTag(p), false);
            blade.transform().SetLocalPosition({arm, 0.0f});
            auto& b = o.AddComponent<aroundMe>();
            b.audioSource = blade.GetComponent<engine::AudioSource>();
            // Both markers are optional here and may be null. Leaving out `pos1` is how a level
            // asks for the turning blade, with `z` degrees a frame: 3 makes a full turn in 120
            // frames.
            b.pos1 = p.GetObject("pos1");
            b.pos2 = p.GetObject("pos2");
            b.speed = p.GetFloat("speed");
            b.z = p.GetInt("z");
        });
}

void RegisterSpikes(engine::PrefabRegistry& registry) {
    Kills(
        registry.Register("SpikeRow")
            .Describe("a row of spikes standing on the rectangle's bottom, one every 0.5 units, "
                      "striking up one after the other from the left (first round after 2 s, then "
                      "every 3 s)")
            .Shapes({TiledShape::Rectangle})
            .NeedsArea())
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            const glm::vec2 size = p.size();
            const char* tag = KillTag(p);
            // Rounds to the nearest whole number of spikes, at least one, and the next line then
            // stretches them to fill the width exactly. A row 2.3 wide gives 4.6, so 5 spikes of
            // 0.46 each.
            const int count = std::max(1, static_cast<int>(std::lround(size.x / 0.5f)));
            const float w = size.x / static_cast<float>(count);
            const float bottom = -size.y * 0.5f;
            // Drawn at order 7, over the blades at 6, so it hides the foot of each resting blade.
            // In a row 1 unit high the stub is 0.15 tall and its tip shows 0.03 above the slot.
            Outline(Rect(o, "Slot", {0.0f, bottom}, {size.x, 0.12f}, {0.5f, 0.0f}, kSteelDark, 7),
                    kThinOutlineWidth);
            auto& row = o.AddComponent<SprikesUpDown>();
            for (int i = 0; i < count; ++i) {
                GameObject& spike =
                    o.world().CreateObject("Spike" + std::to_string(i + 1), &o.transform());
                // Each spike's origin is at the middle of its foot. A row 2 wide has four, at x
                // -0.75, -0.25, 0.25 and 0.75.
                spike.transform().SetLocalPosition({-size.x * 0.5f + w * (i + 0.5f), bottom});
                // `Blade` and `Edge` are the target names in SpikeClips, and both must stay
                // children of the spike that carries the animator. Renaming one cuts it off from
                // its track.
                engine::GameObject& blade = o.world().CreateObject("Blade", &spike.transform());
                auto& look = blade.AddComponent<engine::ShapeRenderer>();
                // The triangle's base lies at y = 0, so scaling its height makes it grow up out of
                // the slot and not from its middle.
                look.SetShape(
                    engine::Shape::Polygon({{-w * 0.4f, 0.0f}, {w * 0.4f, 0.0f}, {0.0f, size.y}},
                                           kSteel, kInk, kThinOutlineWidth));
                look.SetSortingLayer("Background");
                look.SetOrderInLayer(6);
                // The same pose as the Idle state, so the blade looks right from the moment it is
                // built.
                blade.transform().SetLocalScale({1.0f, 0.15f});
                // The edge is an object of its own because the clip switches it on and off, and
                // because the blade's scaling would otherwise squash the collider.
                GameObject& edge = o.world().CreateObject("Edge", &spike.transform());
                // Covers 0.05 to 0.85 of the height and 0.6 of the spike's width, against 0.8 for
                // the drawn base. The killing area therefore stays clear of the tip.
                DeadlyBox(edge, {w * 0.6f, size.y * 0.8f}, {0.0f, size.y * 0.45f}, tag);
                edge.SetActive(false);
                auto& anim = spike.AddComponent<engine::ClipAnimator>();
                anim.SetController(SpikeClips());
                // Added from left to right; the wave along the row follows this order.
                row.animators.emplace_back(&anim);
            }
        });

    Kills(
        registry.Register("FallingSpikes")
            .Describe("spikes hanging from the point (a ceiling) over `width` units that drop when "
                      "a character walks in below them, within `reach` units, and break on what "
                      "they hit")
            .Shapes({TiledShape::Point})
            .Field("width", PropertyType::Float, 1.0)
            .Range(0.5, 6.0)
            .Field("reach", PropertyType::Float, 6.0)
            .Range(1.0, 20.0)
            .Field("gravity", PropertyType::Float, 3.0)
            .Range(0.5, 20.0))
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            const float w = p.GetFloat("width");
            const float reach = p.GetFloat("reach");
            const float h = 0.6f;
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            // Without gravity the spikes hang in place. The value to fall with is only handed over
            // below, as `gravityValue`, for the component to use when they drop.
            body.SetGravityScale(0.0f);
            // Keeps the points facing down through the fall and on impact.
            body.SetFixedRotation(true);
            body.SetMass(1.0f);
            auto& solid = o.AddComponent<engine::BoxCollider2D>(glm::vec2{w, h * 0.5f});
            // The solid part runs from 0.02 to 0.32 below the point. The small gap at the top
            // keeps it from touching the ceiling it hangs from.
            solid.SetOffset({0.0f, -h * 0.25f - 0.02f});
            Outline(Rect(o, "Base", {0.0f, 0.0f}, {w, 0.14f}, {0.5f, 1.0f}, kSteelDark, 7),
                    kThinOutlineWidth);
            // About one tooth for each 0.33 units, and at least one: a width of 1 gives 3 teeth.
            const int teeth = std::max(1, static_cast<int>(std::lround(w / 0.33f)));
            std::vector<glm::vec2> outline{{-w * 0.5f, -0.1f}};
            for (int i = 0; i < teeth; ++i) {
                // `w * i` is a float before the division, so no fraction is lost. For width 1 the
                // teeth begin at -0.5, -0.167 and 0.167; each adds its tip at -h and then the
                // notch where the next begins. The straight edge that closes the polygon at -0.1
                // is hidden behind the base plate, which reaches down to 0.14.
                const float x0 = -w * 0.5f + w * i / teeth;
                outline.push_back({x0 + w * 0.5f / teeth, -h});
                outline.push_back({x0 + w / teeth, -0.1f});
            }
            Part(o, "Teeth", {0.0f, 0.0f},
                 engine::Shape::Polygon(outline, kSteel, kInk, kThinOutlineWidth), 6);
            GameObject& tip = o.world().CreateObject("Tip", &o.transform());
            // Reaches from 0.18 to 0.54 below the point, well past the solid box that ends at
            // 0.32, so someone underneath meets the deadly part first.
            DeadlyBox(tip, {w * 0.9f, h * 0.6f}, {0.0f, -h * 0.6f}, KillTag(p));
            GameObject& zoneObject = o.world().CreateObject("Zone", &o.transform());
            auto& zone = zoneObject.AddComponent<engine::BoxCollider2D>(glm::vec2{w, reach});
            // Puts the top of the zone at the teeth's tips, so it covers `reach` units down from
            // there. With a reach of 6 that is 0.6 to 6.6 below the point.
            zone.SetOffset({0.0f, -h - reach * 0.5f});
            zone.SetTrigger(true);
            auto& spikes = o.AddComponent<SpikesFalling>();
            spikes.rigidbody2D = &body;
            spikes.gravityValue = p.GetFloat("gravity");
            // Passed as a pointer because the object and its children carry three colliders, and
            // this is the one that watches for a character.
            spikes.zone = &zone;
        });
}

void RegisterRock(engine::PrefabRegistry& registry) {
    registry.Register("FallingRock")
        .Describe(
            "a rock hanging at the point that shakes for `delay` seconds once a `RockTrigger` "
            "is entered, then falls and rests where it lands (solid, tag `Stone`): a block, a "
            "step or a bridge")
        .Shapes({TiledShape::Point})
        .Field("delay", PropertyType::Float, 3.0)
        .Range(0.0, 20.0)
        .Field("size", PropertyType::Float, 1.2)
        .Range(0.5, 4.0)
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            const float s = p.GetFloat("size");
            const float r = s * 0.5f;
            o.SetTag("Stone");
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            // Kinematic holds the rock up while it waits. The body is handed to FallingRock below,
            // which needs it for the fall.
            body.SetBodyType(engine::RigidbodyType2D::Kinematic);
            body.SetFixedRotation(true);
            // Grows with the area, so a larger rock is harder to push: 57.6 at the default size of
            // 1.2 and 160 at size 2.
            body.SetMass(40.0f * s * s);
            std::vector<glm::vec2> shape;
            for (int i = 0; i < 8; ++i) {
                // Starting at 22.5 degrees puts a flat side on top and underneath, so the rock
                // lies steady and can be stood on. The factor 1.08 makes up for the corners: 1.08
                // * cos(22.5 degrees) is about 1, so the rock measures `size` from flat to flat.
                const float a = 3.14159265f * (0.125f + 0.25f * i);
                shape.push_back({std::cos(a) * r * 1.08f, std::sin(a) * r * 1.08f});
            }
            // The outline drawn below uses the same points, so what is seen and what is solid
            // agree.
            auto& solid = o.AddComponent<engine::PolygonCollider2D>(shape);
            solid.SetFriction(0.8f);
            // The name is the target of the tracks in RockClips. Everything drawn hangs from this
            // child, so the shaking moves the picture as a whole and leaves the collider alone.
            GameObject& look = o.world().CreateObject("Body", &o.transform());
            Part(look, "Stone", {0.0f, 0.0f},
                 engine::Shape::Polygon(shape, Color::Bytes(132, 120, 112), kInk, kOutlineWidth),
                 6);
            Disc(look, "Light", {-r * 0.3f, r * 0.3f}, r * 0.35f, Color::Bytes(168, 156, 146), 7);
            Rect(look, "Crack", {r * 0.15f, -r * 0.1f}, {r * 0.5f, 0.05f}, {0.5f, 0.5f}, kInk, 7);
            auto& anim = o.AddComponent<engine::ClipAnimator>();
            anim.SetController(RockClips());
            GameObject& hit = o.world().CreateObject("GroundHit", &o.transform());
            // A thin strip across the flat underside. At size 1.2 it spans 0.53 to 0.73 below the
            // centre while the rock ends at 0.6, so it reaches about 0.13 beneath. It is narrower
            // than the rock, which keeps it off walls at the sides.
            auto& hitArea = hit.AddComponent<engine::BoxCollider2D>(glm::vec2{s * 0.8f, 0.2f});
            hitArea.SetOffset({0.0f, -r * 1.05f});
            hitArea.SetTrigger(true);
            auto& rock = o.AddComponent<FallingRock>();
            rock.rb2 = &body;
            rock.boxTrigger = &hit;
            rock.animator = &anim;
            rock.timeDelayFalling = p.GetFloat("delay");
            // The sensor and the rock know each other: the rock holds the sensor's object and the
            // sensor points back to the rock component. Hence this comes last, once both exist.
            hit.AddComponent<TriggerRockTargetPlayer>().falling = &rock;
        });

    registry.Register("RockTrigger")
        .Describe(
            "an unseen zone that starts its `rock` falling when the first character walks in "
            "(once)")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Required("rock", PropertyType::Object)
        .RefersTo({"FallingRock"})
        .Build([](PrefabContext& p) {
            // Made a trigger so that characters walk through the zone and are only noticed by it.
            AreaCollider(p).SetTrigger(true);
            p.object().AddComponent<TriggerRock>().rock = p.GetObject("rock");
        });
}

void RegisterCreatures(engine::PrefabRegistry& registry) {
    Kills(registry.Register("Spider")
              .Describe("a spider on its thread going up and down between `pos1` and `pos2` at 1 "
                        "unit a second, turning round at each end (its legs rest at `pos1`)")
              .Shapes({TiledShape::Point})
              .Required("pos1", PropertyType::Object)
              .RefersTo({engine::kMarker})
              .Required("pos2", PropertyType::Object)
              .RefersTo({engine::kMarker}))
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            GameObject* a = p.GetObject("pos1");
            GameObject* b = p.GetObject("pos2");
            Kinematic(o);
            // Slightly wider than the drawn body of 0.3 and well inside the legs, which reach out
            // to 0.5, so touching a foot doesn't kill.
            DeadlyCircle(o, 0.35f, KillTag(p));
            // The legs get their own object so that the flicker can scale them without touching
            // the body or the deadly circle.
            GameObject& legs = o.world().CreateObject("Legs", &o.transform());
            // `side` mirrors the x of each corner, giving four legs on each side, 0.12 apart from
            // 0.18 down to -0.18. Each rises to a knee and comes down to a foot.
            for (int side : {-1, 1})
                for (int i = 0; i < 4; ++i) {
                    const float y = 0.18f - i * 0.12f;
                    Part(legs, "Leg", {0.0f, 0.0f},
                         engine::Shape::Polygon({{0.0f, y},
                                                 {side * 0.32f, y + 0.14f},
                                                 {side * 0.5f, y - 0.12f},
                                                 {side * 0.46f, y - 0.12f},
                                                 {side * 0.3f, y + 0.08f},
                                                 {0.0f, y - 0.04f}},
                                                kInk),
                         4);
                }
            Outline(Disc(o, "Body", {0.0f, 0.0f}, 0.3f, kCreature, 6), kOutlineWidth);
            Disc(o, "Shine", {-0.1f, 0.1f}, 0.08f, Color::Bytes(140, 110, 160), 7);
            Eyes(o, -0.12f, 0.22f);
            auto& anim = o.AddComponent<engine::ClipAnimator>();
            anim.SetController(Flicker("spider legs", "Legs", 0.3f, {0.85f, 1.1f}));
            // The thread hangs from the higher marker.
            GameObject& thread = o.world().CreateObject("Thread", &o.transform());
            auto& line = thread.AddComponent<engine::LineRenderer>();
            line.SetWidth(0.03f);
            line.SetColors(Color::Bytes(230, 230, 240), Color::Bytes(230, 230, 240));
            line.SetSortingLayer("Background");
            line.SetOrderInLayer(3);
            auto& hang = thread.AddComponent<SpiderThread>();
            // Chosen once, when the spider is built, so either marker may be the upper one. At
            // equal heights it is `pos2`.
            hang.anchor = a->transform().position().y > b->transform().position().y ? a : b;
            hang.spider = &o;
            hang.line = &line;
            auto& spider = o.AddComponent<SpiderMove>();
            spider.pos1 = a;
            spider.pos2 = b;
            // Passed on so that SpiderMove can act on the legs' animation as it moves.
            spider.anim = &anim;
        });

    Kills(registry.Register("PatrolEnemy")
              .Describe("a creature walking back and forth between `pos1` and `pos2` at `speed`, "
                        "turning round at each end; it starts toward `pos1`")
              .Shapes({TiledShape::Point})
              .Required("pos1", PropertyType::Object)
              .RefersTo({engine::kMarker})
              .Required("pos2", PropertyType::Object)
              .RefersTo({engine::kMarker})
              .Field("speed", PropertyType::Float, 1.0)
              .Range(0.1, 20.0)
              .Field("faceRight", PropertyType::Bool, true))
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            Kinematic(o);
            // A box centred on the object, so the mirroring for a creature facing left doesn't
            // change what it covers.
            DeadlyBox(o, {0.7f, 0.6f}, {0.0f, 0.0f}, KillTag(p));
            Part(o, "Spikes", {0.0f, 0.1f},
                 engine::Shape::Polygon(Star(7, 0.48f, 0.34f), Color::Bytes(120, 40, 60), kInk,
                                        kThinOutlineWidth),
                 5);
            Outline(Disc(o, "Body", {0.0f, 0.0f}, 0.36f, Color::Bytes(186, 60, 82), 6),
                    kOutlineWidth);
            Disc(o, "Shine", {-0.12f, 0.14f}, 0.1f, Color::Bytes(232, 120, 130), 7);
            Eyes(o, 0.06f, 0.3f);
            auto& e = o.AddComponent<enemeMove>();
            e.pos1 = p.GetObject("pos1");
            e.pos2 = p.GetObject("pos2");
            e.speed = p.GetFloat("speed");
            e.faceRight = p.GetBool("faceRight");
            // The picture is drawn facing right. A negative x scale on the object turns its
            // children round too, eyes included, so the start pose matches the flag.
            if (!e.faceRight) o.transform().SetLocalScale({-1.0f, 1.0f});
        });

    Kills(registry.Register("DroppingEnemy")
              .Describe("a creature hanging at the top of the rectangle that drops at 2 units a "
                        "second once a character walks into the rectangle")
              .Shapes({TiledShape::Rectangle})
              .NeedsArea())
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            // The rectangle itself is the tripwire and carries no deadly tag. The creature is a
            // child with its own body and circle, so it can drop while the zone stays put.
            AreaCollider(p).SetTrigger(true);
            GameObject& enemy = o.world().CreateObject("Enemy", &o.transform());
            // The origin is the middle of the rectangle, so this is 0.4 below its top edge: 1.6
            // for a height of 4.
            enemy.transform().SetLocalPosition({0.0f, p.size().y * 0.5f - 0.4f});
            Kinematic(enemy);
            DeadlyCircle(enemy, 0.35f, KillTag(p));
            Part(enemy, "Spikes", {0.0f, 0.0f},
                 engine::Shape::Polygon(Star(8, 0.45f, 0.3f), kCreature, kInk, kThinOutlineWidth),
                 5);
            Outline(Disc(enemy, "Body", {0.0f, 0.0f}, 0.3f, Color::Bytes(120, 84, 150), 6),
                    kOutlineWidth);
            Eyes(enemy, -0.05f, 0.25f);
            auto& trigger = o.AddComponent<TriggerEF>();
            trigger.enemyFall1 = &enemy;
            // The y of the rectangle's lower edge in world units, unlike the local positions
            // above. An object at y 3 with a height of 4 gives 1.
            trigger.bottom = o.transform().position().y - p.size().y * 0.5f;
        });
}

void RegisterOthers(engine::PrefabRegistry& registry) {
    registry.Register("Bomb")
        .Describe(
            "a bomb standing on the point, set off by anything that touches it (not by the "
            "magnet's reach): its blast (tag `black`, `blast` units round) kills both, and it "
            "is gone 1 s later")
        .Shapes({TiledShape::Point})
        .Field("blast", PropertyType::Float, 1.5)
        .Range(0.5, 5.0)
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            const float blast = p.GetFloat("blast");
            auto& trigger = o.AddComponent<engine::CircleCollider2D>(0.4f);
            // The placed point is the bomb's foot. Raising the circle by its own radius makes it
            // cover 0 to 0.8 above the ground.
            trigger.SetOffset({0.0f, 0.4f});
            trigger.SetTrigger(true);
            // The whole picture hangs from one child, so the Bomb component can deal with it
            // through a single pointer.
            GameObject& img = o.world().CreateObject("Img", &o.transform());
            Outline(Disc(img, "Shell", {0.0f, 0.38f}, 0.36f, Color::Bytes(48, 44, 60), 6),
                    kOutlineWidth);
            Disc(img, "Shine", {-0.12f, 0.5f}, 0.09f, Color::Bytes(120, 116, 140), 7);
            Rect(img, "Cap", {0.12f, 0.68f}, {0.16f, 0.12f}, {0.5f, 0.0f}, kSteelDark, 7);
            Rect(img, "Fuse", {0.16f, 0.78f}, {0.04f, 0.16f}, {0.5f, 0.0f},
                 Color::Bytes(200, 170, 110), 7);
            Disc(img, "Spark", {0.17f, 0.96f}, 0.06f, Color::Bytes(255, 220, 90), 8);
            GameObject& boom = o.world().CreateObject("Explosion", &o.transform());
            boom.transform().SetLocalPosition({0.0f, 0.4f});
            // There is no `kills` field on this prefab, so the tag is fixed to the one for both
            // characters.
            DeadlyCircle(boom, blast, kKillsBoth);
            // The clip scales this child and not the explosion object. The deadly circle therefore
            // keeps its full radius while the flash pulses between 100% and 60%.
            GameObject& flash = o.world().CreateObject("Flash", &boom.transform());
            // The disc has the same radius as the deadly circle, so at its widest it shows how far
            // the blast kills. It is moved to the effects layer, apart from the shell's parts.
            Disc(flash, "Outer", {0.0f, 0.0f}, blast, Color::Bytes(255, 120, 40, 200), 20)
                .SetSortingLayer("Effects");
            Disc(flash, "Inner", {0.0f, 0.0f}, blast * 0.6f, Color::Bytes(255, 230, 120, 230), 21)
                .SetSortingLayer("Effects");
            auto& anim = boom.AddComponent<engine::ClipAnimator>();
            anim.SetController(Flicker("bomb blast", "Flash", 0.25f, {0.6f, 0.6f}));
            // Keeps the blast off while the bomb waits; left active, its circle would kill from
            // the start.
            boom.SetActive(false);
            auto& bomb = o.AddComponent<Bomb>();
            bomb.bombParticle = &boom;
            bomb.img = &img;
            bomb.collider2D = &trigger;
        });

    registry.Register("Updraft")
        .Describe(
            "a column of rising air over the rectangle: every body in it rises at 3 units a "
            "second and loses its sideways speed")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            // As a trigger the column lets bodies into it, so they can be lifted; a solid box
            // would keep them out.
            AreaCollider(p).SetTrigger(true);
            o.AddComponent<phanLuc>();
            auto& strip = o.AddComponent<ScrollingStrip>();
            strip.look = ScrollingStrip::Look::Draft;
            strip.size = p.size();
            strip.tile = 1.5f;
            strip.SetSortingLayer("Background");
            // The lowest order used in this file, so saw tracks and the other hazards are drawn
            // over the air.
            strip.SetOrderInLayer(1);
            o.AddComponent<OffsetScroller>().scrollSpeed = 1.5f;
        });

    registry.Register("Torch")
        .Describe(
            "a torch standing on the point whose flame (tag `Fire`) kills the ice girl while "
            "lit; blinking (`isAuto`) it lights after `time` seconds and goes out after as "
            "long again, else it burns for good")
        .Shapes({TiledShape::Point})
        .Field("isAuto", PropertyType::Bool, true)
        .Field("time", PropertyType::Float, 2.0)
        .Range(0.1, 30.0)
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            Outline(Rect(o, "Post", {0.0f, 0.0f}, {0.14f, 0.9f}, {0.5f, 0.0f},
                         Color::Bytes(110, 76, 48), 5),
                    kThinOutlineWidth);
            Outline(Part(o, "Bowl", {0.0f, 0.9f},
                         engine::Shape::Polygon(
                             {{-0.28f, 0.12f}, {0.28f, 0.12f}, {0.14f, -0.08f}, {-0.14f, -0.08f}},
                             kSteelDark),
                         6),
                    kThinOutlineWidth);
            // Holds all that goes with burning: the picture, the deadly box and the animator.
            // Switching this one object lights or puts out the torch, and the post and bowl stay
            // harmless.
            GameObject& flame = o.world().CreateObject("Flame", &o.transform());
            flame.transform().SetLocalPosition({0.0f, 1.02f});
            // The flicker's target. It is kept apart from `Flame` so that the scaling doesn't
            // resize the deadly box.
            GameObject& fire = o.world().CreateObject("Fire", &flame.transform());
            Part(fire, "Outer", {0.0f, 0.0f},
                 engine::Shape::Polygon({{-0.24f, 0.0f},
                                         {0.24f, 0.0f},
                                         {0.16f, 0.3f},
                                         {0.05f, 0.22f},
                                         {0.0f, 0.55f},
                                         {-0.1f, 0.3f},
                                         {-0.18f, 0.36f}},
                                        Color::Bytes(250, 108, 42), kInk, kThinOutlineWidth),
                 7);
            Part(fire, "Inner", {0.0f, 0.0f},
                 engine::Shape::Polygon({{-0.12f, 0.0f}, {0.12f, 0.0f}, {0.0f, 0.3f}},
                                        Color::Bytes(255, 214, 80)),
                 8);
            // Spans 0.03 below to 0.47 above the flame's foot, a little short of the drawn tip at
            // 0.55. The flame is the torch's only tagged part, and its tag is fixed.
            auto& area = DeadlyBox(flame, {0.4f, 0.5f}, {0.0f, 0.22f}, kKillsIce);
            auto& anim = flame.AddComponent<engine::ClipAnimator>();
            anim.SetController(Flicker("torch flame", "Fire", 0.35f, {0.9f, 1.15f}));
            auto& torch = o.AddComponent<Torch>();
            torch.isAuto = p.GetBool("isAuto");
            torch.time = p.GetFloat("time");
            torch.fireParticle = &flame;
            torch.collider2D = &area;
            // A blinking torch starts dark, so with the default time of 2 it lights at 2 s and
            // goes out at 4 s. A steady one is left burning as built.
            if (torch.isAuto) flame.SetActive(false);
        });

    registry.Register("Scroller")
        .Describe(
            "a moving strip over the rectangle, with its sound: a conveyor belt's look or a "
            "lava fall's (only the look: lay it over `Ground` or a `Lava` pool)")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("look", PropertyType::String, "conveyor")
        .OneOf({"conveyor", "lavafall"})
        .Field("scrollSpeed", PropertyType::Float, 0.5)
        .Range(-10.0, 10.0)
        .Build([](PrefabContext& p) {
            GameObject& o = p.object();
            auto& strip = o.AddComponent<ScrollingStrip>();
            // The field allows two words, so anything but "lavafall" is the conveyor.
            strip.look = p.GetString("look") == "lavafall" ? ScrollingStrip::Look::LavaFall
                                                           : ScrollingStrip::Look::Conveyor;
            strip.size = p.size();
            // Read from the look just set, so this has to follow it. The conveyor's pattern
            // repeats twice as often as the lava's.
            strip.tile = strip.look == ScrollingStrip::Look::Conveyor ? 0.6f : 1.2f;
            strip.SetSortingLayer("Background");
            // No collider is added, in keeping with a prefab that is only a look. Order 4 places
            // it over saw tracks and below blades and creatures.
            strip.SetOrderInLayer(4);
            auto& scroller = o.AddComponent<OffsetScroller>();
            scroller.scrollSpeed = p.GetFloat("scrollSpeed");
            scroller._renderer = &strip;
            // Comes after the strip has been added, so the object already has the renderer its
            // sound goes with.
            scroller.audioSource = &LoopSound(o, "FlowLoop");
        });
}

}  // namespace

// The only function here visible from outside. Call it before levels are built, since prefabs are
// looked up by the names registered here. The groups don't depend on one another's order in this
// code, as links such as RockTrigger's to FallingRock go by name.
void RegisterHazardPrefabs(engine::PrefabRegistry& registry) {
    RegisterSaws(registry);
    RegisterSpikes(registry);
    RegisterRock(registry);
    RegisterCreatures(registry);
    RegisterOthers(registry);
}

}  // namespace game
