/*
 * Builds the gates, buttons, levers, chains and counterweight elevators that a level map can
 * place, and registers each one with the fields the map may set. A builder receives the map
 * object, its size and its field values through a PrefabContext, adds bodies, colliders and drawn
 * parts, and then passes references to other map objects to the element component that uses them.
 * Optional fields that only work together are checked inside the builders, which throw when a gate
 * lacks its markers; a lever with nothing to move is merely logged.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabDefinition.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/elements/ControllRope3.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/FixedWheelController.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/RopeElevator.h"
#include "game/elements/RotateItem.h"
#include "game/elements/controllerRope.h"
#include "game/elements/controllerRope2.h"
#include "game/elements/dauxich.h"
#include "game/elements/gatCan.h"
#include "game/elements/movexich.h"
#include "game/elements/xich.h"
#include "game/level/WorldTheme.h"

namespace game {
namespace {

using engine::Color;
using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

constexpr float kButtonWidth = 1.0f;
// The two knob heights are measured from the button's point and go to the knob's markers; their
// difference, 0.14, is the knob's travel.
constexpr float kKnobUp = 0.16f;
constexpr float kKnobDown = 0.02f;
constexpr float kBarHeight = 0.85f;
constexpr float kLeverLength = 1.1f;
constexpr float kChainWidth = 0.22f;
// Sizes both the head's trigger and its drawn disc, so what is seen matches what overlaps.
constexpr float kHeadRadius = 0.22f;
constexpr float kWheelRadius = 0.3f;
// Shared by the elevators' hanging ropes and the pulley's top rope, so their links look alike.
constexpr float kRopeSpacing = 0.2f;
// Extra rope drawn beyond the pulley's height, so the rope still reaches the pulley after the
// platform has sunk by up to this much.
constexpr float kElevatorTravel = 8.0f;

// A gate: a kinematic slab of iron that buttons, levers and beam receivers slide; moved by its
// transform, its body is driven along so it pushes and carries what touches it. Lit along its
// top, shaded along its bottom, in the ink outline.
void BuildGate(PrefabContext& p) {
    engine::GameObject& o = p.object();
    o.SetTag("Ground");
    const glm::vec2 size = p.size();
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    o.AddComponent<engine::BoxCollider2D>(size);
    auto& slab = Rect(o, "Slab", {0.0f, 0.0f}, size, {0.5f, 0.5f}, Color::Hex("#6c6478"), 2);
    Outline(slab, kOutlineWidth);
    // Capped at a quarter of the height so the two bands cannot meet on a thin gate: a slab 0.2
    // high gets bands of 0.05, one 1 unit high gets 0.12.
    const float band = std::min(0.12f, size.y * 0.25f);
    Rect(o, "Lit", {0.0f, size.y * 0.5f}, {size.x, band}, {0.5f, 1.0f}, Color::Hex("#a49cb4"), 3);
    Rect(o, "Shade", {0.0f, -size.y * 0.5f}, {size.x, band}, {0.5f, 0.0f}, Color::Hex("#4a4456"),
         3);
    // Rivets along the middle, one a unit.
    const int rivets = std::max(1, static_cast<int>(std::max(size.x, size.y)));
    const bool across = size.x >= size.y;
    for (int i = 0; i < rivets; i++) {
        // Puts each rivet in the middle of an equal share of the longer side. A slab 3 units long
        // gets three, with f = -1/3, 0 and 1/3, so they sit at -1, 0 and 1. A fractional length is
        // cut down, but there is at least one rivet.
        const float f = (i + 0.5f) / rivets - 0.5f;
        const glm::vec2 at = across ? glm::vec2{f * size.x, 0.0f} : glm::vec2{0.0f, f * size.y};
        Outline(Disc(o, "Rivet" + std::to_string(i), at, 0.05f, Color::Hex("#c8c0d4"), 4),
                kThinOutlineWidth);
    }
}

// A marker child of `parent` at a local position (detached by its element when it wakes).
engine::GameObject* Marker(engine::GameObject& parent, const std::string& name, glm::vec2 at) {
    engine::GameObject& m = parent.world().CreateObject(name, &parent.transform());
    m.transform().SetLocalPosition(at);
    return &m;
}

// The common body of a pressure button standing on its point: a base plate, a knob that sinks
// into it (with its two markers) and the trigger area above it. Fills the knob fields.
void BuildButtonBody(PrefabContext& p, PressButton& button, Color knobColour) {
    engine::GameObject& o = p.object();
    // With the offset below, the area spans x from -0.4 to 0.4 and y from 0.05 to 0.45, a little
    // narrower than the plate, so something that just touches the plate's edge does not press the
    // button.
    auto& area = o.AddComponent<engine::BoxCollider2D>(glm::vec2{kButtonWidth * 0.8f, 0.4f});
    area.SetOffset({0.0f, 0.25f});
    area.SetTrigger(true);
    auto& base = Rect(o, "Base", {0.0f, 0.0f}, {kButtonWidth, 0.14f}, {0.5f, 0.0f},
                      Color::Hex("#4a4456"), 3);
    Outline(base, kThinOutlineWidth);
    const engine::Shape knob = engine::Shape::Rounded({kButtonWidth * 0.7f, 0.2f}, knobColour,
                                                      0.06f, {0.0f, 0.0f}, kInk, kThinOutlineWidth);
    // Drawn in order 2, behind the base plate's 3, so the knob disappears into the plate as it
    // goes down.
    engine::ShapeRenderer& k = Part(o, "Knob", {0.0f, kKnobUp}, knob, 2);
    // The knob's lit top: its own colour, lighter.
    Color lit = knobColour;
    // Moves each channel 45% of the way to full brightness, so the result cannot pass 1 for a
    // channel between 0 and 1: 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56.
    lit.r += (1.0f - lit.r) * 0.45f;
    lit.g += (1.0f - lit.g) * 0.45f;
    lit.b += (1.0f - lit.b) * 0.45f;
    // A child of the knob rather than of the button, so the highlight sinks and rises with it.
    Rect(k.gameObject(), "Lit", {0.0f, 0.06f}, {kButtonWidth * 0.6f, 0.04f}, {0.5f, 0.5f}, lit, 3);
    button.nutbam = &k.gameObject();
    // The markers hang from the button and not from the knob, because a marker under the knob
    // would move along with the thing it is meant to stop.
    button.pos1nut = Marker(o, "KnobUp", {0.0f, kKnobUp});
    button.pos2nut = Marker(o, "KnobDown", {0.0f, kKnobDown});
    button.canSound = p.GetBool("sound");
}

// Works for a component class that converts to PressButton and names its gate fields exactly as
// used here. controllerRope2 calls its second gate `Rope_2`, so the timer button has a builder of
// its own.
template <class Button>
void BuildSharedButton(PrefabContext& p, Color knob) {
    auto& b = p.object().AddComponent<Button>();
    BuildButtonBody(p, b, knob);
    b.Rope = p.GetObject("gate");
    b.pos1 = p.GetObject("pos1");
    b.pos2 = p.GetObject("pos2");
    b.Rope2 = p.GetObject("gate2");
    b.pos1_2 = p.GetObject("gate2Pos1");
    b.pos2_2 = p.GetObject("gate2Pos2");
}

// A second gate needs both its markers.
void CheckSecondGate(PrefabContext& p) {
    // The three gate2 fields are each optional on their own, so their combination has to be
    // checked here. Markers given without a gate2 pass and have no gate to serve.
    if (p.GetObject("gate2") && (!p.GetObject("gate2Pos1") || !p.GetObject("gate2Pos2")))
        throw std::runtime_error("gate2 is set without both gate2Pos1 and gate2Pos2");
}

void BuildTimerButton(PrefabContext& p) {
    // Checked before any component is added, so a bad combination throws before this builder has
    // changed the object.
    CheckSecondGate(p);
    engine::GameObject& o = p.object();
    auto& b = o.AddComponent<controllerRope2>();
    BuildButtonBody(p, b, Color::Hex("#58b050"));
    b.Rope = p.GetObject("gate");
    b.pos1 = p.GetObject("pos1");
    b.pos2 = p.GetObject("pos2");
    b.Rope_2 = p.GetObject("gate2");
    b.pos1_2 = p.GetObject("gate2Pos1");
    b.pos2_2 = p.GetObject("gate2Pos2");
    const float hold = p.GetFloat("holdSeconds");
    // Without a hold time no bar is created, and `timeOpen`, `deNut` and the slider keep the
    // values the component class gives them.
    if (hold <= 0.0f) return;
    b.timeOpen = hold;
    // The hold bar over the button: a dark track and the fill that runs down.
    engine::GameObject& bar = o.world().CreateObject("DeNut", &o.transform());
    bar.transform().SetLocalPosition({0.0f, kBarHeight});
    Outline(Rect(bar, "Track", {0.0f, 0.0f}, {kButtonWidth, 0.14f}, {0.5f, 0.5f},
                 Color::Hex("#2a2432"), 6),
            kThinOutlineWidth);
    // The pivot is on the left edge, so scaling the fill down in x keeps that edge fixed and
    // shortens it from the right. It starts at -0.46 and is 0.92 wide, which leaves a 0.04 margin
    // at both ends of the 1-unit track.
    auto& fill = Rect(bar, "Fill", {-kButtonWidth * 0.5f + 0.04f, 0.0f},
                      {kButtonWidth - 0.08f, 0.07f}, {0.0f, 0.5f}, Color::Hex("#8ce070"), 7);
    b.deNut = &bar;
    b.timeSlider.fill = &fill.gameObject();
    // The same number as `timeOpen`; the two have to stay equal for a full bar to stand for the
    // whole hold time.
    b.timeSlider.maxValue = hold;
}

void BuildTurnButton(PrefabContext& p) {
    auto& b = p.object().AddComponent<RotateItem>();
    BuildButtonBody(p, b, Color::Hex("#e0b030"));
    b.mainObj = p.GetObject("target");
}

void BuildLever(PrefabContext& p) {
    engine::GameObject& o = p.object();
    engine::GameObject* gate = p.GetObject("gate");
    engine::GameObject* mirror = p.GetObject("mirror");
    // The markers are optional in the registration because a lever that only turns a mirror has no
    // use for them; once a gate is set, both are needed.
    if (gate && (!p.GetObject("pos1") || !p.GetObject("pos2")))
        throw std::runtime_error("gate is set without both pos1 and pos2");
    if (!gate && !mirror)
        engine::Log::Warningf("Lever '{}': no gate and no mirror; it tips but moves nothing",
                              o.name());
    // The socket on the floor, drawn behind the stick; the stick is the hinged body.
    Outline(Rect(o, "Socket", {0.0f, 0.0f}, {0.7f, 0.22f}, {0.5f, 0.0f}, Color::Hex("#4a4456"), 1),
            kThinOutlineWidth);
    // Named as the lever, so its uses are noted by the lever's name.
    engine::GameObject& stick = o.world().CreateObject(o.name(), &o.transform());
    // The stick turns about its own origin, so the collider and the bar both begin there and reach
    // up by kLeverLength. The pin is drawn at this same (0, 0.1) but belongs to the lever object,
    // so it does not tilt.
    stick.transform().SetLocalPosition({0.0f, 0.1f});
    const bool left = p.GetString("start") == "left";
    auto& body = stick.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.5f);
    body.SetAngularDrag(2.0f);
    auto& c = stick.AddComponent<engine::BoxCollider2D>(glm::vec2{0.14f, kLeverLength});
    // The box is centred on its offset, so half the length puts its lower end on the pivot instead
    // of letting it reach below the floor.
    c.SetOffset({0.0f, kLeverLength * 0.5f});
    Outline(Rect(stick, "Bar", {0.0f, 0.0f}, {0.12f, kLeverLength}, {0.5f, 0.0f},
                 Color::Hex("#9a7a50"), 2),
            kThinOutlineWidth);
    Outline(Disc(stick, "Grip", {0.0f, kLeverLength}, 0.13f, Color::Hex("#d04a3a"), 3),
            kThinOutlineWidth);
    Outline(Disc(o, "Pin", {0.0f, 0.1f}, 0.07f, Color::Hex("#c8c0d4"), 4), kThinOutlineWidth);
    auto& lever = stick.AddComponent<gatCan>();
    // The component is added first because its `maxTilt` supplies the starting angle. A positive
    // angle turns counter-clockwise, which leans the upright stick to the left.
    stick.transform().SetLocalRotation(left ? lever.maxTilt : -lever.maxTilt);
    lever.Rope = gate;
    lever.pos1 = p.GetObject("pos1");
    lever.pos2 = p.GetObject("pos2");
    lever.guong = mirror;
}

// The link children of a chain segment, one every spacing down to the longest chain.
void BuildChain(PrefabContext& p) {
    engine::GameObject& o = p.object();
    o.SetTag("xich");
    const float h = p.GetFloat("length");
    auto& sr = o.AddComponent<engine::ShapeRenderer>();
    engine::Shape rail = engine::Shape::Filled(engine::ShapeKind::Rect, {kChainWidth * 0.3f, h},
                                               Color::Hex("#3a3440"));
    // The pivot at the top centre makes the rail hang down from the chain's point, and a change of
    // its height then moves only the lower end.
    rail.pivot = {0.5f, 1.0f};
    sr.SetShape(rail);
    sr.SetSortingLayer("Background");
    sr.SetOrderInLayer(5);
    engine::GameObject& bodyChild = o.world().CreateObject("Body", &o.transform());
    bodyChild.SetTag("xich");  // what a beam meets is the collider's own object
    // The child is scaled in y, so the collider length worked out next is in scaled units: its
    // height in the segment's own space is c * kColliderScale.
    bodyChild.transform().SetLocalScale({1.0f, xich::kColliderScale});
    // Maps the length linearly from the range kShortest to kLongest onto kShortestCollider to
    // kLongestCollider: a length halfway along the first range gives a collider halfway along the
    // second. The range registered for `length` keeps c within those limits. kLongest must differ
    // from kShortest, or this divides by zero.
    const float c = xich::kShortestCollider +
                    (h - xich::kShortest) * (xich::kLongestCollider - xich::kShortestCollider) /
                        (xich::kLongest - xich::kShortest);
    auto& col = bodyChild.AddComponent<engine::CapsuleCollider2D>(
        glm::vec2{kChainWidth, c}, engine::CapsuleDirection2D::Vertical);
    // Shifts the capsule down by half its length so its top stays at the chain's point, as the
    // rail's does.
    col.SetOffset({0.0f, -c * 0.5f});
    // A trigger: the characters and the head pass it, the beams' rays still meet it.
    col.SetTrigger(true);

    auto& segment = o.AddComponent<xich>();
    segment.sr = &sr;
    segment.col = &col;
    segment.xichlen = p.GetBool("shortens");
    auto& scroll = o.AddComponent<movexich>();
    scroll.scrollSpeed = p.GetFloat("scrollSpeed");
    // Uses the longest chain and not the current `length`, so a segment that grows already has its
    // links. The cast drops the fraction and the added 1 makes up for it: a quotient of 16.7 gives
    // 17 links.
    const int count = static_cast<int>(xich::kLongest / movexich::kLinkSpacing) + 1;
    for (int i = 0; i < count; i++) {
        // Even links are wide and odd ones narrow and drawn in front, like chain links seen
        // face-on and edge-on in turn. Their heights, 1.1 and 1.2 times the spacing, make
        // neighbours overlap so that no gaps show.
        const bool wide = i % 2 == 0;
        engine::Shape link = engine::Shape::Rounded(
            wide ? glm::vec2{kChainWidth, movexich::kLinkSpacing * 1.1f}
                 : glm::vec2{kChainWidth * 0.35f, movexich::kLinkSpacing * 1.2f},
            wide ? Color::Hex("#9aa0aa") : Color::Hex("#c8ccd4"), 0.06f, {0, 0}, kInk,
            kThinOutlineWidth);
        scroll.links.push_back(
            &Part(o, "Link" + std::to_string(i), {0.0f, 0.0f}, link, wide ? 6 : 7).gameObject());
    }
    // Segments without a head are complete here; what follows makes the weight and fills
    // `segment.end`.
    if (!p.GetBool("head")) return;
    engine::GameObject& head = o.world().CreateObject(o.name() + " head");
    // The head is a separate scene object and not a child of the segment, so its start is
    // converted to world space. For an unrotated, unscaled segment at (4, 6) with a length of 2,
    // that is (4, 4); a rotated segment gets the right end as well.
    head.transform().SetPosition(o.transform().TransformPoint({0.0f, -h}));
    auto& hb = head.AddComponent<engine::Rigidbody2D>();
    // Without gravity or rotation, the body does not fall or spin away from the place it is given.
    hb.SetGravityScale(0.0f);
    hb.SetFixedRotation(true);
    hb.SetMass(20.0f);
    hb.SetSleepingAllowed(false);  // it is moved by its segment, never by itself
    // A trigger: it meets the "pos" objects by overlap, nothing bounces it off them.
    head.AddComponent<engine::CircleCollider2D>(kHeadRadius).SetTrigger(true);
    Outline(Disc(head, "Weight", {0.0f, 0.0f}, kHeadRadius, Color::Hex("#6c6478"), 8),
            kOutlineWidth);
    Disc(head, "Lit", {-0.06f, 0.06f}, kHeadRadius * 0.35f, Color::Hex("#a49cb4"), 9);
    head.AddComponent<dauxich>();
    segment.end = &head;
}

// A platform hung from a pulley: the map object is the rig that moves; the platform is its child
// at its origin, with the rope links rising from it to above the pulley.
void BuildElevator(PrefabContext& p) {
    engine::GameObject& o = p.object();
    const glm::vec2 size = p.size();
    engine::GameObject* pulley = p.GetObject("pulley");
    // Named as the map object, so its rides are noted by the elevator's name.
    engine::GameObject& plat = o.world().CreateObject(o.name(), &o.transform());
    plat.SetTag("Ground");
    auto& body = plat.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    plat.AddComponent<engine::BoxCollider2D>(size);
    auto& slab = Rect(plat, "Slab", {0.0f, 0.0f}, size, {0.5f, 0.5f}, Color::Hex("#8a6a48"), 2);
    Outline(slab, kOutlineWidth);
    Rect(plat, "Lit", {0.0f, size.y * 0.5f}, {size.x, std::min(0.1f, size.y * 0.3f)}, {0.5f, 1.0f},
         Color::Hex("#c09a6a"), 3);

    auto& lift = plat.AddComponent<RopeElevator>();
    lift.speed = p.GetFloat("speed");
    lift.skinWidth = p.GetFloat("skinWidth");
    lift.collisionMask = engine::Physics2D::kDefaultRaycastLayers;
    // Clears just the box layer's bit and keeps the rest of the default mask: for a layer number
    // of 3, 1u << 3 is 8 and only that bit goes. As `boxesBlock` is false by default, boxes are
    // left out unless the map asks for them.
    if (!p.GetBool("boxesBlock")) lift.collisionMask &= ~(1u << kBoxLayer);
    lift.fixedWheel = pulley;
    lift.sibling = p.GetObject("other");
    // The rope: links from the platform's top to the pulley and as far again as it may sink.
    const float top = size.y * 0.5f;
    // The height from the platform's top to the pulley plus the spare travel. With the platform at
    // y = 2, the pulley at y = 7 and a slab 0.5 high, this is 5 - 0.25 + 8 = 12.75, so the links
    // run from 0.25 to 13 in the platform's space, 8 units past the pulley. Without a pulley only
    // the spare travel counts.
    const float reach =
        (pulley ? pulley->transform().position().y - o.transform().position().y : 0.0f) - top +
        kElevatorTravel;
    for (float y = top + kRopeSpacing * 0.5f; y < top + reach; y += kRopeSpacing) {
        // Each link is 0.16 high at a spacing of 0.2, which leaves gaps of 0.04. The links are
        // children of the platform and so move with it.
        auto& link = Rect(plat, "Rope", {0.0f, y}, {0.06f, kRopeSpacing * 0.8f}, {0.5f, 0.5f},
                          Color::Hex("#c8a870"), 1);
        lift.chains.push_back(&link.gameObject());
    }
}

void BuildPulley(PrefabContext& p) {
    engine::GameObject& o = p.object();
    const float span = p.size().x;
    auto wheel = [&](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& w = o.world().CreateObject(name, &o.transform());
        w.transform().SetLocalPosition({x, 0.0f});
        Outline(Disc(w, "Rim", {0.0f, 0.0f}, kWheelRadius, Color::Hex("#6c6478"), 3),
                kOutlineWidth);
        Outline(Disc(w, "Axle", {0.0f, 0.0f}, kWheelRadius * 0.3f, Color::Hex("#c8c0d4"), 4),
                kThinOutlineWidth);
        return w;
    };
    // The wheels sit at the two ends of the beam: a map rectangle 4 units wide puts them at -2 and
    // 2. Its height is not used.
    engine::GameObject& left = wheel("LeftWheel", -span * 0.5f);
    engine::GameObject& right = wheel("RightWheel", span * 0.5f);
    Rect(o, "Beam", {0.0f, 0.0f}, {span, 0.1f}, {0.5f, 0.5f}, Color::Hex("#4a4456"), 1);
    auto& lw = left.AddComponent<FixedWheelController>();
    // Only the left wheel receives the rope speed and the links of the top rope. Both wheels get a
    // reference to the right one, which for the right wheel is itself.
    lw.isLeft = true;
    lw.fixedWheelRight = &right;
    lw.movingSpeed = p.GetFloat("ropeSpeed");
    auto& rw = right.AddComponent<FixedWheelController>();
    rw.fixedWheelRight = &right;
    // At least two links, because the loop divides by count - 1 and a single link would make that
    // zero.
    const int count = std::max(2, static_cast<int>(span / kRopeSpacing) + 1);
    for (int i = 0; i < count; i++) {
        // Spreads the links evenly so that the first and last fall exactly on the wheels' centres.
        // A span of 3.1 gives 16 links about 0.207 apart, from -1.55 to 1.55.
        const float x = -span * 0.5f + span * static_cast<float>(i) / static_cast<float>(count - 1);
        // Raised by the wheel radius so the rope runs along the tops of the wheels instead of
        // through their axles.
        auto& link = Rect(o, "TopRope" + std::to_string(i), {x, kWheelRadius},
                          {kRopeSpacing * 0.8f, 0.06f}, {0.5f, 0.5f}, Color::Hex("#c8a870"), 5);
        lw.chains.push_back(&link.gameObject());
    }
}

}  // namespace

// The names registered here are also used as plain strings in the RefersTo lists, such as "Gate",
// "Pulley" and "Elevator", so renaming a prefab means changing both places.
void RegisterSwitchPrefabs(engine::PrefabRegistry& registry) {
    // Needs a rectangle with an area because BuildGate takes the slab, its collider and the rivets
    // from the object's size.
    registry.Register("Gate")
        .Describe(
            "a solid iron slab (tag `Ground`: the characters stand on it) that a button, a "
            "lever or a beam receiver slides between its two markers; place it at its rest "
            "marker")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Build(BuildGate);

    // The fields every gated button has.
    auto gated = [&](engine::PrefabDefinition& d) -> engine::PrefabDefinition& {
        // Returns the definition it was given, so a caller can go on adding to it, as TimerButton
        // does with `holdSeconds`. The gate2 fields stay optional here; CheckSecondGate ties them
        // together when the object is built.
        return d.Shapes({TiledShape::Point})
            .Required("gate", PropertyType::Object)
            .RefersTo({"Gate"})
            .Required("pos1", PropertyType::Object)
            .RefersTo({engine::kMarker})
            .Required("pos2", PropertyType::Object)
            .RefersTo({engine::kMarker})
            .Field("gate2", PropertyType::Object)
            .RefersTo({"Gate"})
            .Field("gate2Pos1", PropertyType::Object)
            .RefersTo({engine::kMarker})
            .Field("gate2Pos2", PropertyType::Object)
            .RefersTo({engine::kMarker})
            .Field("sound", PropertyType::Bool, true);
    };
    gated(registry.Register("Button").Describe(
              "a pressure button (1 unit wide) standing on the point: a character or a box on "
              "it slides `gate` to `pos2` (and `gate2` to `gate2Pos2`) at 1 unit/s, and back "
              "to `pos1` when nobody is on it; every Button of the level acts as one button"))
        .Build([](PrefabContext& p) {
            CheckSecondGate(p);
            BuildSharedButton<controllerRope>(p, Color::Hex("#d04a3a"));
        });
    // Built just like Button apart from the component class and the knob colour, so a change to
    // BuildSharedButton affects both kinds.
    gated(registry.Register("QuietButton")
              .Describe(
                  "a second group of shared buttons, like `Button` but silent: every QuietButton "
                  "acts as one button, apart from the Buttons"))
        .Build([](PrefabContext& p) {
            CheckSecondGate(p);
            BuildSharedButton<ControllRope3>(p, Color::Hex("#9a5ad0"));
        });
    // `holdSeconds` defaults to 0, which makes BuildTimerButton stop before it creates the bar.
    gated(registry.Register("TimerButton")
              .Describe(
                  "a button of its own: pressed, it slides `gate` (and `gate2`) to the pressed "
                  "markers; with `holdSeconds` above 0 the gate stays open that long after "
                  "release, shown by a bar over the button, then `gate` returns (`gate2` stays)"))
        .Field("holdSeconds", PropertyType::Float, 0.0)
        .Range(0.0, 60.0)
        .Build(BuildTimerButton);
    registry.Register("TurnButton")
        .Describe(
            "a button that turns `target` (a mirror, a gear) about its centre at 50 degrees/s "
            "counter-clockwise while a character or a box stands on it")
        .Shapes({TiledShape::Point})
        .Required("target", PropertyType::Object)
        .Field("sound", PropertyType::Bool, true)
        .Build(BuildTurnButton);
    // BuildLever compares `start` with "left" alone and treats anything else as right, so a third
    // value added to OneOf would need a case there.
    registry.Register("Lever")
        .Describe(
            "a lever (1.1 units high) hinged on the point that a character pushes over: leaning "
            "right it holds `gate` at `pos1`, leaning left at `pos2`; without a gate it turns "
            "`mirror` to 90 degrees (right) or 0 (left)")
        .Shapes({TiledShape::Point})
        .Field("gate", PropertyType::Object)
        .RefersTo({"Gate"})
        .Field("pos1", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Field("pos2", PropertyType::Object)
        .RefersTo({engine::kMarker})
        .Field("mirror", PropertyType::Object)
        .Field("start", PropertyType::String, "right")
        .OneOf({"right", "left"})
        .Build(BuildLever);
    // The range of `length` comes from the same xich constants that BuildChain interpolates
    // between. The description writes its limits, 0.35 and 5, by hand, so it does not follow a
    // change to those constants.
    registry.Register("Chain")
        .Describe(
            "a chain segment (tag `xich`) hanging `length` units from the point; with `head` "
            "a weight hangs at its end, and the chain winds while the head is off every `pos` "
            "object: a shortening segment down to 0.35, a lengthening one up to 5, and the "
            "first to reach its end stops the whole chain")
        .Shapes({TiledShape::Point})
        .Field("length", PropertyType::Float, 2.0)
        .Range(xich::kShortest, xich::kLongest)
        .Field("shortens", PropertyType::Bool, true)
        .Field("head", PropertyType::Bool, false)
        .Field("scrollSpeed", PropertyType::Float, 0.5)
        .Range(0.0, 10.0)
        .Build(BuildChain);
    registry.Register("Pulley")
        .Describe(
            "the wheel beam of a counterweight elevator: its width spans the two ropes; place it "
            "above the two `Elevator` platforms hung from it")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("ropeSpeed", PropertyType::Float, 0.03)
        .Range(0.0, 1.0)
        .Build(BuildPulley);
    // `pulley` and `other` are both required: the first sets how long the rope is drawn, and both
    // are passed on to the RopeElevator component.
    registry.Register("Elevator")
        .Describe(
            "one platform of a counterweight pair hung from `pulley`, `other` being the second: "
            "the side carrying more weight sinks `speed` units a frame and the other rises, "
            "until a wall or the ground stops either (a character on the rising one is lifted)")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Required("pulley", PropertyType::Object)
        .RefersTo({"Pulley"})
        .Required("other", PropertyType::Object)
        .RefersTo({"Elevator"})
        .Field("speed", PropertyType::Float, 0.03)
        .Range(0.001, 0.5)
        .Field("skinWidth", PropertyType::Float, 0.04)
        .Range(0.005, 0.5)
        .Field("boxesBlock", PropertyType::Bool, false)
        .Build(BuildElevator);
}

}  // namespace game
