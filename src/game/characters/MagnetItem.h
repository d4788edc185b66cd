#pragma once
// A magnet placed in a level: touched by either character it adds the remote MagnetTime
// (90 s by default) to the profile's MagnetTime and flies a magnet into the HUD, whose arrival
// starts the magnet timer.
//
// Free magnets count in the profile key "GetFreeMagnet" (+1 each); once exactly two have been
// taken, free magnets hide themselves when their level starts. The paid magnet asks for a
// rewarded video (placement MagnetGame) first, or opens the ad offer panel when the remote
// switch UseAdsInGameMessage is on; a cancelled ad leaves it where it is. A magnet pays once.
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class MagnetItem : public engine::Component {
public:
    static constexpr std::string_view kFreeKey = "GetFreeMagnet";

    // --- scene values ---
    bool isAds = false;
    engine::Ref<engine::SkeletonAnimation> playerSkeleton;  // optional

    // "free" for the paid magnet, "collect" for the free one.
    std::string loopAnimation;

    bool collected() const { return collected_; }
    // Adds the magnet time, flies the magnet into the HUD and hides the pickup (once).
    void Collect();

protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void AskForAd();
    bool collected_ = false;
};

}  // namespace game
