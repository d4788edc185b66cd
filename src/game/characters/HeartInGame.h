#pragma once
// A heart placed in a level: touched by either character it pays HeartAdReward (2) hearts.
//
// The free heart is offered until the player has taken one once (profile key "GetFreeHeart"
// = 1); from then on free hearts hide themselves when their level starts. The paid heart asks
// for a rewarded video (placement LiveInGame) first, or opens the ad offer panel when the
// remote switch UseAdsInGameMessage is on; a cancelled ad leaves the heart where it is.
//
// A heart pays once: collecting hides it at once, so both characters touching it in the same
// physics step take it once.
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class HeartInGame : public engine::Component {
public:
    static constexpr std::string_view kFreeKey = "GetFreeHeart";

    // --- scene values ---
    bool isAds = false;                                     // the paid variant
    engine::Ref<engine::SkeletonAnimation> playerSkeleton;  // optional

    // The looped animation it plays: "free" for the paid heart, "collect" for the free one.
    std::string loopAnimation;

    bool collected() const { return collected_; }
    // Pays the hearts, flies a heart into the HUD and hides the pickup (once).
    void Collect();

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void AskForAd();
    bool collected_ = false;
};

}  // namespace game
