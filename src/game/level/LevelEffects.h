#pragma once
// The HUD's small effects and notices:
//
//   AddHeartGainEffect  on the HUD's heart counter: whenever the hearts rise (a heart pickup,
//                       an ad), a heart beats three times over the counter and goes
//                       (game::EffectHeart, one beat a cycle, via game::HeartGain).
//   AddReviveNotice     on the revive offer's card: a badge of the character that fell and a
//                       line naming it (game::ReviveNotiMgr, shown when the offer opens).
//   AddThemePicture     on the pause card: a picture of the world the level belongs to,
//                       chosen by the level number (game::ThemesImage: levels 1-24, 25-49,
//                       50-74, 75 and above).
#include <any>

#include "engine/scene/Component.h"
#include "game/core/EventDispatcherExtension.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The HUD's heart counter watch: remembers the hearts when enabled and, on every UpdateCoin
// that finds more of them, makes a beating heart (an EffectHeart) over its own rect.
class HeartGain : public engine::Component, public EventDispatcherExtension<HeartGain> {
public:
    static constexpr float kBeat = 0.45f;  // seconds of real time per cycle
    float hearts = 0.0f;
    int effectsMade = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateCoin(engine::Component*, const std::any&);
    void MakeEffect();
};

void AddHeartGainEffect(engine::RectTransform& heartIcon);
void AddReviveNotice(engine::Transform& reviveCard);
void AddThemePicture(engine::Transform& pauseCard);

}  // namespace game
