#pragma once
// The theme picture of a level screen, chosen by the level number: when created it shows
// themesImages[t] with t = clamp(CurrentLevel, 0, 99) / 25, so levels 1-24 show the first
// picture, 25-49 the second, 50-74 the third and 75 and above the fourth.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

namespace game {

class ThemesImage : public engine::Component {
public:
    engine::Ref<engine::Image> targetImage;
    std::vector<std::string> themesImages;  // sprite names, one per theme

    // The picture index for a level number.
    static int ThemeIndexFor(int level);
    // Puts the picture on (what creation does); a list too short for the index leaves the
    // image as it is, with a warning.
    void Apply();

protected:
    void Awake() override { Apply(); }
};

}  // namespace game
