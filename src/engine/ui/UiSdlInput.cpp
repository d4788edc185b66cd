/*
 * Feeds SDL events to the UiSystem, as focus moves and submits or as pointer events. Handle is the
 * entry point called by the EventPump: it tries HandleNavigation first, then deals with mouse
 * events made from touches, and passes the rest through Translate to HandlePointer. Its result
 * tells the pump whether the UI took the event. Held D-pad and stick directions share held_ and
 * nextRepeat_, which Hold sets and Tick uses, so Tick has to be called regularly for repeats to
 * happen.
 */
#include "engine/ui/UiSdlInput.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "engine/platform/EventPump.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The registered handler captures this, so it must be gone from the pump before the object is.
UiSdlInput::~UiSdlInput() {
    Detach();
}

void UiSdlInput::Attach(EventPump& pump) {
    // Drops an earlier registration, so attaching twice does not deliver events twice.
    Detach();
    pump_ = &pump;
    handler_ =
        pump.AddHandler([this](const SDL_Event& e) { return Handle(e); }, EventPump::kPriorityUi);
}

void UiSdlInput::Detach() {
    if (pump_) pump_->RemoveHandler(handler_);
    pump_ = nullptr;
    handler_ = 0;
}

std::optional<UiPointer> UiSdlInput::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch already arrives as a finger event; letting its mouse copy through would
            // press the widget twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouseDown_ = down;
            return UiPointer{UiPointer::kMouse,
                             down ? UiPointer::Phase::Down : UiPointer::Phase::Up,
                             {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}};
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return UiPointer{UiPointer::kMouse,
                             UiPointer::Phase::Move,
                             {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: x = 0.5 on a screen 1920 wide
            // becomes 960.
            glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * ui_->screenSize();
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                int id = UiPointer::kFirstFinger;
                // Finds the lowest free id, rescanning after each clash because the map is not
                // ordered by id. With 1 and 3 in use, 1 is taken, then 2 passes a full scan.
                for (bool taken = true; taken;) {
                    taken = false;
                    for (const auto& [f, used] : fingers_)
                        if (used == id) {
                            taken = true;
                            id++;
                            break;
                        }
                }
                // A finger that is already known keeps its id on a second down.
                if (it != fingers_.end()) id = it->second;
                fingers_[e.tfinger.fingerId] = id;
                return UiPointer{id, UiPointer::Phase::Down, p};
            }
            // A move or release of a finger whose press was not recorded is ignored.
            if (it == fingers_.end()) return std::nullopt;
            int id = it->second;
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(it);
                return UiPointer{id, UiPointer::Phase::Up, p};
            }
            return UiPointer{id, UiPointer::Phase::Move, p};
        }
        default:
            return std::nullopt;
    }
}

// Moves the focus once at once and schedules the first repeat after the longer wait. The direction
// is remembered even while navigation is inactive, so Tick can start moving once it becomes
// active.
void UiSdlInput::Hold(std::optional<UiSystem::Direction> direction, std::uint32_t nowMs) {
    held_ = direction;
    nextRepeat_ = nowMs + kRepeatDelay;
    if (direction && ui_->NavigationActive()) ui_->Navigate(*direction);
}

void UiSdlInput::Tick(std::uint32_t nowMs) {
    // The signed difference stays right when the millisecond counter wraps: 10 ms before a due
    // time that lies past the wrap it is -10. nowMs must come from the same clock as the SDL event
    // timestamps given to Hold.
    if (!held_ || static_cast<std::int32_t>(nowMs - nextRepeat_) < 0) return;
    // Counted from now, so a late tick makes one move and does not catch up on missed ones.
    nextRepeat_ = nowMs + kRepeatInterval;
    if (ui_->NavigationActive()) ui_->Navigate(*held_);
}

