#pragma once
// The loading overlay shown before every ad (the facade's loadingObj): a dimmed screen that
// takes every pointer, "Loading..." in the player's language and three pulsing dots. It is
// shown the moment an ad is asked for (the facade's ShowLoading) and hidden when the ad goes up
// or the request is answered, so a second tap during the wait lands on the shade and cannot ask
// for a second ad.
//
//   engine::GameObject& overlay = game::BuildAdLoadingOverlay(world);
//
// builds it on its own canvas ("AdLoadingCanvas", drawn over every screen of the game, under
// the ad network's own screens) that survives scene loads, and returns the overlay object
// ("AdLoading", hidden). The dots pulse in real time, so they also move in a frozen level.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class AdLoadingDots : public engine::Component {
public:
    // One pulse of a dot, in seconds; the dots follow each other a third of it apart.
    static constexpr float kPeriod = 0.9f;

    std::array<engine::Ref<engine::Image>, 3> dots;

    // The scale of dot `index` at `seconds` of real time: 0.6 at rest, up to 1.2 at its peak.
    static float DotScale(int index, double seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Pose();
    double shownAt_ = 0.0;
};

// The canvas's drawing order: over the level HUD (10) and every screen, under the ad network's
// overlays.
inline constexpr int kAdLoadingCanvasOrder = 50;

engine::GameObject& BuildAdLoadingOverlay(engine::World& world);

}  // namespace game
