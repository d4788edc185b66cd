// The furniture of a level: the rolling box, the spring, the carrier platform, the one-way
// platform, the turning wheel, the windmill and the chain bridge.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/ClipController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/audio/PanAudio.h"
#include "game/core/AreaPrefab.h"
#include "game/elements/Bounce.h"
#include "game/elements/BoxMoving.h"
#include "game/elements/BridgeChain.h"
#include "game/elements/ChongChongTransform.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/GroundEdge.h"
#include "game/elements/PlatformMotion.h"
#include "game/elements/PlatformMove.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/RopeMoveCheckPlatform.h"
#include "game/elements/Rotate4ItemController.h"
#include "game/level/WorldTheme.h"

namespace game {
namespace {

using engine::Color;
using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

const Color kWood = Color::Hex("#b07a44");
const Color kWoodLight = Color::Hex("#d8a468");
const Color kWoodDark = Color::Hex("#7a4e2a");
const Color kIron = Color::Hex("#5a5e6a");
const Color kIronLight = Color::Hex("#9aa0ae");
const Color kBrass = Color::Hex("#d8b050");

constexpr float kSpringWidth = 1.0f;
// The collider, the coil, the pad and the clip keys are all derived from this height, but the
// small offsets (0.08, 0.1, 0.18) are written out both in SpringClips and in BuildSpring and have
// to change together.
constexpr float kSpringHeight = 0.45f;
constexpr float kWheelPlatformHeight = 0.28f;
constexpr float kBoxRounding = 0.2f;  // of the rolling box's side

// A looping sound on the object, silent until its component sets a volume.
engine::AudioSource& LoopSource(engine::GameObject& o, const char* clip) {
    auto& source = o.AddComponent<engine::AudioSource>(engine::AudioClipLibrary::Shared().Get(clip),
                                                       true, 0.0f);
    // The loop plays from the start at volume zero, so a component makes it heard by changing the
    // volume alone.
    source.SetPlayOnAwake(true);
    return source;
}

// Puts the shape on the object itself instead of on a child, so it takes no offset of its own. The
// builders here share the "Background" layer for such shapes, which leaves `order` to decide what
// covers what.
engine::ShapeRenderer& OwnShape(engine::GameObject& o, const engine::Shape& shape, int order) {
    auto& r = o.AddComponent<engine::ShapeRenderer>();
    r.SetShape(shape);
    r.SetSortingLayer("Background");
    r.SetOrderInLayer(order);
    return r;
}

// A plank of `size` centred on `at`, lit along its top.
void Plank(engine::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
           Color fill, Color light, int order) {
    auto& plank = Rect(parent, name, at, size, {0.5f, 0.5f}, fill, order);
    Outline(plank, kThinOutlineWidth);
    // The strip is at most a quarter of the plank's height: a plank 0.28 high gets the full 0.06,
    // one 0.2 high gets 0.05. It is drawn one order above the plank, so the caller should keep
    // order + 1 free for it.
    Rect(plank.gameObject(), "Light", {0.0f, size.y * 0.5f - 0.04f},
         {size.x - 0.08f, std::min(0.06f, size.y * 0.25f)}, {0.5f, 0.5f}, light, order + 1);
}

// The spring's clips: "Idle", and "Bounce" (the coil squeezes, then throws the pad up and
// settles), entered by the trigger "Bounce" from any state and left when it has played.
std::shared_ptr<const engine::ClipController> SpringClips() {
    using engine::ClipTrack;
    // Transitions name states and parameters by their index, so the order of the push_back calls
    // matters: Idle is state 0, Bounce is state 1, and the "Bounce" trigger is parameter 0.
    auto clips = std::make_shared<engine::ClipController>();
    clips->name = "spring";
    engine::ClipState idle;
    idle.name = "Idle";
    idle.duration = 0.01f;
    clips->states.push_back(idle);
    engine::ClipState bounce;
    bounce.name = "Bounce";
    bounce.duration = 0.4f;
    ClipTrack coil;
    coil.target = "Coil";
    coil.property = ClipTrack::Property::Scale;
    // Each time pairs with the value at the same index, so both lists need the same length. The
    // coil is squeezed to 0.45 of its height at 0.08 s, overshoots to 1.3 at 0.2 s, and is back at
    // 1 by 0.4 s.
    coil.times = {0.0f, 0.08f, 0.2f, 0.3f, 0.4f};
    coil.values = {{1, 1, 0, 0}, {1, 0.45f, 0, 0}, {1, 1.3f, 0, 0}, {1, 0.9f, 0, 0}, {1, 1, 0, 0}};
    // Copying the coil's track keeps the same key times, so the pad stays in step with the coil;
    // the target, property and values are then replaced.
    ClipTrack pad = coil;
    pad.target = "Pad";
    pad.property = ClipTrack::Property::Position;
    // The pad rides on the coil's upper end: 0.1 is the coil's foot and `rest` its unscaled
    // height. With a spring 0.45 high, top is 0.37 and rest 0.27, so the squeezed pad sits at 0.1
    // + 0.27 * 0.45 = 0.2215. At the peak another 0.08 lifts it clear of the coil, to 0.531.
    const float top = kSpringHeight - 0.08f;
    const float rest = top - 0.1f;
    pad.values = {{0, top, 0, 0},
                  {0, 0.1f + rest * 0.45f, 0, 0},
                  {0, 0.1f + rest * 1.3f + 0.08f, 0, 0},
                  {0, 0.1f + rest * 0.9f, 0, 0},
                  {0, top, 0, 0}};
    bounce.tracks = {coil, pad};
    clips->states.push_back(bounce);
    clips->parameters.push_back({"Bounce", engine::ClipParameter::Kind::Trigger, false});
    engine::ClipTransition in;
    in.from = -1;
    in.to = 1;
    // The condition refers to parameter 0, the "Bounce" trigger, so its place in clips->parameters
    // must not shift.
    in.conditions = {{0, true}};
    engine::ClipTransition out;
    out.from = 1;
    out.to = 0;
    out.exitTime = 1.0f;
    clips->transitions = {in, out};
    clips->defaultState = 0;
    return clips;
}

void BuildRollingBox(PrefabContext& p) {
    engine::GameObject& o = p.object();
    // The crate is square whatever the drawn area: a 2 by 1 rectangle gives a side of 1, and the
    // longer dimension is ignored.
    const float side = std::min(p.size().x, p.size().y);
    const float round = side * kBoxRounding;
    o.SetTag("box");
    o.SetLayer(kBoxLayer);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetMass(p.GetFloat("mass"));
    body.SetAngularDrag(0.5f);
    // A square with its corners worn round: flat enough on top to stand on, round enough to
    // tumble along.
    auto& c = o.AddComponent<engine::BoxCollider2D>(glm::vec2{side - 2.0f * round});
    // The edge radius adds back what the collider's size left out. For a side of 1, round is 0.2,
    // the inner box is 0.6, and 0.6 + 2 * 0.2 gives the full side again, matching the drawn crate.
    c.SetEdgeRadius(round);
    c.SetFriction(0.8f);
    // The source has to be on the object for the rolling sound; it starts silent, and BoxMoving is
    // added after it.
    LoopSource(o, "BoxRoll");
    auto& box = o.AddComponent<BoxMoving>();
    box.speed = p.GetFloat("speed");

    engine::Shape crate =
        engine::Shape::Filled(engine::ShapeKind::RoundedRect, glm::vec2{side}, kWood);
    crate.cornerRadius = round;
    crate.outlineColor = kInk;
    crate.outlineWidth = kOutlineWidth;
    OwnShape(o, crate, 2);
    engine::Shape face =
        engine::Shape::Filled(engine::ShapeKind::RoundedRect, glm::vec2{side * 0.74f}, kWoodLight);
    face.cornerRadius = round * 0.6f;
    Part(o, "Face", {0.0f, 0.0f}, face, 3);
    // Two bands through the centre, turned to 45 and 135 degrees, cross over the face. They are
    // children of the box, so they show it rolling.
    for (int i = 0; i < 2; i++) {
        auto& band = Rect(o, "Band" + std::to_string(i), {0.0f, 0.0f}, {side * 0.95f, side * 0.12f},
                          {0.5f, 0.5f}, kWoodDark, 4);
        band.transform().SetLocalRotation(45.0f + 90.0f * static_cast<float>(i));
    }
    Disc(o, "Hub", {0.0f, 0.0f}, side * 0.09f, kIronLight, 5);
}

void BuildSpring(PrefabContext& p) {
    engine::GameObject& o = p.object();
    o.SetTag("spring");
    auto& c = o.AddComponent<engine::BoxCollider2D>(glm::vec2{kSpringWidth, kSpringHeight});
    // Raising the collider by half its height puts its underside on the object's origin, so the
    // spring stands on the placed point instead of being centred on it.
    c.SetOffset({0.0f, kSpringHeight * 0.5f});
    auto& source = o.AddComponent<engine::AudioSource>();
    // Unlike the looping sources, this one must stay quiet until used; it is handed to Bounce
    // below together with its clip.
    source.SetPlayOnAwake(false);

    auto& base = Rect(o, "Base", {0.0f, 0.0f}, {kSpringWidth, 0.1f}, {0.5f, 0.0f}, kIron, 2);
    Outline(base, kThinOutlineWidth);
    // The coil hangs from the base so that scaling it squeezes it down.
    engine::GameObject& coil = o.world().CreateObject("Coil", &o.transform());
    coil.transform().SetLocalPosition({0.0f, 0.1f});
    // The unscaled coil fills the space from its foot at 0.1 to the pad's centre at 0.37, a rise
    // of 0.27. This is the same value as `rest` in SpringClips, and if they differ the pad leaves
    // the coil while bouncing.
    const float rise = kSpringHeight - 0.18f;
    std::vector<glm::vec2> zigzag;
    // Seven points alternate between x = -0.3 and x = 0.3 while climbing in equal steps, which
    // gives the six bars below their ends.
    for (int i = 0; i <= 6; i++) {
        const float x = (i % 2 == 0 ? -0.3f : 0.3f);
        zigzag.push_back({x, rise * static_cast<float>(i) / 6.0f});
    }
    // Each bar is centred between two neighbouring points and turned along the line joining them.
    // The first runs from (-0.3, 0) to (0.3, 0.045): about 0.602 long, plus 0.04 so that bars
    // overlap at the bends, and tilted by about 4.3 degrees. The factor 57.29578 turns radians
    // into degrees.
    for (int i = 0; i < 6; i++) {
        const glm::vec2 a = zigzag[i], b = zigzag[i + 1];
        const glm::vec2 d = b - a;
        auto& bar =
            Rect(coil, "Turn" + std::to_string(i), (a + b) * 0.5f,
                 {std::sqrt(d.x * d.x + d.y * d.y) + 0.04f, 0.06f}, {0.5f, 0.5f}, kIronLight, 3);
        bar.transform().SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f);
        Outline(bar, 0.015f);
    }
    // The names "Pad" and "Coil" are the targets of the clip tracks, so renaming a child here
    // means renaming its track. The pad's start position equals the first and last keys of its
    // track, so a bounce begins and ends without a jump.
    engine::GameObject& pad = o.world().CreateObject("Pad", &o.transform());
    pad.transform().SetLocalPosition({0.0f, kSpringHeight - 0.08f});
    auto& top = OwnShape(pad,
                         engine::Shape::Filled(engine::ShapeKind::RoundedRect,
                                               {kSpringWidth, 0.16f}, Color::Hex("#e0503a")),
                         4);
    Outline(top, kOutlineWidth);
    Rect(pad, "Light", {0.0f, 0.04f}, {kSpringWidth - 0.16f, 0.04f}, {0.5f, 0.5f},
         Color::Hex("#ff9a80"), 5);

