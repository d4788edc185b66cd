/*
 * Works out the stamina lives from two profile values, a count and the moment the next life began
 * to be earned, instead of running a timer. Load parses and repairs the stored pair, Current adds
 * the lives that elapsed time has earned, and Save writes the result back. The calls that read or
 * change the lives start from Current, so they agree however long ago the last one ran. The two
 * wait queries compute without saving.
 */
#include "game/rewards/LivesComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/content/Translator.h"
#include "engine/store/Prefs.h"

namespace game {

double LivesComponent::Now() const {
    const auto t = clock ? clock() : engine::DateClock::Now();
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

LivesComponent::State LivesComponent::Load() const {
    engine::PrefStore& store = engine::Prefs::Store();
    State s;
    s.lives = std::clamp(store.GetInt(kLivesKey, maxLives), 0, std::max(maxLives, 0));
    const std::string from = store.GetString(kRefillKey, "");
    if (!from.empty()) {
        double value = 0.0;
        const auto [end, ec] = std::from_chars(from.data(), from.data() + from.size(), value);
        // The whole string must parse: "12x" stops from_chars early and is refused, as are "inf"
        // and "nan", which would spoil the arithmetic in Current.
        if (ec == std::errc() && end == from.data() + from.size() && std::isfinite(value)) {
            s.refilling = true;
            s.refillFrom = value;
        } else {
            if (!warned_)
                engine::Log::Warningf(
                    "Lives: the profile's {} is \"{}\", not a moment; the lives count as full",
                    kRefillKey, from);
            warned_ = true;
            // A full set also keeps the branch below from starting a wait.
            s.lives = maxLives;
        }
    }
    if (s.lives < maxLives && !s.refilling) {
        // Fewer lives but no refill under way (an older profile): the wait starts now.
        s.refilling = true;
        s.refillFrom = Now();
    }
    return s;
}

void LivesComponent::Save(const State& s) {
    engine::PrefStore& store = engine::Prefs::Store();
    std::string from;
    // At a full set the moment is stored as an empty text, so a later loss of a life cannot count
    // time that passed while nothing was missing.
    if (s.refilling && s.lives < maxLives) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", s.refillFrom);
        from = text;
    }
    // Written only when changed: the texts read the lives every frame.
    if (!store.HasKey(kLivesKey) || store.GetInt(kLivesKey, -1) != s.lives)
        store.SetInt(kLivesKey, s.lives);
    if (!store.HasKey(kRefillKey) || store.GetString(kRefillKey, "") != from)
        store.SetString(kRefillKey, from);
}

LivesComponent::State LivesComponent::Current() {
    State s = Load();
    if (s.lives >= maxLives) {
        s.refilling = false;
        return s;
    }
    const double now = Now();
    // At least one second, so a zero or negative scene value cannot divide by zero or run the
    // refill backwards.
    const double period = std::max(refillSeconds, 1.0);
    if (now < s.refillFrom) {
        s.refillFrom = now;  // the clock went back: the wait restarts
        return s;
    }
    // With 600 s per life, a moment of 1000 and now at 2500, gained is 2: one life becomes three
    // and the moment moves to 2200, which keeps the 300 s already waited.
    const double gained = std::floor((now - s.refillFrom) / period);
    if (gained >= 1.0) {
        // Capped while still a double, because casting a value beyond int's range after a very
        // long absence would be undefined.
        const int add = static_cast<int>(std::min<double>(gained, maxLives));
        s.lives = std::min(maxLives, s.lives + add);
        s.refillFrom += gained * period;
        if (s.lives >= maxLives) s.refilling = false;
    }
    return s;
}

void LivesComponent::Refresh() {
    Save(Current());
}

int LivesComponent::Lives() {
    const State s = Current();
    Save(s);
    return s.lives;
}

bool LivesComponent::ConsumeLives(int count) {
    if (count < 0) {
        engine::Log::Errorf("Lives: cannot take {} lives", count);
        return false;
    }
    State s = Current();
    if (s.lives < count) {
        Refresh();
        return false;
    }
    const bool wasFull = s.lives >= maxLives;
    s.lives -= count;
    // The wait starts now only when none was running. Taking a second life during a refill keeps
    // the old moment, so the progress towards the next life is not lost.
    if (s.lives < maxLives && (wasFull || !s.refilling)) {
        s.refilling = true;
        s.refillFrom = Now();
    }
    Save(s);
    return true;
}

void LivesComponent::AddLives(int count) {
    if (count <= 0) return;
    State s = Current();
    s.lives = std::min(maxLives, s.lives + count);
    if (s.lives >= maxLives) s.refilling = false;
    Save(s);
}

double LivesComponent::SecondsToNextLife() {
    const State s = Current();
    if (s.lives >= maxLives) return 0.0;
    // The clock is read again after Current, so the moment may have just passed; the wait then
    // reads 0 rather than negative.
    return std::max(0.0, s.refillFrom + std::max(refillSeconds, 1.0) - Now());
}

double LivesComponent::SecondsToFull() {
    const State s = Current();
    if (s.lives >= maxLives) return 0.0;
    // With 2 of 5 lives, 600 s per life and 150 s to the next one: 150 + (5 - 2 - 1) * 600 = 1350
    // s.
    return SecondsToNextLife() + (maxLives - s.lives - 1) * std::max(refillSeconds, 1.0);
}

std::string LivesComponent::FormatWait(double seconds) {
    const long long whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

void LivesComponent::Update() {
    if (!livesText && !timerText) return;
    const State s = Current();
    Save(s);
    if (livesText) livesText->text = std::to_string(s.lives) + "/" + std::to_string(maxLives);
    if (timerText)
        timerText->text =
            s.lives >= maxLives
                ? engine::Translator::Translate(kFullText)
                : FormatWait(std::max(0.0, s.refillFrom + std::max(refillSeconds, 1.0) - Now()));
}

}  // namespace game
