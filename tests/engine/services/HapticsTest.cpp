// The haptic patterns as gamepad rumble: a long strong pulse for a failure, a short medium one
// for an impact, on pads that can rumble; no pad, nothing. Pads are simulated by a driver.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/GamepadDriver.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputBindings.h"
#include "engine/services/GamepadHaptics.h"
#include "engine/services/RecordingHaptics.h"

namespace engine {
namespace {

struct Shake {
    SDL_JoystickID id;
    std::uint16_t low, high;
    std::uint32_t ms;
};

// Device index n opens as id 100 + n; odd indices have no rumble motor.
class Pads : public GamepadDriver {
public:
    explicit Pads(std::vector<Shake>& shakes) : shakes_(shakes) {}
    SDL_JoystickID Open(int index) override { return 100 + index; }
    void Close(SDL_JoystickID) override {}
    std::string Name(SDL_JoystickID id) const override { return std::to_string(id); }
    bool HasRumble(SDL_JoystickID id) const override { return id % 2 == 0; }
    bool Rumble(SDL_JoystickID id, std::uint16_t lo, std::uint16_t hi, std::uint32_t ms) override {
        shakes_.push_back({id, lo, hi, ms});
        return true;
    }

private:
    std::vector<Shake>& shakes_;
};

SDL_Event Added(int index) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = index;
    return e;
}

TEST(HapticsTest, PatternsRumbleEveryPadThatCanAndNothingWithoutPads) {
    std::vector<Shake> shakes;
    InputBindings bindings;
    GamepadSource source(bindings, std::make_unique<Pads>(shakes));
    GamepadHaptics haptics(source);

    haptics.Play(HapticPattern::Failure);  // no pad yet
    EXPECT_TRUE(shakes.empty());

    source.HandleEvent(Added(0));
    source.HandleEvent(Added(1));  // no motor
    source.HandleEvent(Added(2));
    haptics.Play(HapticPattern::Failure);
    haptics.Play(HapticPattern::MediumImpact);
    ASSERT_EQ(shakes.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(shakes[i].low, 65535);
        EXPECT_EQ(shakes[i].high, 65535);
        EXPECT_EQ(shakes[i].ms, GamepadHaptics::kFailureMs);
    }
    EXPECT_EQ(shakes[0].id, 100);
    EXPECT_EQ(shakes[1].id, 102);
    for (int i : {2, 3}) {
        EXPECT_EQ(shakes[i].low, 32768);
        EXPECT_EQ(shakes[i].ms, GamepadHaptics::kMediumImpactMs);
    }
    EXPECT_GT(GamepadHaptics::kFailureMs, GamepadHaptics::kMediumImpactMs);
}

TEST(HapticsTest, TheBindingHandsOverTheBoundService) {
    RecordingHaptics recording;
    EXPECT_EQ(Haptics::Use(&recording), nullptr);
    Haptics::Bound()->Play(HapticPattern::MediumImpact);
    EXPECT_EQ(Haptics::Use(nullptr), &recording);
    EXPECT_EQ(Haptics::Bound(), nullptr);
    EXPECT_EQ(recording.played, std::vector<HapticPattern>{HapticPattern::MediumImpact});
}

}  // namespace
}  // namespace engine
