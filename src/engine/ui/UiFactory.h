#pragma once
// Shortcuts that build ready-made widgets out of objects and components, with a plain default
// look (screens restyle them through the returned components).
//
// Every Create* makes a new object named `name` under `parent` with a RectTransform placed by
// Place(anchor, position, size): anchor and pivot at the same fraction of the parent, position
// in canvas units from there (y up). They work inside and outside a batch build.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {

class Button;
class Canvas;
class Dropdown;
class GameObject;
class Image;
class OnScreenButton;
class OnScreenJoystick;
class PageView;
class RectTransform;
class ScrollView;
class Slider;
class Text;
class Toggle;
class Transform;
class World;

class UiFactory {
public:
    // A root object with a Canvas (1920 x 1080 reference) and a RectTransform.
    static Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0);
    static RectTransform& CreateRect(Transform& parent, std::string name, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size);
    static Image& CreateImage(Transform& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, Color color,
                              float cornerRadius = 0.0f);
    static Text& CreateText(Transform& parent, std::string name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                            Color color = Color::Black());
    // A text filling the object (a button's label).
    static Text& AddLabel(GameObject& object, std::string text, float fontSize,
                          Color color = Color::Black());
    static Button& CreateButton(Transform& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, std::string label,
                                Color color = Color::Bytes(90, 160, 255),
                                float cornerRadius = 16.0f);
    // A box with a check mark.
    static Toggle& CreateToggle(Transform& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, bool isOn);
    // A track, a fill and a handle.
    static Slider& CreateSlider(Transform& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, float minValue, float maxValue,
                                float value, bool wholeNumbers = false);
    static Dropdown& CreateDropdown(Transform& parent, std::string name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size,
                                    std::vector<std::string> options);
    // A viewport with a content rect of contentSize anchored at its top-left.
    static ScrollView& CreateScrollView(Transform& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size, glm::vec2 contentSize);
    // pageCount empty pages (objects "Page 0", ...) with a background image each.
    static PageView& CreatePageView(Transform& parent, std::string name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size,
                                    const std::vector<Color>& pageColors);
    static OnScreenButton& CreateOnScreenButton(Transform& parent, std::string name,
                                                glm::vec2 anchor, glm::vec2 position,
                                                glm::vec2 size, std::string label,
                                                std::string buttonName, std::string axisName,
                                                float axisValue);
    // A round base with a round knob.
    static OnScreenJoystick& CreateJoystick(Transform& parent, std::string name, glm::vec2 anchor,
                                            glm::vec2 position, float diameter);
};

}  // namespace engine
