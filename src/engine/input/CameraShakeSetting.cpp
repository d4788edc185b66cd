/*
 * Reads and writes one clamped number in the profile and passes changes on to registered
 * callbacks. Get asks the profile on each call and keeps no copy. Set stores the number first and
 * then calls the callbacks, which live in a static list shared by the whole program.
 */
#include "engine/input/CameraShakeSetting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

struct Listeners {
    std::vector<std::pair<int, std::function<void(float)>>> list;
    int nextId = 1;
};

Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

void WarnDamaged(std::string_view what) {
    // Once per distinct damaged value: the setting is read whenever a level starts.
    static std::string lastWarned;
    if (lastWarned == what) return;
    lastWarned = std::string(what);
    Log::Warningf("camera shake: the stored value of \"{}\" ({}) is not a number; using {}",
                  CameraShakeSetting::kPrefKey, what, CameraShakeSetting::kDefault);
}

}  // namespace

float CameraShakeSetting::Get() {
    std::optional<PrefValue> stored = Prefs::Store().Get(kPrefKey);
    if (!stored) return kDefault;
    float v = kDefault;
    switch (TypeOf(*stored)) {
        case PrefType::Float:
            v = std::get<float>(*stored);
            if (std::isnan(v)) {
                WarnDamaged("NaN");
                return kDefault;
            }
            break;
        case PrefType::Int:
            v = static_cast<float>(std::get<std::int32_t>(*stored));
            break;
        case PrefType::String:
            WarnDamaged(fmt::format("text \"{}\"", std::get<std::string>(*stored)));
            return kDefault;
    }
    // Infinities pass the NaN test above and end here as 0 or 1; a stored int 3 likewise reads as
    // 1.
    return std::clamp(v, 0.0f, 1.0f);
}

void CameraShakeSetting::Set(float scale) {
    // Tested before the clamp, because NaN compares false with both limits and std::clamp would
    // hand it through.
    if (std::isnan(scale)) {
        Log::Warningf("camera shake: NaN is not a setting; \"{}\" keeps its value", kPrefKey);
        return;
    }
    const float v = std::clamp(scale, 0.0f, 1.0f);
    Prefs::Store().SetFloat(kPrefKey, v);
    // A copy: a listener may add or remove listeners.
    auto list = TheListeners().list;
    // A listener removed during this round is still called in it; one added waits for the next
    // Set.
    for (auto& [id, fn] : list)
        fn(v);
}

int CameraShakeSetting::AddListener(std::function<void(float)> listener) {
    Listeners& l = TheListeners();
    // Ids are not reused after a removal, so an old id cannot remove a newer listener.
    const int id = l.nextId++;
    l.list.emplace_back(id, std::move(listener));
    return id;
}

void CameraShakeSetting::RemoveListener(int id) {
    std::erase_if(TheListeners().list, [&](const auto& e) { return e.first == id; });
}

}  // namespace engine
