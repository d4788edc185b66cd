#pragma once
// The widget gallery ("ui-gallery"): one canvas showing every UI widget and the on-screen
// controls, each with a label above it, to check their look. Positions are in the canvas's
// 1920 x 1080 reference units, measured from the bottom-left corner (see GalleryLayout).
// The "UI kit" button in the top right corner opens a page with the game's own widgets
// (game/ui/Widgets.h: buttons, the "Ad" mark, counter chips, toggle rows, the two heroes
// going through their showcase poses) over the gallery.
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace game {

// A development scene (not part of the game's flow).
constexpr int kGalleryScene = 900;
inline const std::string kGallerySceneName = "ui-gallery";

// Where the gallery puts things: the centre of each widget, in reference units from the
// bottom-left corner. Tests read pixels there.
struct GalleryLayout {
    static constexpr glm::vec2 kImage{180.0f, 820.0f};
    static constexpr glm::vec2 kImageSize{200.0f, 120.0f};
    static constexpr glm::vec2 kRoundedImage{430.0f, 820.0f};
    static constexpr glm::vec2 kButton{710.0f, 820.0f};
    static constexpr glm::vec2 kButtonSize{260.0f, 120.0f};
    static constexpr glm::vec2 kDisabledButton{1010.0f, 820.0f};
    static constexpr glm::vec2 kToggle{1250.0f, 820.0f};
    static constexpr glm::vec2 kSlider{1600.0f, 820.0f};
    static constexpr glm::vec2 kSliderSize{400.0f, 40.0f};
    static constexpr glm::vec2 kDropdown{260.0f, 560.0f};
    static constexpr glm::vec2 kScrollView{700.0f, 500.0f};
    static constexpr glm::vec2 kPageView{1170.0f, 500.0f};
    static constexpr glm::vec2 kPanelSize{380.0f, 260.0f};
    static constexpr glm::vec2 kFadedPanel{1640.0f, 500.0f};
    static constexpr glm::vec2 kLeftPad{170.0f, 170.0f};
    static constexpr glm::vec2 kRightPad{390.0f, 170.0f};
    static constexpr glm::vec2 kPadSize{180.0f, 180.0f};
    static constexpr glm::vec2 kJoystick{760.0f, 170.0f};
    static constexpr float kJoystickDiameter = 240.0f;
    static constexpr glm::vec2 kSpriteBox{1080.0f, 170.0f};
    static constexpr glm::vec2 kSpriteGem{1270.0f, 170.0f};
    static constexpr glm::vec2 kSpriteSize{150.0f, 150.0f};
    static constexpr glm::vec2 kJumpButton{1560.0f, 170.0f};
    static constexpr glm::vec2 kSwapButton{1790.0f, 150.0f};
    static constexpr float kLabelGap = 30.0f;  // between a widget's top and its label's centre
};

void BuildGalleryScene(engine::World& world);

}  // namespace game