    auto& anim = o.AddComponent<engine::ClipAnimator>();
    anim.SetController(SpringClips());
    auto& bounce = o.AddComponent<Bounce>();
    bounce.jumpHeight = p.GetFloat("jumpHeight");
    // Bounce keeps a pointer to the source on this same object, so the two share the object's
    // lifetime.
    bounce.audioSource = &source;
    bounce.bounceSfx = engine::AudioClipLibrary::Shared().Get("pushbutton");
}

void BuildCarrier(PrefabContext& p) {
    engine::GameObject& o = p.object();
    o.SetTag("PlatformMove");
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not pulled down by gravity or pushed by what lands on it, so the
    // platform's path stays that of its motion component.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    o.AddComponent<engine::BoxCollider2D>(p.size());
    DrawArea(p, "Platform", Color::Hex("#8c8c8c"), 2);
    auto& edge = o.AddComponent<GroundEdge>();
    edge.size = p.size();
    edge.SetOrderInLayer(3);
    // Brass rivets along its face tell a carrier from a plain platform.
    const int rivets = std::max(2, static_cast<int>(p.size().x / 0.6f));
    for (int i = 0; i < rivets; i++) {
        const float x = -p.size().x * 0.5f +
                        p.size().x * (static_cast<float>(i) + 0.5f) / static_cast<float>(rivets);
        auto& rivet =
            Disc(o, "Rivet" + std::to_string(i), {x, -p.size().y * 0.15f}, 0.06f, kBrass, 4);
        Outline(rivet, 0.015f);
    }
    o.AddComponent<PlatformMove>();
    auto& motion = o.AddComponent<PlatformMotion>();
    // Both ends come from the required marker properties, so the names read here must match those
    // given at registration.
    motion.from = p.GetObject("pos1");
    motion.to = p.GetObject("pos2");
    motion.speed = p.GetFloat("speed");
}

void BuildOneWayPlatform(PrefabContext& p) {
    engine::GameObject& o = p.object();
    o.SetTag("Ground");
    auto& c = o.AddComponent<engine::BoxCollider2D>(p.size());
    // This mark hands the collider's contacts to the PlatformEffector2D added next; without it the
    // plank would be an ordinary solid box.
    c.SetUsedByEffector(true);
    o.AddComponent<engine::PlatformEffector2D>();
    o.AddComponent<RopeMoveCheckPlatform>();
    // Planks on two thin beams: what can be jumped through looks light.
    const glm::vec2 size = p.size();
    // The deck is centred at 0.2 of the height and is 0.6 of it thick, so it spans -0.1 to 0.5 of
    // the height and its top is flush with the collider, where feet land.
    Plank(o, "Deck", {0.0f, size.y * 0.2f}, {size.x, size.y * 0.6f}, kWood, kWoodLight, 2);
    for (float side : {-1.0f, 1.0f}) {
        // The beams stand 0.2 in from each end, at x = -1.8 and 1.8 for a plank 4 wide. They run
        // the full height and are drawn behind the deck.
        Rect(o, side < 0 ? "BeamLeft" : "BeamRight", {side * (size.x * 0.5f - 0.2f), 0.0f},
             {0.12f, size.y}, {0.5f, 0.5f}, kWoodDark, 1);
    }
}

void BuildTurningWheel(PrefabContext& p) {
    engine::GameObject& o = p.object();
    const float radius = p.GetFloat("radius");
    const float width = p.GetFloat("platformWidth");
    // LoopSource leaves the volume at zero, so the wheel sets its own here; the source is fetched
    // again at the end for the controller.
    LoopSource(o, "WheelTurn").SetVolume(0.6f);
    o.AddComponent<PanAudio>();
    OwnShape(
        o, engine::Shape::Filled(engine::ShapeKind::Ellipse, {0.5f, 0.5f}, kIron, {0.0f, 0.0f}), 1);

    // What turns and what stays level are kept apart by parenting. Rim, spokes, axle and pins hang
    // from the hub and follow its rotation, while the seats are children of the wheel object and
    // are not tilted by it.
    engine::GameObject& hub = o.world().CreateObject("Hub", &o.transform());
    auto& rim = Part(hub, "Rim", {0.0f, 0.0f},
                     engine::Shape::Filled(engine::ShapeKind::Ellipse,
                                           {radius * 2.0f, radius * 2.0f}, Color::Clear()),
                     0);
    Outline(rim, 0.12f);
    // Each spoke is a full diameter long, so two at right angles make the four arms that reach the
    // pins.
    for (int i = 0; i < 2; i++) {
        auto& spoke = Rect(hub, "Spoke" + std::to_string(i), {0.0f, 0.0f}, {radius * 2.0f, 0.14f},
                           {0.5f, 0.5f}, kIron, 0);
        spoke.transform().SetLocalRotation(90.0f * static_cast<float>(i));
        Outline(spoke, kThinOutlineWidth);
    }
    auto& axle = Disc(hub, "Axle", {0.0f, 0.0f}, 0.3f, kIronLight, 2);
    Outline(axle, kOutlineWidth);

    auto& wheel = o.AddComponent<Rotate4ItemController>();
    wheel.centerPointObject = &hub;
    wheel.speedRotate = p.GetFloat("speed");
    // A positive direction is counterclockwise; the value is limited to two words at registration,
    // so whatever is not "clockwise" is the other one.
    wheel.direction = p.GetString("direction") == "clockwise" ? -1 : 1;
    const glm::vec2 centre = o.transform().position();
    for (int i = 0; i < 4; i++) {
        // Steps of a quarter turn, in radians. With a radius of 2.5 the pins land at (2.5, 0), (0,
        // 2.5), (-2.5, 0) and (0, -2.5), up to rounding.
        const float a = 1.5707963f * static_cast<float>(i);
        const glm::vec2 at{radius * std::cos(a), radius * std::sin(a)};
        auto& pin = Disc(hub, "Point" + std::to_string(i), at, 0.1f, kBrass, 3);
        Outline(pin, 0.02f);
        engine::GameObject& seat =
            o.world().CreateObject(o.name() + " platform " + std::to_string(i), &o.transform());
        seat.SetTag("PlatformMove");
        // Seats are placed in world coordinates, whereas the pin's `at` is local to the hub. The
        // kHang offset is the controller's own constant, so a seat starts at the height below or
        // above its pin that the controller's code names.
        seat.transform().SetPosition(centre + at + glm::vec2{0.0f, Rotate4ItemController::kHang});
        auto& body = seat.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        seat.AddComponent<engine::BoxCollider2D>(glm::vec2{width, kWheelPlatformHeight});
        seat.AddComponent<PlatformMove>();
        Plank(seat, "Seat", {0.0f, 0.0f}, {width, kWheelPlatformHeight}, kIron, kIronLight, 4);
        // Pins and seats are matched by index, so point[i] and ground[i] must be added together
        // and in the same order.
        wheel.point.push_back(&pin.gameObject());
        wheel.ground.push_back(&seat);
    }
    wheel.audioSource = o.GetComponent<engine::AudioSource>();
}

void BuildWindmill(PrefabContext& p) {
    engine::GameObject& o = p.object();
    const float length = p.GetFloat("blade");
    const float spin = p.GetFloat("spin");
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // A spinning mill is kinematic and keeps its angular velocity whatever leans on it. With spin
    // 0 the body type is left as it is, so that contacts can turn it.
    if (spin != 0.0f) {
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        body.SetAngularVelocity(spin);
    } else {
        // Turned only by what leans on its blades; the pin holds its centre.
        body.SetGravityScale(0.0f);
        body.SetMass(2.0f);
        // Strong linear drag resists drifting off the centre, while the far smaller angular drag
        // lets a push on a blade turn the mill.
        body.SetDrag(50.0f);
        body.SetAngularDrag(1.0f);
    }
    for (int i = 0; i < 4; i++) {
        engine::GameObject& blade =
            o.world().CreateObject("Blade" + std::to_string(i), &o.transform());
        blade.SetTag("Ground");
        // The blades have colliders but no bodies of their own, so they turn as one with the body
        // on the parent, each a quarter turn from the last.
        blade.transform().SetLocalRotation(90.0f * static_cast<float>(i));
        auto& c = blade.AddComponent<engine::BoxCollider2D>(glm::vec2{length, 0.24f});
        // The collider starts 0.15 out from the centre, where the sail starts too. For a blade of
        // 2 its centre is at 1.15 and it covers 0.15 to 2.15.
        c.SetOffset({length * 0.5f + 0.15f, 0.0f});
        // The sail widens outwards: its upper edge climbs from 0.12 near the hub to 0.2 at the
        // tip, slightly above the collider's 0.12. The lower edge matches the collider.
        std::vector<glm::vec2> sail{
            {0.15f, -0.12f}, {length + 0.15f, -0.12f}, {length + 0.15f, 0.2f}, {0.5f, 0.12f}};
        OwnShape(blade, engine::Shape::Polygon(sail, Color::Hex("#eee2c4"), kInk, kOutlineWidth),
                 2);
        Rect(blade, "Spar", {0.15f, -0.12f}, {length, 0.06f}, {0.0f, 0.0f}, kWoodDark, 3);
    }
    auto& hub = Disc(o, "Hub", {0.0f, 0.0f}, 0.22f, kBrass, 4);
    Outline(hub, kOutlineWidth);
    // The two values allowed at registration choose which component holds the mill's centre;
    // whatever is not "scenePoint" gets the default one.
    if (p.GetString("pin") == "scenePoint")
        o.AddComponent<ChongChong2Transform>();
    else
        o.AddComponent<ChongChongTransform>();
}

void BuildChainBridge(PrefabContext& p) {
    engine::GameObject& o = p.object();
    const glm::vec2 size = p.size();
    // The wanted link size is adjusted to fit a whole number of links. A width of 5.2 with links
    // of 0.5 gives 10.4, rounded to 10, so each becomes 0.52 long. The minimum of two also
    // guarantees that the loop below leaves `previous` set.
    const int links = std::max(2, static_cast<int>(std::lround(size.x / p.GetFloat("link"))));
    const float length = size.x / static_cast<float>(links);
    // The ends are taken in world space, so a rotated bridge runs along its own slope. They serve
    // as fixed hinge points below.
    const glm::vec2 left = o.transform().TransformPoint({-size.x * 0.5f, 0.0f});
    const glm::vec2 right = o.transform().TransformPoint({size.x * 0.5f, 0.0f});
    engine::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < links; i++) {
        engine::GameObject& link = o.world().CreateObject("Link" + std::to_string(i));
        link.SetTag("Ground");
        // Each link's centre lies in the middle of its share of the span: with 10 links the first
        // is at 0.05 of the way and the last at 0.95.
        link.transform().SetPosition(
            {left.x + (right.x - left.x) * (static_cast<float>(i) + 0.5f) / links,
             left.y + (right.y - left.y) * (static_cast<float>(i) + 0.5f) / links});
        link.transform().SetRotation(o.transform().rotation());
        // The link is placed and turned in the world first, then parented with its world pose
        // kept, so the bridge's own transform is not applied twice.
        link.transform().SetParent(&o.transform(), true);
        auto& body = link.AddComponent<engine::Rigidbody2D>();
        body.SetMass(1.0f);
        body.SetDrag(1.5f);
        body.SetAngularDrag(3.0f);
        // The collider is a little shorter than the spacing, which leaves a gap between neighbours
        // so that they can bend at the hinges without pressing on each other at rest.
        link.AddComponent<engine::BoxCollider2D>(glm::vec2{length * 0.96f, size.y})
            .SetFriction(0.8f);
        auto& plank = OwnShape(
            link, engine::Shape::Filled(engine::ShapeKind::Rect, {length * 0.94f, size.y}, kWood),
            2);
        Outline(plank, kThinOutlineWidth);
        Rect(link, "Light", {0.0f, size.y * 0.5f - 0.04f}, {length * 0.8f, 0.05f}, {0.5f, 0.5f},
             kWoodLight, 3);
        Disc(link, "Ring", {-length * 0.5f, 0.0f}, 0.07f, kIron, 4);
        auto& hinge = link.AddComponent<engine::HingeJoint2D>();
        // The hinge sits at the link's left end, where the previous link's right end meets it.
        hinge.anchor = {-length * 0.5f, 0.0f};
        hinge.connectedBody = previous;
        // The anchor's meaning depends on the body: with a previous link it is local to that link,
        // at its right end; for the first link there is no body, so it is the world position of
        // the left post.
        hinge.connectedAnchor = previous ? glm::vec2{length * 0.5f, 0.0f} : left;
        LoopSource(link, "ChainRattle");
        link.AddComponent<PanAudio>();
        link.AddComponent<BridgeChain>();
        // Remembered as the body the next link hangs from; after the loop it is the last link.
        previous = &body;
    }
    // The far end is pinned to its post too.
    auto& end = previous->gameObject().AddComponent<engine::HingeJoint2D>();
    end.anchor = {length * 0.5f, 0.0f};
    // No connected body is set, so this is a world position, as with the first link.
    end.connectedAnchor = right;
    // Rect takes positions local to the bridge, hence the conversion back from world space. The
    // pivot is the post's top centre, so a post reaches from 0.1 above the hinge point to 0.4
    // below it. Comparing with `left` is exact because `post` is a copy of it.
    for (const glm::vec2 post : {left, right}) {
        auto& r = Rect(o, post == left ? "PostLeft" : "PostRight",
                       o.transform().InverseTransformPoint(post) + glm::vec2{0.0f, 0.1f},
                       {0.18f, 0.5f}, {0.5f, 1.0f}, kWoodDark, 5);
        Outline(r, kThinOutlineWidth);
    }
}

}  // namespace

