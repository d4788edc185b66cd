#include "engine/ui/UiSdlInput.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "engine/platform/EventPump.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiSdlInput::~UiSdlInput() {
    Detach();
}

void UiSdlInput::Attach(EventPump& pump) {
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
            glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * ui_->screenSize();
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                int id = UiPointer::kFirstFinger;
                for (bool taken = true; taken;) {
                    taken = false;
                    for (const auto& [f, used] : fingers_)
                        if (used == id) {
                            taken = true;
                            id++;
                            break;
                        }
                }
                if (it != fingers_.end()) id = it->second;
                fingers_[e.tfinger.fingerId] = id;
                return UiPointer{id, UiPointer::Phase::Down, p};
            }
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

bool UiSdlInput::Handle(const SDL_Event& e) {
    // Mouse events SDL makes up from touches (sent just before the finger's own event) are
    // no UI pointers, but one that goes down on a widget is the UI's until it goes up, so the
    // game does not take a touch on a widget for a click.
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.which == SDL_TOUCH_MOUSEID) {
        if (e.type == SDL_MOUSEBUTTONDOWN)
            touchMouseOnUi_ = ui_->Raycast({static_cast<float>(e.button.x),
                                            static_cast<float>(e.button.y)}) != nullptr;
        bool taken = touchMouseOnUi_;
        if (e.type == SDL_MOUSEBUTTONUP) touchMouseOnUi_ = false;
        return taken;
    }
    if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) return touchMouseOnUi_;
    std::optional<UiPointer> p = Translate(e);
    return p && ui_->HandlePointer(*p);
}

}  // namespace engine
