#pragma once
// A pickup that comes free or paid, touched by either character: the heart (HeartInGame) and
// the magnet (MagnetItem) are this one behaviour with their own Kind record.
//
// A free pickup pays at once and counts in its profile key; while that key holds exactly the
// kind's hideAt value, free pickups of the kind hide themselves (the heart checks on every
// enable, the magnet once at its start). A paid pickup vibrates (the heart also releases the
// on-screen controls at once) and asks for a rewarded video for its placement, or opens the ad
// offer panel when the remote switch UseAdsInGameMessage is on; the answer releases the controls,
// records Completed or Cancel, and only a watched video pays. The payment goes with the request
// to the facade, which credits it itself (RewardPayment): a video still playing when the level
// ends, or whose pickup is gone for any other reason, pays all the same, and exactly once. Only
// the pickup's own reaction (vibration, hiding, the icon flown into the HUD) needs the pickup
// to still be there. A cancelled ad leaves the pickup where it is. A free pickup pays at once,
// once, and hides at once, so both characters touching it in the same physics step take it
// once.
//
// Loop animation: "free" for the paid variant, "collect" for the free one.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ads/ItemType.h"
#include "game/core/AnalyticsService.h"
#include "game/core/RewardPayment.h"

namespace game {

class FreeOrPaidPickup : public engine::Component {
public:
    struct Kind {
        std::string_view freeKey;    // the profile key counting the free ones taken
        int hideAt;                  // free pickups hide while freeKey holds exactly this
        bool countsUp;               // each free one adds 1 (else freeKey is set to hideAt)
        bool checkOnEveryEnable;     // else only at the first start
        bool releaseOnTouch;         // a paid one releases the controls before its ad
        ItemType offer;              // for the ad offer panel
        RewardID placement;          // of the rewarded video, in the analytics
        RewardPayment (*payment)();  // what taking one credits
        void (*fly)(glm::vec2 at);   // the reward's icon flown into the HUD from `at`
    };

    // --- scene values ---
    bool isAds = false;                                     // the paid variant
    engine::Ref<engine::SkeletonAnimation> playerSkeleton;  // optional

    std::string loopAnimation;

    bool collected() const { return collected_; }

protected:
    explicit FreeOrPaidPickup(const Kind& kind) : kind_(kind) {}

    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // Hides a free pickup already taken enough, else starts its loop animation.
    void Offer();
    void AskForAd();
    // The pickup's reaction to being taken (once): vibrates, flies the icon and hides.
    void Collect();

    const Kind& kind_;
    bool collected_ = false;
};

}  // namespace game