// Ties each prefab name to its builder and to the properties that builder reads. The field names
// here and the strings passed to GetFloat, GetString and GetObject must agree, and the builders
// lean on the defaults and ranges instead of testing values themselves.
void RegisterFurniturePrefabs(engine::PrefabRegistry& registry) {
    registry.Register("RollingBox")
        .Describe(
            "a crate with round corners (physics layer 10, tag `box`) the characters push; "
            "walking on top of it sends it the other way")
        .Shapes({TiledShape::Rectangle, TiledShape::Ellipse})
        .NeedsArea()
        .Field("mass", PropertyType::Float, 2.0)
        .Range(0.1, 100.0)
        .Field("speed", PropertyType::Float, 2500.0)
        .Range(0.0, 20000.0)
        .Build(BuildRollingBox);

    registry.Register("Spring")
        .Describe(
            "a spring (1 × 0.45 units, tag `spring`) standing on the point: a character "
            "landing on it is thrown up (`jumpHeight` 10: about 5 units high)")
        .Shapes({TiledShape::Point})
        .Field("jumpHeight", PropertyType::Float, 10.0)
        .Range(2.0, 30.0)
        .Build(BuildSpring);

    // The two markers have no default, so they are declared as required; the builder passes them
    // straight to the motion component.
    registry.Register("Carrier")
        .Describe(
            "a platform going back and forth between the two markers at `speed` units per "
            "second, carrying whatever lands on it: characters, boxes, snowballs")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Required("pos1", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Required("pos2", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Field("speed", PropertyType::Float, 1.5)
        .Range(0.1, 20.0)
        .Build(BuildCarrier);

    registry.Register("OneWayPlatform")
        .Describe(
            "a plank the characters jump up through and land on; turned in Tiled (any "
            "rotation) it is solid from every side")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build(BuildOneWayPlatform);

    // The speed has no negative range: the sense of rotation comes from `direction` alone, which
    // the builder turns into -1 or 1.
    registry.Register("TurningWheel")
        .Describe(
            "a wheel turning about the point with four level platforms hanging from its rim "
            "that carry the characters round")
        .Shapes({TiledShape::Point})
        .Field("radius", PropertyType::Float, 2.5)
        .Range(1.0, 6.0)
        .Field("speed", PropertyType::Float, 10.0)
        .Range(0.0, 180.0)
        .Field("direction", PropertyType::String, "clockwise")
        .OneOf({"clockwise", "counterclockwise"})
        .Field("platformWidth", PropertyType::Float, 1.6)
        .Range(0.6, 4.0)
        .Build(BuildTurningWheel);

    // The sign of `spin` gives the sense of rotation, and exactly 0 selects the freely turning
    // mill, so the range has to run through zero.
    registry.Register("Windmill")
        .Describe(
            "four blades pinned at their centre on the point: turning at `spin` degrees a "
            "second, or (spin 0) turned only by the characters leaning on them")
        .Shapes({TiledShape::Point})
        .Field("blade", PropertyType::Float, 2.0)
        .Range(0.5, 5.0)
        .Field("spin", PropertyType::Float, 30.0)
        .Range(-360.0, 360.0)
        .Field("pin", PropertyType::String, "here")
        .OneOf({"here", "scenePoint"})
        .Build(BuildWindmill);

    // The lower limit of 0.2 on `link` matters to the builder, which divides the width by it to
    // count the planks.
    registry.Register("ChainBridge")
        .Describe(
            "a bridge of planks hinged to each other across the rectangle's width, pinned at "
            "both ends; it sags and sways under the characters and rattles as it moves")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("link", PropertyType::Float, 0.5)
        .Range(0.2, 2.0)
        .Build(BuildChainBridge);
}

}  // namespace game
