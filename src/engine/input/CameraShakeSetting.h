#pragma once
// The player's camera-shake setting: how strongly the level camera shakes. 1 (the default)
// is full shake, 0 turns shaking off, values between reduce it. Kept in the profile
// (Prefs::Store()) as a float under "CameraShake"; the level's follow camera applies it through
// FollowCamera::SetShakeScale.
//
// Reading never fails: a stored value outside 0..1 is clamped, an int is taken as a number, and
// a value that is not a number at all (text, NaN) reads as the default with one warning line
// naming the key (the stored value is left as it is until the player changes the setting).
#include <functional>
#include <string_view>

namespace engine {

class CameraShakeSetting {
public:
    static constexpr std::string_view kPrefKey = "CameraShake";
    static constexpr float kDefault = 1.0f;

    // The stored setting, 0..1.
    static float Get();
    // Stores the setting (clamped to 0..1; NaN is refused with a warning) and tells every
    // listener the new value.
    static void Set(float scale);

    // Called with the new value after every Set, so that a camera already in the level follows
    // a change made on the pause page. Returns an id for RemoveListener.
    static int AddListener(std::function<void(float)> listener);
    static void RemoveListener(int id);
};

}  // namespace engine
