/*
 * Builds the splash's camera, canvas, logo, loading tip and controller between BeginBuild and
 * EndBuild, and starts the logo's clip once the build is closed. The words, gems and underline are
 * children of one logo rect, so a single clip on that rect can fade and scale them together. The
 * controller receives the same logo object.
 */
#include "game/home/SplashScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "game/home/splControl.h"
#include "game/level/LoadingTip.h"

namespace game {
namespace {

using engine::Color;
using engine::UiFactory;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

}  // namespace

void BuildSplashScene(engine::World& world) {
    world.BeginBuild();
    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().backgroundColor = Color::Bytes(14, 12, 24);

    engine::Canvas& canvas = UiFactory::CreateCanvas(world, "SplashCanvas");
    engine::Transform& root = canvas.transform();
    engine::Image& bg = root.gameObject().AddComponent<engine::Image>();
    // Same colour as the camera's background, so the canvas leaves no visible edge against it.
    bg.color = Color::Bytes(14, 12, 24);
    bg.raycastTarget = false;

    engine::RectTransform& logoRect =
        UiFactory::CreateRect(root, "Logo", kCentre, {0.0f, 40.0f}, {1300.0f, 520.0f});
    engine::Transform& logo = logoRect.transform();
    // Both words meet near x = 100 whatever their drawn width: "FROST" is right-aligned in a box
    // ending at -242 + 340 = 98, and "FIRE" is left-aligned in a box starting at 442 - 340 = 102.
    auto word = [&](const char* name, const char* text, float x, Color color,
                    engine::TextAlign align) {
        // 680 wide: "FROST" in bold at 170 takes 630.
        engine::Text& t = UiFactory::CreateText(logo, name, kCentre, {x, 10.0f}, {680.0f, 200.0f},
                                                text, 170.0f, color);
        t.bold = true;
        t.align = align;
    };
    word("LogoFrost", "FROST", -242.0f, Color::Bytes(120, 210, 255), engine::TextAlign::Right);
    word("LogoFire", "FIRE", 442.0f, Color::Bytes(255, 140, 50), engine::TextAlign::Left);
    UiFactory::CreateImage(logo, "LogoGemIce", kCentre, {-640.0f, 10.0f}, {130.0f, 130.0f},
                           Color::White())
        .sprite = "Gem/Ice";
    UiFactory::CreateImage(logo, "LogoGemFire", kCentre, {640.0f, 10.0f}, {130.0f, 130.0f},
                           Color::White())
        .sprite = "Gem/Fire";
    // An underline in two halves: ice, then fire.
    UiFactory::CreateImage(logo, "LogoLineIce", kCentre, {-212.0f, -110.0f}, {624.0f, 10.0f},
                           Color::Bytes(120, 210, 255), 5.0f)
        .raycastTarget = false;
    // The ice half spans -524 to 100 and the fire half 100 to 524, so they touch below the gap
    // between the words without overlapping.
    UiFactory::CreateImage(logo, "LogoLineFire", kCentre, {312.0f, -110.0f}, {424.0f, 10.0f},
                           Color::Bytes(255, 140, 50), 5.0f)
        .raycastTarget = false;

    auto& clips = logoRect.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip fadeIn;
    fadeIn.name = "LogoIn";
    fadeIn.length = 0.8f;
    fadeIn.ease = engine::Ease::OutCubic;
    // The keys are pairs of time and value. The last key of both tracks sits at 0.8, the clip's
    // length, so a new length means moving these keys too.
    fadeIn.alpha = {{0.0f, 0.0f}, {0.8f, 1.0f}};
    fadeIn.scale = {{0.0f, {0.92f, 0.92f}}, {0.8f, {1.0f, 1.0f}}};
    clips.AddClip(std::move(fadeIn));

    AddLoadingTip(root);

    engine::GameObject& controller = world.CreateObject("SplashController");
    auto& splash = controller.AddComponent<game::splControl>();
    splash.logo = &logoRect.gameObject();
    world.EndBuild();
    // The name must match fadeIn.name: the clip was moved into the player and is reached by name
    // from here on.
    clips.Play("LogoIn");
}

}  // namespace game
