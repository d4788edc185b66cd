#pragma once
// A choice among options. A click opens the list: a full-window blocker (a click on it closes
// the list) and one item per option below the dropdown, both placed last under the root
// canvas so that they are on top of the canvas. Clicking an item picks it and closes the
// list; onValueChanged(index) fires when the value changes. captionText shows the option
// picked. The list is built from the fields below when it opens.
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;
    // Look of the list.
    float itemHeight = 64.0f;
    float fontSize = 32.0f;
    Color listColor = Color::Bytes(250, 250, 250);
    Color itemColor = Color::Bytes(235, 235, 240);
    Color selectedItemColor = Color::Bytes(190, 215, 255);
    Color itemTextColor = Color::Black();

    int value() const { return value_; }
    // Clamped to the options (0 when there are none); notifies on a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's root object (nullptr when closed), for tests and styling.
    GameObject* listObject() const { return list_.get(); }

    void OnPointerClick(const UiPointerData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Apply(int index, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace engine
