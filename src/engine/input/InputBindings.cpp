/*
 * Keeps the list of named actions with their keys and pad buttons, answers which action a control
 * belongs to, and stores the list in the profile as JSON text. Edits go through SetKeys,
 * SetButtons, the Unbind calls or ResetToDefaults, and each ends in Changed, which saves at once.
 * Load goes the other way: it hands the stored text to Parse, which builds a complete new list
 * before replacing the old one. Throughout, a key or button belongs to at most one action, so the
 * lookups can stop at the first match. Feed turns held actions into axes and presses.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

#include <SDL_keyboard.h>
#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

// The order matters: Parse puts these actions first in this order, and ToText writes the list as
// it stands. No control appears twice here, which the lookups and Parse rely on.
std::vector<InputBindings::Action> DefaultActions() {
    return {
        {"Left", {SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
        {"Right", {SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
        {"Jump", {SDLK_w, SDLK_UP, SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A}},
        {"Down", {SDLK_s, SDLK_DOWN}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
        {"Swap",
         {SDLK_TAB},
         {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
          SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
        {"Back", {SDLK_ESCAPE}, {SDL_CONTROLLER_BUTTON_B}},
        {"Pause", {SDLK_p}, {SDL_CONTROLLER_BUTTON_START}},
    };
}

bool ValidButton(SDL_GameControllerButton b) {
    // SDL_CONTROLLER_BUTTON_INVALID is -1 and SDL_CONTROLLER_BUTTON_MAX is one past the last
    // button, so both limits are excluded.
    return b > SDL_CONTROLLER_BUTTON_INVALID && b < SDL_CONTROLLER_BUTTON_MAX;
}

// A stored name as JSON text: quoted, with control characters escaped.
std::string Quoted(const std::string& name) {
    // The replace handler keeps dump from throwing on broken UTF-8, so a bad name can still be
    // shown in a warning.
    return nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
void AddUnique(std::vector<T>& v, T x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

}  // namespace

InputBindings::InputBindings() : actions_(DefaultActions()) {}

std::string InputBindings::KeyName(SDL_Keycode key) {
    // An empty name means the key cannot be stored; SetKeys refuses a key on that ground.
    if (key == SDLK_UNKNOWN) return {};
    return SDL_GetKeyName(key);  // copied at once: SDL reuses its buffer
}

std::string InputBindings::ButtonName(SDL_GameControllerButton button) {
    if (!ValidButton(button)) return {};
    const char* name = SDL_GameControllerGetStringForButton(button);
    return name ? name : "";
}

const InputBindings::Action* InputBindings::Find(std::string_view action) const {
    for (const Action& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

// Null for a key without an action. Find and ForButton answer in the same way, and the pointer is
// valid only until the action list changes.
const InputBindings::Action* InputBindings::ForKey(SDL_Keycode key) const {
    for (const Action& a : actions_)
        if (std::find(a.keys.begin(), a.keys.end(), key) != a.keys.end()) return &a;
    return nullptr;
}

const InputBindings::Action* InputBindings::ForButton(SDL_GameControllerButton button) const {
    for (const Action& a : actions_)
        if (std::find(a.buttons.begin(), a.buttons.end(), button) != a.buttons.end()) return &a;
    return nullptr;
}

// Left, Right and Down only move axes and are not pressed by name; Jump does both, and any other
// action is only a press. The flags make it irrelevant how often an action occurs in held.
void InputBindings::Feed(std::span<const Action* const> held, InputFrame& frame) {
    bool left = false, right = false, jump = false, down = false;
    for (const Action* a : held) {
        if (!a) continue;
        if (a->name == "Left") {
            left = true;
        } else if (a->name == "Right") {
            right = true;
        } else if (a->name == "Down") {
            down = true;
        } else {
            if (a->name == "Jump") jump = true;
            frame.Press(a->name);
        }
    }
    // Opposite directions cancel: Left with Right gives 0. Jump with Down gives "Vertical" 0 while
    // "Jump" stays 1. The axes are written even when nothing is held.
    frame.Axis("Horizontal", (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f));
    frame.Axis("Jump", jump ? 1.0f : 0.0f);
    frame.Axis("Vertical", (jump ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f));
}

InputBindings::Action& InputBindings::Get(std::string_view action) {
    for (Action& a : actions_)
        if (a.name == action) return a;
    // An unknown name becomes a new action at the end of the list. Growing the vector invalidates
    // earlier pointers and references to actions, including those Find returned.
    actions_.push_back({std::string(action), {}, {}});
    return actions_.back();
}

bool InputBindings::BindKey(std::string_view action, SDL_Keycode key) {
    // The lambda builds a separate list with the old keys plus the new one. SetKeys must not be
    // given the action's own list, because it empties that list while still reading its argument.
    return SetKeys(action, [&] {
        std::vector<SDL_Keycode> keys;
        if (const Action* a = Find(action)) keys = a->keys;
        AddUnique(keys, key);
        return keys;
    }());
}

bool InputBindings::BindButton(std::string_view action, SDL_GameControllerButton button) {
    return SetButtons(action, [&] {
        std::vector<SDL_GameControllerButton> buttons;
        if (const Action* a = Find(action)) buttons = a->buttons;
        AddUnique(buttons, button);
        return buttons;
    }());
}

// Replaces the whole key list of the action. An empty list is accepted and leaves the action
// without keys.
bool InputBindings::SetKeys(std::string_view action, const std::vector<SDL_Keycode>& keys) {
    if (action.empty()) {
        Log::Warning("input bindings: a key cannot be bound to an action without a name");
        return false;
    }
    for (SDL_Keycode k : keys) {
        // Only a key whose name leads back to it can be kept in the profile.
        const std::string name = KeyName(k);
        // The profile stores names, not codes, so a key whose name did not lead back would be lost
        // or changed at the next Load. All keys are checked before anything is altered, so a
        // refusal leaves the bindings as they were.
        if (name.empty() || SDL_GetKeyFromName(name.c_str()) != k) {
            Log::Warningf("input bindings: key code {} has no name and cannot be bound to \"{}\"",
                          static_cast<long>(k), action);
            return false;
        }
    }
    for (Action& a : actions_)
        std::erase_if(a.keys, [&](SDL_Keycode k) {
            // The keys are taken from whichever action has them, which keeps each key with one
            // action. Setting "Swap" to P, for example, leaves "Pause" without a key and drops Tab
            // from "Swap".
            return std::find(keys.begin(), keys.end(), k) != keys.end();
        });
    Action& target = Get(action);
    target.keys.clear();
    for (SDL_Keycode k : keys)
        AddUnique(target.keys, k);
    Changed();
    return true;
}

bool InputBindings::SetButtons(std::string_view action,
                               const std::vector<SDL_GameControllerButton>& buttons) {
    if (action.empty()) {
        Log::Warning("input bindings: a pad button cannot be bound to an action without a name");
        return false;
    }
    for (SDL_GameControllerButton b : buttons) {
        // Only the range needs checking, as each real button has an SDL name that ButtonName can
        // write and Parse can read.
        if (!ValidButton(b)) {
            Log::Warningf(
                "input bindings: pad button {} does not exist and cannot be bound to "
                "\"{}\"",
                static_cast<int>(b), action);
            return false;
        }
    }
    // As in SetKeys, the buttons leave their former actions first and then go to the target in the
    // order given, without duplicates.
    for (Action& a : actions_)
        std::erase_if(a.buttons, [&](SDL_GameControllerButton b) {
            return std::find(buttons.begin(), buttons.end(), b) != buttons.end();
        });
    Action& target = Get(action);
    target.buttons.clear();
    for (SDL_GameControllerButton b : buttons)
        AddUnique(target.buttons, b);
    Changed();
    return true;
}

void InputBindings::UnbindKey(std::string_view action, SDL_Keycode key) {
    // Saves only if a key was really removed; an unknown action or a key it does not have changes
    // nothing.
    for (Action& a : actions_)
        if (a.name == action && std::erase(a.keys, key) > 0) Changed();
}

void InputBindings::UnbindButton(std::string_view action, SDL_GameControllerButton button) {
    for (Action& a : actions_)
        if (a.name == action && std::erase(a.buttons, button) > 0) Changed();
}

void InputBindings::ResetToDefaults() {
    // Also drops actions that are not among the defaults. The defaults are then written to the
    // profile, rather than the stored value being removed.
    actions_ = DefaultActions();
    Changed();
}

void InputBindings::Changed() {
    Save();
}

std::string InputBindings::ToText() const {
    // The ordered type keeps the actions in list order; the plain json type would sort them by
    // name.
    nlohmann::ordered_json acts = nlohmann::ordered_json::object();
    for (const Action& a : actions_) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        nlohmann::ordered_json pad = nlohmann::ordered_json::array();
        for (SDL_Keycode k : a.keys)
            keys.push_back(KeyName(k));
        for (SDL_GameControllerButton b : a.buttons)
            pad.push_back(ButtonName(b));
        // Each inner pair starts with a string, so the library builds an object. The default
        // "Left" becomes {"keys":["Left","A"],"pad":["dpleft"]}.
        acts[a.name] = {{"keys", std::move(keys)}, {"pad", std::move(pad)}};
    }
    nlohmann::ordered_json doc = {{"version", kVersion}, {"actions", std::move(acts)}};
    // Names given by code may hold broken UTF-8; they are stored with replacement characters.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Returns false with the reason in why, and leaves out untouched, at the first fault. Load relies
// on this when it passes itself as out.
bool InputBindings::Parse(std::string_view text, InputBindings& out, std::string& why) {
    // The stored value has no file name: lines start at the place in the document.
    JsonReader read("");
    // For use only after a reader call has failed, since it takes the first recorded error.
    auto failed = [&] {
        why = read.errors().front();
        return false;
    };
    const std::optional<JsonReader::Json> parsed = read.Parse(text);
    if (!parsed) return failed();
    const JsonReader::Json& doc = *parsed;
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion) {
        why = fmt::format("\"version\" is not {}", kVersion);
        return false;
    }
    const JsonReader::Json* acts = read.Object(doc, "actions", "", JsonReader::kRequired);
    if (!acts) return failed();

    std::vector<Action> stored;
    for (auto it = acts->begin(); it != acts->end(); ++it) {
        const std::string& name = it.key();
        if (name.empty()) {
            why = "an action has an empty name";
            return false;
        }
        if (!read.IsObject(it.value(), "'" + name + "'", "actions")) return failed();
        const std::string place = JsonReader::Member("actions", name);
        Action parsed{name, {}, {}};
        for (const char* field : {"keys", "pad"}) {
            const JsonReader::Json* list = read.Array(it.value(), field, place);
            // The lists are optional: null with the reader still ok means the field is absent,
            // while a reader error ends the parse.
            if (!read.ok()) return failed();
            if (!list) continue;
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::optional<std::string> s = read.StringValue(
                    (*list)[i], "a name", JsonReader::Index(JsonReader::Member(place, field), i));
                if (!s) return failed();
                // SDL reads a name up to its first NUL: "A\u0000x" is no name, not "A".
                const bool named = !s->empty() && s->find('\0') == std::string::npos;
                // Only "keys" starts with k, so the first letter tells the two fields apart.
                if (field[0] == 'k') {
                    SDL_Keycode k = named ? SDL_GetKeyFromName(s->c_str()) : SDLK_UNKNOWN;
                    if (k == SDLK_UNKNOWN) {
                        why = fmt::format("unknown key {} in action \"{}\"", Quoted(*s), name);
                        return false;
                    }
                    // A key repeated within one action is merged without complaint; only a key
                    // shared by two actions fails, further down.
                    AddUnique(parsed.keys, k);
                } else {
                    SDL_GameControllerButton b =
                        named ? SDL_GameControllerGetButtonFromString(s->c_str())
                              : SDL_CONTROLLER_BUTTON_INVALID;
                    if (!ValidButton(b)) {
                        why =
                            fmt::format("unknown pad button {} in action \"{}\"", Quoted(*s), name);
                        return false;
                    }
                    AddUnique(parsed.buttons, b);
                }
            }
        }
        stored.push_back(std::move(parsed));
    }

    // A key or a button does one thing: two stored actions claiming it is a fault, not a choice.
    auto holds = [](const auto& list, auto x) {
        return std::find(list.begin(), list.end(), x) != list.end();
    };
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Starting at i + 1 compares each pair once and no action with itself.
        for (std::size_t j = i + 1; j < stored.size(); ++j) {
            const Action& a = stored[i];
            const Action& b = stored[j];
            for (SDL_Keycode k : a.keys) {
                if (holds(b.keys, k)) {
                    why = fmt::format("key \"{}\" is bound to both \"{}\" and \"{}\"", KeyName(k),
                                      a.name, b.name);
                    return false;
                }
            }
            for (SDL_GameControllerButton x : a.buttons) {
                if (holds(b.buttons, x)) {
                    why = fmt::format("pad button \"{}\" is bound to both \"{}\" and \"{}\"",
                                      ButtonName(x), a.name, b.name);
                    return false;
                }
            }
        }
    }

    // The standard actions first, in their usual order; one the text does not name keeps its
    // default controls, less any the stored actions claim. Further named actions follow.
    const std::vector<Action> claimed = stored;
    InputBindings result;
    // The constructor has filled in the defaults, which would otherwise stand in the list twice.
    result.actions_.clear();
    for (const Action& def : DefaultActions()) {
        auto it = std::find_if(stored.begin(), stored.end(),
                               [&](const Action& a) { return a.name == def.name; });
        if (it != stored.end()) {
            // A stored action is taken as it is, even with empty lists. If the text holds only
            // "Jump" with key A, Jump loses W, Up, Space and its pad button, and "Left" keeps just
            // the left arrow because A is claimed.
            result.actions_.push_back(std::move(*it));
            stored.erase(it);
            continue;
        }
        Action kept{def.name, {}, {}};
        for (SDL_Keycode k : def.keys)
            if (std::none_of(claimed.begin(), claimed.end(),
                             [&](const Action& a) { return holds(a.keys, k); }))
                kept.keys.push_back(k);
        for (SDL_GameControllerButton b : def.buttons)
            if (std::none_of(claimed.begin(), claimed.end(),
                             [&](const Action& a) { return holds(a.buttons, b); }))
                kept.buttons.push_back(b);
        result.actions_.push_back(std::move(kept));
    }
    // What is left in stored matched no standard action and keeps its order from the text.
    for (Action& a : stored)
        result.actions_.push_back(std::move(a));
    out = std::move(result);
    return true;
}

// A missing value is the normal first start and counts as success; false means a value was there
// but could not be used. Either way the object ends up with a full set of actions.
bool InputBindings::Load() {
    PrefStore& store = Prefs::Store();
    std::optional<PrefValue> stored = store.Get(kPrefKey);
    if (!stored) {
        actions_ = DefaultActions();
        return true;
    }
    std::string why;
    // The type is tested first because std::get throws if the value holds another type.
    if (TypeOf(*stored) != PrefType::String) {
        why = fmt::format("it holds {} value, not text",
                          TypeOf(*stored) == PrefType::Int ? "an int" : "a float");
    } else if (Parse(std::get<std::string>(*stored), *this, why)) {
        return true;
    }
    // Assigned directly, without Changed, since that would save and overwrite the stored value.
    actions_ = DefaultActions();
    Log::Warningf(
        "input bindings: the stored value of \"{}\" is damaged ({}); using the default controls "
        "and leaving the stored value as it is until a control is changed",
        kPrefKey, why);
    return false;
}

void InputBindings::Save() const {
    Prefs::Store().SetString(kPrefKey, ToText());
}

}  // namespace engine
