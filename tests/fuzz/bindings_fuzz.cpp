// libFuzzer target for the stored input bindings: any bytes are the profile's "InputBindings"
// value, loaded as the game does at start. Accepted bindings must write themselves back
// unchanged, give every control to at most one action, and feed a frame.
//
//   bindings_fuzz -dict=build-fuzz/bindings_fuzz.dict tests/fuzz/corpus/bindings
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"

namespace {

bool SameActions(const engine::InputBindings& a, const engine::InputBindings& b) {
    if (a.actions().size() != b.actions().size()) return false;
    for (std::size_t i = 0; i < a.actions().size(); ++i) {
        const auto& x = a.actions()[i];
        const auto& y = b.actions()[i];
        if (x.name != y.name || x.keys != y.keys || x.buttons != y.buttons) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PrefStore& profile = fuzz::Profile();
    fuzz::Lines lines{std::string(engine::InputBindings::kPrefKey)};
    profile.SetString(engine::InputBindings::kPrefKey, fuzz::Text(data, size));
    engine::InputBindings bindings;
    if (!bindings.Load()) return 0;

    std::vector<const engine::InputBindings::Action*> held;
    for (const auto& action : bindings.actions()) {
        for (SDL_Keycode k : action.keys) {
            fuzz::Check(bindings.ForKey(k) == &action, "a key triggers one action");
            held.push_back(bindings.ForKey(k));
        }
        for (SDL_GameControllerButton b : action.buttons)
            fuzz::Check(bindings.ForButton(b) == &action, "a pad button triggers one action");
    }
    engine::InputFrame frame;
    engine::InputBindings::Feed(held, frame);

    engine::InputBindings copy;
    std::string why;
    fuzz::Check(engine::InputBindings::Parse(bindings.ToText(), copy, why),
                "written bindings read back: " + why);
    fuzz::Check(SameActions(bindings, copy), "bindings read back what they write");
    return 0;
}
