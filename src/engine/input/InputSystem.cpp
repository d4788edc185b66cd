/*
 * Merges the values of the attached sources into one frame of input and answers held, pressed and
 * released queries from it. BeginFrame keeps the last frame's values, clears the current ones and
 * polls the sources in list order. The edge queries compare those two frames, so BeginFrame has to
 * run once per frame. The Input statics forward to the bound system and read as idle while none is
 * bound.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void InputFrame::Axis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end())
        axes_.emplace(std::string(name), value);
    else if (std::fabs(value) > std::fabs(it->second))
        it->second = value;
}

void InputFrame::Press(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end())
        buttons_.emplace(std::string(name), true);
    else
        it->second = true;
}

float InputFrame::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool InputFrame::pressed(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second;
}

void InputFrame::Clear() {
    // Keep the map nodes: the same names come back every frame.
    for (auto& [k, v] : axes_)
        v = 0.0f;
    for (auto& [k, v] : buttons_)
        v = false;
}

void InputSystem::AddSource(InputSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    // List the raw pointer while source still owns the object; after the move below, get() would
    // return null.
    AddSource(source.get());
    owned_.push_back(std::move(source));
}

void InputSystem::RemoveSource(InputSource* source) {
    // Stop polling the source before its owner destroys it, so sources_ is not left with a
    // dangling pointer.
    std::erase(sources_, source);
    std::erase_if(owned_, [&](const auto& p) { return p.get() == source; });
}

void InputSystem::BeginFrame() {
    previous_ = current_;
    current_.Clear();
    for (InputSource* s : sources_)
        s->Poll(current_);
}

void InputSystem::ReleaseAll() {
    for (InputSource* s : sources_)
        s->ReleaseAll();
    // previous_ is left alone, so a button held last frame reads as up for the rest of this one.
    // The next BeginFrame copies the cleared values, so that edge is not reported again.
    current_.Clear();
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    return current_.pressed(name) && !previous_.pressed(name);
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    return !current_.pressed(name) && previous_.pressed(name);
}

float Input::GetAxis(std::string_view name) {
    return system_ ? system_->GetAxis(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    return system_ && system_->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return system_ && system_->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return system_ && system_->GetButtonUp(name);
}
void Input::ReleaseAll() {
    if (system_) system_->ReleaseAll();
}

}  // namespace engine
