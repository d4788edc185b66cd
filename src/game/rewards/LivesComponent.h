#pragma once
// The stamina lives: a number of lives (at most maxLives) that refill one every refillSeconds
// on a real clock, kept in the player profile so the refill goes on between runs.
//
// Profile keys (kept by this component only):
//   "StaminaLives"      int, the lives counted at the last update (absent: a full set);
//   "StaminaRefillFrom" string, the moment (seconds since 1970, UTC) from which the next life
//                       is being earned; absent or "" while the lives are full.
// Each read brings the count up to date: every whole refillSeconds passed since the refill
// moment gives one life (never above maxLives) and moves the moment on by that much. A clock
// that went back before the refill moment restarts the wait from now (no lives are given or
// taken). A stored value that is not a number is reported once and read as a full set.
//
// ConsumeLives(n): true and n lives taken when at least n are there, else false and nothing
// changes. The optional texts show "lives/max" and the wait for the next life ("mm:ss", or
// "Full", in the player's language).
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/DateClock.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"

namespace game {

class LivesComponent : public engine::Component {
public:
    static constexpr std::string_view kLivesKey = GameConfig::OtherKey::StaminaLives;
    static constexpr std::string_view kRefillKey = GameConfig::OtherKey::StaminaRefillFrom;
    static constexpr std::string_view kFullText = "Full";

    // --- scene values ---
    int maxLives = 5;
    double refillSeconds = 600.0;  // one life every 10 minutes
    engine::Ref<engine::Text> livesText;
    engine::Ref<engine::Text> timerText;
    // The clock read (default: engine::DateClock::Now, the game's date clock).
    std::function<engine::DateClock::TimePoint()> clock;

    // The lives now (brought up to date).
    int Lives();
    bool ConsumeLives(int count);
    // Adds lives (bought or rewarded), up to maxLives.
    void AddLives(int count);
    // Seconds until the next life comes (0 while full).
    double SecondsToNextLife();
    // Seconds until the lives are full (0 while full).
    double SecondsToFull();

    // "mm:ss" of whole seconds, rounded up (59.2 s -> "01:00"); hours add to the minutes.
    static std::string FormatWait(double seconds);

protected:
    void Update() override;

private:
    struct State {
        int lives = 0;
        bool refilling = false;
        double refillFrom = 0.0;  // seconds since 1970
    };
    double Now() const;
    State Load() const;
    void Save(const State& state);
    State Current();
    void Refresh();

    mutable bool warned_ = false;
};

}  // namespace game
