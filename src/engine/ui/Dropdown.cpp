/*
 * Keeps a selected index within the options and builds a temporary object tree to pick from. Index
 * changes go through Apply, which clamps, refreshes the caption and then notifies. Show creates
 * the list under the canvas object, and list_ both refers to it and serves as the open flag. Hide
 * clears that flag and destroys the tree, so each opening reads the options and colours afresh.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Dropdown::Awake() {
    Selectable::Awake();
    Apply(value_, false);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas rather than this object, so it has to be closed explicitly.
    Hide();
}

void Dropdown::Apply(int index, bool notify) {
    int n = static_cast<int>(options.size());
    // Zero options are handled apart because std::clamp needs its upper bound, here -1, not to be
    // below the lower.
    index = n == 0 ? 0 : std::clamp(index, 0, n - 1);
    bool changed = index != value_;
    value_ = index;
    // Runs even when the index is unchanged, as the option text may differ, and before listeners
    // are called.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(index);
}

void Dropdown::SetValue(int index) {
    Apply(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Apply(index, false);
}

void Dropdown::RefreshShownValue() {
    // The options are public and may have shrunk since value_ was set, hence the bound check.
    if (Text* t = captionText.get())
        t->text = value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::OnPointerClick(const UiPointerData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled()) return;
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = self ? self->canvas() : nullptr;
    if (!canvas) return;
    UiRect own = self->canvasRect();
    World& w = world();
    Transform* root = &canvas->gameObject().transform();

    GameObject& list = w.CreateObject(gameObject().name() + " List", root);
    list.AddComponent<RectTransform>().Stretch();
    list_ = &list;

    // Behind the items: takes every click outside them and closes the list.
    GameObject& blocker = w.CreateObject("Blocker", &list.transform());
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().color = Color::Clear();
    // The callbacks hold a Ref and test it, since the list is not a child of the dropdown.
    Ref<Dropdown> me = this;
    blocker.AddComponent<Button>().onClick.AddListener([me] {
        if (me) me->Hide();
    });

    int n = static_cast<int>(options.size());
    GameObject& panel = w.CreateObject("Items", &list.transform());
    auto& prt = panel.AddComponent<RectTransform>();
    prt.anchorMin = prt.anchorMax = {0.0f, 0.0f};
    // The top-left pivot sits on the dropdown's lower-left corner, so the panel extends downwards.
    prt.pivot = {0.0f, 1.0f};
    prt.anchoredPosition = {own.x, own.y};
    prt.sizeDelta = {own.w, itemHeight * n};
    panel.AddComponent<Image>().color = listColor;
    for (int i = 0; i < n; i++) {
        GameObject& item =
            w.CreateObject("Item " + std::to_string(i) + ": " + options[i], &panel.transform());
        auto& rt = item.AddComponent<RectTransform>();
        rt.anchorMin = {0.0f, 1.0f};
        rt.anchorMax = {1.0f, 1.0f};
        rt.pivot = {0.5f, 1.0f};
        // With itemHeight 64, item 2 starts 128 below the panel's top and is 60 tall, leaving a
        // gap of 4.
        rt.anchoredPosition = {0.0f, -itemHeight * i};
        rt.sizeDelta = {-8.0f, itemHeight - 4.0f};
        item.AddComponent<Image>().color = i == value_ ? selectedItemColor : itemColor;
        item.AddComponent<Button>().onClick.AddListener([me, i] {
            if (!me) return;
            // Closes first, so onValueChanged listeners already see isExpanded() as false.
            me->Hide();
            me->SetValue(i);
        });
        GameObject& label = w.CreateObject("Label", &item.transform());
        label.AddComponent<RectTransform>().Stretch(12.0f);
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.fontSize = fontSize;
        text.color = itemTextColor;
        text.align = TextAlign::Left;
    }
}

void Dropdown::Hide() {
    GameObject* list = list_.get();
    list_.reset();
    if (!list || list->destroyPending()) return;
    list->SetActive(false);  // out of the way of pointers at once
    list->world().Destroy(*list);
}

}  // namespace engine
