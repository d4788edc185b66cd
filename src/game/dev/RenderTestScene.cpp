/*
 * Fills an empty world with one still picture of sprites, code-made shapes, lines and text, so
 * that rendering can be judged by eye and by pixel tests. The camera comes first, then the objects
 * group by group; what covers what is decided by the sorting layer named on each renderer.
 * Positions are literal world units, except for the probes, whose places and colours come from
 * RenderTestLayout, which the tests share. The code here attaches no behaviour to the objects,
 * only renderers and the camera.
 */
#include "game/dev/RenderTestScene.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using engine::Color;

// Uses `name` both as the object's name and as the sprite to look up, so objects sharing a sprite
// also share a name and can't be told apart by it. The returned renderer lets the caller add a
// tint, a flip or, through its transform, a rotation.
engine::SpriteRenderer& Sprite(engine::World& w, const std::string& name, glm::vec2 at,
                               const char* layer, glm::vec2 size = {0, 0}) {
    auto& go = w.CreateObject(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(name);
    // Only x is tested: the default {0, 0} leaves the sprite at its own size, and so would a size
    // with a height but no width.
    if (size.x > 0) r.SetSize(size);
    r.SetSortingLayer(layer);
    return r;
}

}  // namespace

// Expects a world without a main camera of its own, since it adds one. Calling it twice on the
// same world would double every object.
void BuildRenderTestScene(engine::World& w) {
    using L = RenderTestLayout;
    auto& camObj = w.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    // Half the height of the view: y runs from -6 to 6 and, at 1280 x 720, x from about -10.7 to
    // 10.7. Another value would move and scale each probe away from the pixels the tests read.
    cam.size = L::kCameraSize;
    cam.backgroundColor = L::kBackground;

    // Back wall and ground.
    Sprite(w, "Background/Temple", {0, 1}, "Background", {22, 10});
    // 21 tiles one unit apart, at x = -10 to 10; the next loop lays 7 more one unit higher, at x =
    // -3 to 3, as a raised step.
    for (int i = -10; i <= 10; ++i)
        Sprite(w, "Ground/Temple", {static_cast<float>(i), -4.5f}, "Ground");
    for (int i = -3; i <= 3; ++i)
        Sprite(w, "Ground/Forest", {static_cast<float>(i), -3.5f}, "Ground");

    // Elements.
    Sprite(w, "Door/Fire", {-6.5f, -4.0f}, "Elements");
    Sprite(w, "Door/Ice", {-5.0f, -4.0f}, "Elements");
    Sprite(w, "Box", {-2.5f, -2.5f}, "Elements");
    // The same sprite as the box below it, so the tint is the only difference between the two.
    Sprite(w, "Box", {-2.5f, -1.5f}, "Elements").SetColor(Color::Bytes(200, 220, 255));
    Sprite(w, "Gem/Fire", {-0.3f, -0.6f}, "Elements");
    Sprite(w, "Gem/Ice", {1.5f, -0.6f}, "Elements");
    Sprite(w, "Spike", {3.0f, -3.0f}, "Elements");
    Sprite(w, "Spike", {4.0f, -3.0f}, "Elements");
    Sprite(w, "Pool/Lava", {6.0f, -4.0f}, "Elements", {1.5f, 0.35f});
    Sprite(w, "Pool/Water", {7.5f, -4.0f}, "Elements", {1.5f, 0.35f});
    Sprite(w, "Pool/Acid", {-8.5f, -4.0f}, "Elements", {1.5f, 0.35f});
    Sprite(w, "Platform", {5.0f, 0.5f}, "Elements");
    Sprite(w, "Lever", {3.8f, 0.7f}, "Elements");
    Sprite(w, "Button", {6.0f, 0.7f}, "Elements");
    Sprite(w, "Spring", {-1.0f, -3.0f}, "Elements");
    auto& saw = Sprite(w, "Saw", {-6.0f, 1.5f}, "Elements", {1.4f, 1.4f});
    saw.transform().SetRotation(15.0f);
    Sprite(w, "Rock", {1.5f, 1.5f}, "Elements");
    // Repeats the fire door mirrored and at half opacity, to compare with the plain one on the
    // left.
    auto& flipped = Sprite(w, "Door/Fire", {8.5f, -4.0f}, "Elements", {0.8f, 1.3f});
    flipped.flipX = true;
    flipped.SetColor(Color{1, 1, 1, 0.5f});

    // Stand-ins for the two characters (shapes set in code).
    {
        auto& fire = w.CreateObject("FireStandIn");
        fire.transform().SetPosition({0.0f, -3.0f});
        auto& r = fire.AddComponent<engine::ShapeRenderer>();
        engine::Shape s;
        s.kind = engine::ShapeKind::RoundedRect;
        s.size = {0.8f, 1.5f};
        // With the pivot at the bottom centre the position marks the feet: placed at y = -3, the
        // 1.5-unit body reaches up to -1.5.
        s.pivot = {0.5f, 0.0f};
        s.cornerRadius = 0.3f;
        s.pattern = {engine::PatternKind::Gradient,
                     Color::Hex("#ffd23a"),
                     Color::Hex("#e8401a"),
                     1.0f,
                     -90.0f,
                     1};
        s.outlineWidth = 0.05f;
        s.outlineColor = Color::Hex("#6a1a08");
        r.SetShape(s);
        r.SetSortingLayer("Characters");
    }
    {
        auto& ice = w.CreateObject("IceStandIn");
        ice.transform().SetPosition({1.2f, -3.0f});
        auto& r = ice.AddComponent<engine::ShapeRenderer>();
        engine::Shape s;
        s.kind = engine::ShapeKind::Ellipse;
        s.size = {0.9f, 1.5f};
        s.pivot = {0.5f, 0.0f};
        s.pattern = {engine::PatternKind::Gradient,
                     Color::Hex("#e8f8ff"),
                     Color::Hex("#2a8ae8"),
                     1.0f,
                     -90.0f,
                     1};
        s.outlineWidth = 0.05f;
        s.outlineColor = Color::Hex("#0a2a5a");
        r.SetShape(s);
        r.SetSortingLayer("Characters");
    }

    // Probes (plain colours, tests read them).
    {
        auto& red = w.CreateObject("RedProbe");
        // x = -9 lies 9 * 60 = 540 pixels left of the centre, at column 100; the square covers
        // columns 70 to 130, which leaves room around the pixel read.
        red.transform().SetPosition(L::kRedProbe);
        auto& r = red.AddComponent<engine::ShapeRenderer>();
        r.SetRect({1.0f, 1.0f}, L::kRed);
        r.SetSortingLayer("Foreground");
        auto& blue = w.CreateObject("BlueProbe");
        blue.transform().SetPosition(L::kBlueProbe);
        auto& b = blue.AddComponent<engine::ShapeRenderer>();
        b.SetCircle(0.6f, L::kBlue);
        b.SetSortingLayer("Foreground");
    }
    {
        auto& checker = w.CreateObject("Checker");
        // Its top edge is at 1.5 + 0.6 = 2.1, clear of the red probe's lower edge at 3.0, so the
        // checks can't cover the probe.
        checker.transform().SetPosition({-9.0f, 1.5f});
        auto& r = checker.AddComponent<engine::ShapeRenderer>();
        engine::Shape s;
        s.size = {1.2f, 1.2f};
        s.pattern = {
            engine::PatternKind::Checker, Color::White(), Color::Hex("#30303a"), 4.0f, 0.0f, 1};
        r.SetShape(s);
        r.SetSortingLayer("Foreground");
    }

    // Lines: a rope with a colour gradient, and a closed outline in local space.
    {
        auto& rope = w.CreateObject("Rope");
        auto& l = rope.AddComponent<engine::LineRenderer>();
        l.points = {{-4.0f, 4.0f}, {-2.5f, 2.5f}, {-1.0f, 3.2f}, {0.5f, 2.2f}};
        l.width = 0.12f;
        l.SetColors(Color::Hex("#ffd23a"), Color::Hex("#3ac8ff"));
        l.SetSortingLayer("Effects");
        auto& tri = w.CreateObject("Triangle");
        tri.transform().SetPosition({3.0f, 3.0f});
        auto& t = tri.AddComponent<engine::LineRenderer>();
        // The points are offsets from the object: the tip (0, 0.6) is drawn at (3, 3.6). `loop`
        // adds the third side, from the tip back to the first point.
        t.useWorldSpace = false;
        t.loop = true;
        t.points = {{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.0f, 0.6f}};
        t.width = 0.08f;
        t.SetColors(Color::White(), Color::White());
        t.SetSortingLayer("Effects");
    }

    // Text in the world.
    {
        auto& title = w.CreateObject("Title");
        title.transform().SetPosition({0.0f, 4.8f});
        auto& t = title.AddComponent<engine::TextRenderer>();
        t.text = "Frostfire render test";
        t.fontSize = 0.6f;
        t.bold = true;
        t.SetSortingLayer("Foreground");
        auto& note = w.CreateObject("Note");
        note.transform().SetPosition({5.0f, 2.4f});
        auto& n = note.AddComponent<engine::TextRenderer>();
        n.text = "sprites, shapes,\nlines and text";
        n.fontSize = 0.35f;
        n.textColor = Color::Hex("#ffd23a");
        n.SetSortingLayer("Foreground");
    }
}

}  // namespace game
