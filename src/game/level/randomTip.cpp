/*
 * Picks one loading tip at start and writes it to textTip or, when that is empty, to a Text on the
 * same object; with neither it returns silently.
 */
#include "game/level/randomTip.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void randomTip::Start() {
    engine::Text* text = textTip.get();
    if (!text) text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    if (tip.empty()) {
        engine::Log::Warning("randomTip on " + gameObject().name() + ": no tips to show");
        return;
    }
    const int i = engine::Random::Range(0, static_cast<int>(tip.size()));
    text->text = "Tip : " + tip[static_cast<std::size_t>(i)];
}

}  // namespace game
