/*
 * Maps the current level to one of four pictures and puts its name on an image, using the Image on
 * this object when targetImage is unset.
 */
#include "game/level/ThemesImage.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameConfig.h"

namespace game {

int ThemesImage::ThemeIndexFor(int level) {
    // The clamp bounds the result to 0..3: level 130 counts as 99, and 99 / 25 is 3.
    return std::clamp(level, 0, 99) / 25;
}

void ThemesImage::Apply() {
    engine::Image* image = targetImage.get();
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    const int t = ThemeIndexFor(GameConfig::CurrentLevel());
    if (t >= static_cast<int>(themesImages.size())) {
        engine::Log::Warning("ThemesImage on " + gameObject().name() + ": no picture " +
                             std::to_string(t) + " (" + std::to_string(themesImages.size()) +
                             " given)");
        return;
    }
    image->sprite = themesImages[static_cast<std::size_t>(t)];
}

}  // namespace game
