/*
 * Builds the hidden loading overlay and animates its three dots. The builder hangs a shade, a
 * plate, a label and the dots under one stretched root object, and showing or hiding that root is
 * all a caller has to do. Enabling it restarts the dots' clock, and each update then poses them
 * from the time elapsed since.
 */
#include "game/ads/AdLoadingOverlay.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

float AdLoadingDots::DotScale(int index, double seconds) {
    // The added 3 keeps the argument from going negative for indexes 0 to 2, since fmod keeps the
    // sign of its input. At 0 seconds dot 1 has phase 2.67 mod 1 = 0.67 and rests; its bump starts
    // about 0.3 seconds later.
    const double phase = std::fmod(seconds / kPeriod - index / 3.0 + 3.0, 1.0);
    // A smooth bump over the first half of the period, rest for the second half.
    const double bump = phase < 0.5 ? std::sin(phase * 2.0 * 3.14159265358979) : 0.0;
    return static_cast<float>(0.6 + 0.6 * bump);
}

void AdLoadingDots::OnEnable() {
    // Counting from the moment of showing makes each showing open with dot 0 at phase 0.
    shownAt_ = engine::Time::unscaledTime();
    Pose();
}

void AdLoadingDots::Update() {
    Pose();
}

void AdLoadingDots::Pose() {
    const double t = engine::Time::unscaledTime() - shownAt_;
    for (int i = 0; i < static_cast<int>(dots.size()); i++) {
        engine::Image* dot = dots[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        const float s = DotScale(i, t);
        dot->transform().SetLocalScale({s, s});
        // Opacity follows the scale: 0.6 gives 0.55 and the peak 1.2 gives 1.0.
        dot->color = ui::kTheme.gold.WithAlpha(0.55f + 0.45f * (s - 0.6f) / 0.6f);
    }
}

engine::GameObject& BuildAdLoadingOverlay(engine::World& world) {
    using ui::kCentre;
    using ui::kTheme;
    engine::Canvas& canvas =
        engine::UiFactory::CreateCanvas(world, "AdLoadingCanvas", kAdLoadingCanvasOrder);
    world.DontDestroyOnLoad(canvas.gameObject());
    engine::RectTransform& rect = engine::UiFactory::CreateRect(canvas.transform(), "AdLoading",
                                                                kCentre, {}, {1920.0f, 1080.0f});
    rect.Stretch();
    engine::Transform& root = rect.transform();
    // The shade takes every pointer while the overlay is up.
    ui::Box(root, "AdLoadingShade", kCentre, {}, {4000.0f, 4000.0f}, kTheme.shade, 0.0f, true);
    engine::Image& plate = ui::Box(root, "AdLoadingPlate", kCentre, {}, {520.0f, 220.0f},
                                   kTheme.toast, kTheme.panelRadius);
    ui::Label(plate.transform(), "AdLoadingText", kCentre, {0.0f, 40.0f}, {500.0f, 80.0f},
              ui::Tr("Loading..."), kTheme.titleSize - 8.0f);
    auto& dots = rect.gameObject().AddComponent<AdLoadingDots>();
    for (int i = 0; i < 3; i++) {
        dots.dots[static_cast<std::size_t>(i)] = &ui::Box(
            plate.transform(), "AdLoadingDot" + std::to_string(i + 1), kCentre,
            {-60.0f + 60.0f * static_cast<float>(i), -50.0f}, {36.0f, 36.0f}, kTheme.gold, 18.0f);
    }
    // Hidden last, once the whole tree is in place.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

}  // namespace game
