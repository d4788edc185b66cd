#pragma once
// The player's controls: which keyboard keys and which gamepad buttons trigger each action.
//
// Actions. "Left" and "Right" drive the "Horizontal" axis (-1 / +1; both held read 0), "Jump"
// drives the "Jump" axis (0 / 1) and the "Jump" button, "Jump" and "Down" drive the "Vertical"
// axis (+1 / -1; the level's overview pans with it), every other action ("Swap", "Back",
// "Pause", and any further name the bindings hold) is a button of the same name. Defaults:
//
//   Left   keys Left, A           pad dpleft
//   Right  keys Right, D          pad dpright
//   Jump   keys W, Up, Space      pad a
//   Down   keys S, Down           pad dpdown
//   Swap   key  Tab               pad y, leftshoulder, rightshoulder
//   Back   key  Escape            pad b
//   Pause  key  P                 pad start
//
// The gamepad's left stick always drives "Horizontal" as well (it is not remappable).
// A key or a pad button triggers at most one action: binding it to an action takes it away
// from any other.
//
// Profile. The bindings live in the preference store (Prefs::Store()) under the string key
// "InputBindings", as JSON:
//
//   {"version":1,"actions":{"Left":{"keys":["Left","A"],"pad":["dpleft"]},"Right":{...},...}}
//
// Keys are SDL key names (SDL_GetKeyName / SDL_GetKeyFromName, e.g. "Left", "A", "Space",
// "Keypad 1"), pad buttons SDL game controller button names (SDL_GameControllerGetStringForButton,
// e.g. "a", "dpleft", "leftshoulder", "start"). An action missing from the stored text (one
// added to the game after the text was written) keeps its defaults, less any control the stored
// actions already use; an action stored with an empty or missing "keys" or "pad" list has no
// control of that kind, on purpose. Standard actions come first in the stored text, further
// named actions after them.
//
// Load() reads the stored value at start. A stored value that cannot be read (not JSON, another
// shape or version, an unknown key or button name, one control in two actions, or a value of
// another type) is "damaged": the defaults are used, one warning line names the key and the
// fault, and the stored value is left exactly as it was until the player changes a binding,
// which writes the whole new set.
// Every change (Bind*, Unbind*, Set*, ResetToDefaults) is saved at once.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

namespace engine {

class InputFrame;

class InputBindings {
public:
    static constexpr std::string_view kPrefKey = "InputBindings";
    static constexpr int kVersion = 1;

    struct Action {
        std::string name;
        std::vector<SDL_Keycode> keys;
        std::vector<SDL_GameControllerButton> buttons;
    };

    // The defaults above; nothing is read or written.
    InputBindings();

    // Reads the profile's bindings (see the top of this file). Returns false when the stored
    // value was damaged and the defaults are in use.
    bool Load();
    // Writes the current bindings to the profile.
    void Save() const;

    // --- reading ---------------------------------------------------------------------------
    const std::vector<Action>& actions() const { return actions_; }
    // The action of this name, or nullptr.
    const Action* Find(std::string_view action) const;
    // The action a key or a pad button triggers, or nullptr when it is unbound.
    const Action* ForKey(SDL_Keycode key) const;
    const Action* ForButton(SDL_GameControllerButton button) const;

    // Writes what these held actions mean into a frame: "Horizontal" (+1 for Right, -1 for
    // Left, 0 for both or neither), "Jump" axis (1 or 0) and button, "Vertical" (+1 for Jump,
    // -1 for Down, 0 for both or neither), and the button of every other action. Null entries
    // (unbound controls) are skipped.
    static void Feed(std::span<const Action* const> held, InputFrame& frame);

    // --- changing (each change is saved at once) -------------------------------------------
    // Adds the key to the action (made when it is new) and takes it from any other action.
    // A key without a name that leads back to it (SDLK_UNKNOWN, made-up codes), a button that
    // does not exist or an empty action name is refused with a warning line; the result tells
    // whether anything was bound.
    bool BindKey(std::string_view action, SDL_Keycode key);
    bool BindButton(std::string_view action, SDL_GameControllerButton button);
    void UnbindKey(std::string_view action, SDL_Keycode key);
    void UnbindButton(std::string_view action, SDL_GameControllerButton button);
    // Replaces the action's keys (or buttons); those keys leave any other action.
    bool SetKeys(std::string_view action, const std::vector<SDL_Keycode>& keys);
    bool SetButtons(std::string_view action, const std::vector<SDL_GameControllerButton>& buttons);
    void ResetToDefaults();

    // --- text form -------------------------------------------------------------------------
    std::string ToText() const;
    // Reads the text form into `out` (defaults for the actions it does not name). On failure
    // returns false, sets `why` to a short reason and leaves `out` unchanged.
    static bool Parse(std::string_view text, InputBindings& out, std::string& why);

    // A key's name for the profile and the options screen ("" when it has none).
    static std::string KeyName(SDL_Keycode key);
    static std::string ButtonName(SDL_GameControllerButton button);

private:
    Action& Get(std::string_view action);
    void Changed();

    std::vector<Action> actions_;
};

}  // namespace engine
