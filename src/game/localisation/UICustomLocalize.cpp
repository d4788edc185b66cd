/*
 * Copies the table's text for a key into the Text on the same object, at start and again at each
 * later enable.
 */
#include "game/localisation/UICustomLocalize.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localisation/CustomLocalization.h"

namespace game {

void UICustomLocalize::Start() {
    mStarted = true;
    Localize();
}

void UICustomLocalize::OnEnable() {
    // An enable that comes before Start does nothing, as Start localises anyway.
    if (mStarted) Localize();
}

void UICustomLocalize::Localize() {
    if (key.empty()) return;
    std::string text = CustomLocalization::Get(key);
    if (text.empty()) return;
    // Looked up only once a text is found, so a key without one causes no warning.
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    if (!label) {
        engine::Log::Warningf("UICustomLocalize on '{}': no Text to show '{}'", name(), key);
        return;
    }
    label->text = std::move(text);
}

}  // namespace game
