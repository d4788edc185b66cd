#pragma once
// Runs every tween of a world. The World owns one and steps it once per frame, after
// LateUpdate: TweenManager::Update(deltaTime, unscaledDeltaTime). Scaled tweens advance by the
// scaled frame time (they stand still at time scale 0); unscaled ones by the real frame time
// (menus and panels that must move while the game is frozen).
//
// Game code usually reaches it through the static shortcuts of engine/tween/Tweens.h.
//
// Safe from inside callbacks: a tween made during Update joins from the next frame (it is
// never stepped twice in one frame), and killing any tween, by handle or by target, only marks
// it; it is dropped after the pass.
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);

    // A tween of the driver's value over duration seconds (one loop) on target.
    Tween Add(TweenTarget target, std::unique_ptr<TweenDriver> driver, float duration);
    // An empty sequence to fill with Append / Join / Insert (engine/tween/Sequence.h).
    Sequence AddSequence();

    // Kill every tween of the target (top-level tweens and sequences given that target with
    // SetTarget); with complete, each is sent to its end first (callbacks included). Returns
    // how many were killed. An empty target kills nothing.
    int Kill(const TweenTarget& target, bool complete = false);
    int KillAll(bool complete = false);
    // Sends the target's tweens to their end (OnComplete included). Returns how many.
    int Complete(const TweenTarget& target);
    int Pause(const TweenTarget& target);
    int Play(const TweenTarget& target);
    // Whether the target has a live tween (paused ones count).
    bool IsTweening(const TweenTarget& target) const;
    // Live top-level tweens and sequences.
    int activeCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenState>> Snapshot() const;
    void Register(const std::shared_ptr<detail::TweenState>& state);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> joining_;  // made during Update
    bool updating_ = false;
};

}  // namespace engine