bool UiSdlInput::HandleNavigation(const SDL_Event& e) {
    using D = UiSystem::Direction;
    switch (e.type) {
        case SDL_KEYDOWN: {
            std::optional<D> d;
            bool submit = false;
            switch (e.key.keysym.sym) {
                case SDLK_UP:
                    d = D::Up;
                    break;
                case SDLK_DOWN:
                    d = D::Down;
                    break;
                case SDLK_LEFT:
                    d = D::Left;
                    break;
                case SDLK_RIGHT:
                    d = D::Right;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE:
                    // Combinations such as Alt+Enter are not submits and pass on to other
                    // handlers.
                    submit = (e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) == 0;
                    break;
                default:
                    break;
            }
            // Arrow keys rely on the keyboard's own repeat events, so they bypass Hold. Repeats of
            // a submit key are taken but do not press again.
            if ((!d && !submit) || !ui_->NavigationActive()) return false;
            if (d)
                ui_->Navigate(*d);
            else if (!e.key.repeat)
                ui_->Submit();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int b = e.cbutton.button;
            std::optional<D> d;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) d = D::Up;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) d = D::Down;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) d = D::Left;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) d = D::Right;
            if (e.type == SDL_CONTROLLERBUTTONUP) {
                // Just the most recently pressed D-pad button ends the hold; letting go of an
                // earlier one changes nothing.
                if (d && b == padHeld_) {
                    padHeld_ = -1;
                    held_.reset();
                }
                return false;
            }
            if (!d && b != SDL_CONTROLLER_BUTTON_A) return false;
            if (d) {
                padHeld_ = b;
                Hold(d, e.cbutton.timestamp);
            }
            if (!ui_->NavigationActive()) return false;
            if (!d) ui_->Submit();
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = e.caxis.axis;
            if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)
                return false;
            const int v = e.caxis.value;
            std::optional<D> d;
            // SDL's vertical stick axis grows downwards, so a positive value means Down.
            if (v > kStickDeadZone) d = axis == SDL_CONTROLLER_AXIS_LEFTX ? D::Right : D::Down;
            if (v < -kStickDeadZone) d = axis == SDL_CONTROLLER_AXIS_LEFTX ? D::Left : D::Up;
            // Back inside the dead zone on this axis lets go; the other axis keeps its push.
            bool thisAxis = stick_ && ((axis == SDL_CONTROLLER_AXIS_LEFTX) ==
                                       (*stick_ == D::Left || *stick_ == D::Right));
            // The stick sends events for every small movement; acting on a change of direction
            // alone keeps them from moving the focus each time.
            if (d && d != stick_) {
                stick_ = d;
                Hold(d, e.caxis.timestamp);  // an edge: one move now
            } else if (!d && thisAxis) {
                stick_.reset();
                // A D-pad button still held keeps its repeat going.
                if (padHeld_ < 0) held_.reset();
            }
            return false;  // the stick's position is the game's too
        }
        case SDL_WINDOWEVENT:
            // Releases may not arrive while the window is out of focus, so everything held is let
            // go to stop endless repeats.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                held_.reset();
                stick_.reset();
                padHeld_ = -1;
            }
            return false;
        default:
            return false;
    }
}

bool UiSdlInput::Handle(const SDL_Event& e) {
    if (HandleNavigation(e)) return true;
    // Mouse events SDL makes up from touches (sent just before the finger's own event) are
    // no UI pointers, but one that goes down on a widget is the UI's until it goes up, so the
    // game does not take a touch on a widget for a click.
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.which == SDL_TOUCH_MOUSEID) {
        if (e.type == SDL_MOUSEBUTTONDOWN)
            touchMouseOnUi_ = ui_->Raycast({static_cast<float>(e.button.x),
                                            static_cast<float>(e.button.y)}) != nullptr;
        // Read before the flag is cleared, so the release is taken along with its press.
        bool taken = touchMouseOnUi_;
        if (e.type == SDL_MOUSEBUTTONUP) touchMouseOnUi_ = false;
        return taken;
    }
    if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) return touchMouseOnUi_;
    std::optional<UiPointer> p = Translate(e);
    return p && ui_->HandlePointer(*p);
}

}  // namespace engine
