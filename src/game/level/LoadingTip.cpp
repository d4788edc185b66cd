/*
 * Builds the tip label empty and gives it, with the candidate lines, to a randomTip component that
 * fills it in.
 */
#include "game/level/LoadingTip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/randomTip.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

void AddLoadingTip(engine::Transform& screen) {
    engine::Text& text = ui::Label(screen, "LoadingTip", ui::kBottom, {0, 90}, {1500, 60}, "",
                                   36.0f, ui::kTheme.inkDim, false);
    // With the pivot on the bottom edge, the 60-high label spans 90 to 150 above the screen's
    // bottom.
    ui::RectOf(text).pivot = ui::kBottom;
    auto& tip = text.gameObject().AddComponent<randomTip>();
    tip.textTip = &text;
    for (const char* line : kLoadingTips)
        tip.tip.push_back(ui::Tr(line));
}

}  // namespace game
