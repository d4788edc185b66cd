#pragma once
// The look of the game's screens, in one place: colours, text sizes, the button's rim and drop
// shadow, the panel's fill, border and corners. The widgets of game/ui/Widgets.h read it; the
// home scene and the level HUD take every UI colour from here (kTheme), so the two screens
// share one look (one coin, one "Ad" mark, one button).
#include "engine/render/Color.h"

namespace game::ui {

using engine::Color;

struct Theme {
    // --- colours ---------------------------------------------------------------------------
    Color ink = Color::Bytes(250, 249, 246);           // text and glyphs on dark and coloured faces
    Color inkDim = Color::Bytes(180, 195, 220);        // secondary text
    Color inkOnGold = Color::Bytes(74, 46, 6);         // text on gold faces (hints, rewards)
    Color shadow = Color::Bytes(20, 16, 30, 150);      // the drop shadow of a title's letters
    Color shade = Color::Bytes(10, 12, 26, 175);       // the dimmed screen behind a popup
    Color chip = Color::Bytes(16, 20, 40, 190);        // counter chips, plates and banners
    Color toast = Color::Bytes(16, 20, 40, 228);       // the toast's plate
    Color fire = Color::Bytes(250, 108, 42);           // the fire character's colour
    Color ice = Color::Bytes(66, 180, 248);            // the ice character's colour
    Color gold = Color::Bytes(255, 200, 50);           // coins, rewards, highlights
    Color goldDeep = Color::Bytes(204, 140, 20);       // the coin's rim and star
    Color green = Color::Bytes(70, 200, 90);           // go: play, resume, revive, checks
    Color violet = Color::Bytes(200, 180, 255);        // magnet time amounts
    Color red = Color::Bytes(232, 54, 78);             // hearts, the "Ad" mark, failure, close
    Color magnet = Color::Bytes(214, 52, 60);          // the magnet's body
    Color silver = Color::Bytes(222, 228, 238);        // the magnet's tips
    Color slate = Color::Bytes(74, 88, 134);           // neutral buttons (ads, pause, view)
    Color steel = Color::Bytes(96, 108, 142);          // secondary buttons (home, settings)
    Color grey = Color::Bytes(108, 118, 140);          // declining buttons ("No, thanks")
    Color blue = Color::Bytes(60, 120, 220);           // replay
    Color amber = Color::Bytes(180, 112, 22);          // paying with coins
    Color socket = Color::Bytes(255, 255, 255, 40);    // an empty key socket
    Color pad = Color::Bytes(255, 255, 255, 90);       // the on-screen pads
    Color letterBack = Color::Bytes(70, 82, 112);      // a letter slot not yet found
    Color letterInk = Color::Bytes(150, 162, 188);     // its letter
    Color pupil = Color::Bytes(12, 18, 36);            // the view button's eye
    Color heartInk = Color::Bytes(255, 150, 160);      // heart amounts
    Color sky = Color::Bytes(24, 20, 38);              // behind the home backdrop
    Color backdropTint = Color::Bytes(125, 115, 160);  // the home backdrop's tint

    // --- text sizes (layout units of the 1920 x 1080 canvas) ---------------------------------
    float headlineSize = 116.0f;  // the game's name on the home screen
    float titleSize = 64.0f;      // panel titles, banners
    float buttonSize = 44.0f;     // button labels
    float bodySize = 40.0f;       // counters, rows, toasts
    float smallSize = 28.0f;      // captions, the "Ad" mark
    // Labels fit their box: a text too long for it wraps and shrinks down to labelMinScale of
    // its size; a button's label also keeps buttonLabelInset clear at both ends (off the round
    // corners of the face).
    float labelMinScale = 0.5f;
    float buttonLabelInset = 14.0f;

    // --- buttons ------------------------------------------------------------------------------
    float buttonRadius = 28.0f;
    float rimDrop = 8.0f;      // the rim: a darker copy of the face this much lower
    float rimDarken = 0.55f;   // the rim's colour: the face's times this
    float shadowDrop = 14.0f;  // the drop shadow: under the rim, this much lower
    Color buttonShadow = Color::Bytes(0, 0, 0, 70);
    Color pressedTint = Color::Bytes(205, 205, 205);  // the face while a pointer holds it

    // --- panels -------------------------------------------------------------------------------
    Color panelFill = Color::Bytes(30, 44, 78);
    Color panelBorder = Color::Bytes(92, 130, 200);
    Color panelRow = Color::Bytes(44, 62, 104);  // a row inside a panel (toggle rows)
    Color checkBox = Color::Bytes(18, 26, 48);   // a toggle row's box while off
    float panelRadius = 40.0f;
    float panelBorderWidth = 4.0f;
    float chipRadius = 42.0f;
    float popInSeconds = 0.2f;  // a popup page's pop clips
    float popOutSeconds = 0.15f;
};

inline constexpr Theme kTheme{};

}  // namespace game::ui
