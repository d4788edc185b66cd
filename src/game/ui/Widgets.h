#pragma once
// The game's UI kit: small widgets built from the theme (game/ui/Theme.h) over the engine's UI
// (engine::UiFactory, Image, Text, Button, Toggle). The home scene and the level HUD build
// their screens from these, so a coin, a button or a popup looks the same on both.
//
// Placing follows UiFactory: a new object named `name` under `parent`, anchored and pivoted at
// `anchor` (a fraction of the parent's rect), `position` in canvas units from there (y up), of
// `size`. Texts given to widgets are shown as they are: translate them with Tr first.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
#include "game/ui/Theme.h"

namespace engine {
class Button;
class SkeletonAnimation;
class Component;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace game {
class UIPanel;
}

namespace game::ui {

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// A text of the language table in the player's language (engine::Translator).
std::string Tr(std::string_view key);

// The RectTransform of a UI component's object.
engine::RectTransform& RectOf(engine::Component& c);

// A flat rounded rectangle; it takes pointers only when `blocks` (a backdrop that stops clicks).
engine::Image& Box(engine::Transform& parent, std::string name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, Color color, float radius = 0.0f,
                   bool blocks = false);

// A text that takes no pointers; bold unless told otherwise. It fits its box (engine::Text's
// fit): a text too long for the box in the player's language wraps at its spaces and shrinks
// down to kTheme.labelMinScale. A MakeButton's label keeps kTheme.buttonLabelInset clear at
// both ends as well.
engine::Text& Label(engine::Transform& parent, std::string name, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                    Color color = kTheme.ink, bool bold = true,
                    engine::TextAlign align = engine::TextAlign::Center);

// Every button of the kit sounds "button" when clicked (game::ButtonSound); ClickSound gives a
// button made elsewhere the same sound.
void ClickSound(engine::Button& button);

// A button of the theme: children "<name>Shadow" (the drop shadow), "<name>Rim" (a darker copy
// a little lower), "<name>Face" (the face, tinted while pressed or disabled) and, with a
// label, "<name>Text". The button's own image is the invisible hit area of the face's size.
engine::Button& MakeButton(engine::Transform& parent, std::string name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::string label, Color color,
                           float fontSize = kTheme.buttonSize);
// The face image of a MakeButton button (nullptr for another button).
engine::Image* ButtonFace(engine::Button& button);
// The label of a MakeButton button (nullptr when it has none).
engine::Text* ButtonText(engine::Button& button);

// A square MakeButton showing one glyph ("II", a gear, a cross).
engine::Button& IconButton(engine::Transform& parent, std::string name, glm::vec2 anchor,
                           glm::vec2 position, float size, std::string glyph, Color color);

// The small "Ad" tag at a button's upper right corner ("<button>AdMark", text "AdMarkText"),
// wide enough for the word in every language.
engine::Image& AdMark(engine::Button& button);

// The game's icons, drawn into `parent` (a rect of size x size): a gold coin with a star, a
// heart on a red disc, a horseshoe magnet.
enum class Icon { Coin, Heart, Magnet };
void DrawIcon(engine::Transform& parent, Icon icon, float size);
// A rect named `name` (pivot at its centre) with that icon.
engine::RectTransform& IconRect(engine::Transform& parent, std::string name, Icon icon,
                                glm::vec2 anchor, glm::vec2 position, float size);

// An icon and its number side by side in `parent`, from `x` (the icon's centre, measured from
// the parent's left edge): the icon rect `iconName` and the number `textName`, left-aligned
// after the icon in a box `width` wide.
struct Counter {
    engine::RectTransform& icon;
    engine::Text& number;
};
Counter AddCounter(engine::Transform& parent, Icon icon, std::string iconName, std::string textName,
                   float x, float iconSize, float fontSize = kTheme.bodySize + 6.0f,
                   float width = 150.0f);

// A counter chip: a round-ended dark pill `name` with a counter whose icon (a little taller
// than the pill) sits at its left end: coins, hearts, magnet time. The number is a direct
// child of the pill.
struct Chip {
    engine::Image& plate;
    engine::RectTransform& icon;
    engine::Text& number;
};
Chip CounterChip(engine::Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, Icon icon, std::string iconName, std::string textName,
                 std::string text = "0");

// A popup frame: a pointer-blocking shade over the whole screen ("Shade") and a bordered card
// `name` in the middle, with its face "Face". Returns the card.
engine::Image& PopupFrame(engine::Transform& parent, std::string name, glm::vec2 size);

// A panel: a popup frame with its title ("Title") at the top and, when closeName is given, a
// round close button (a cross) at its upper right corner. The close button calls onClose, or,
// without one, hides `parent` (the object the panel was built in).
struct Panel {
    engine::Image& card;
    engine::Text& title;
    engine::Button* close = nullptr;
};
Panel MakePanel(engine::Transform& parent, std::string name, glm::vec2 size, std::string title,
                std::string closeName = "", std::function<void()> onClose = {});

// A panel of the page navigation (game::UIManager) on `object`; with popClips it pops in and
// out ("PanelShow", "PanelHide").
game::UIPanel& PagePanel(engine::GameObject& object, bool popClips);

// A toggle row: a row plate `name` with a glyph, a label and a check box ("CheckBox") whose
// green mark ("Check") shows while the value is on. Placed at `anchor` / `position` with the
// given size.
// The row as a Button: its owner shows and hides the mark (the HUD's pause switches).
struct SwitchRow {
    engine::Button& button;
    engine::GameObject& check;
};
SwitchRow MakeSwitchRow(engine::Transform& parent, std::string name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, std::string glyph, std::string label);
// The row as an engine::Toggle starting at isOn: a click flips it, the mark follows, and
// `changed` hears every change.
engine::Toggle& MakeToggleRow(engine::Transform& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, std::string glyph,
                              std::string label, bool isOn, std::function<void(bool)> changed);

// A hero drawn in the UI (engine::UiSkeleton): a rect `name` showing the fire boy (`boy`) or
// the ice girl, dressed in skin `skin` (MixSkinManager::Dress, no weapon) and idling
// ("boy_idle" / "girl_idle", looping) on unscaled time, so it moves on while the game is
// paused. The character stands on the middle of the rect's bottom edge; the rect's height
// shows a little more than the character's (engine::UiSkeleton::unitsTall). A skeleton that
// does not load leaves an empty rect (with the loader's error). Returns the animation, on the
// rect's object.
engine::SkeletonAnimation& HeroPreview(engine::Transform& parent, std::string name,
                                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                       bool boy, int skin = 0);

// Both heroes side by side in a rect `name` of `size`, each in one half: "<name>Boy" on the
// left, "<name>Girl" on the right, both in skin `skin`, the girl turned to face the boy.
struct Heroes {
    engine::RectTransform& rect;
    engine::SkeletonAnimation& boy;
    engine::SkeletonAnimation& girl;
};
Heroes HeroPair(engine::Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, int skin = 0);

}  // namespace game::ui
