#pragma once
// The art of the game's four worlds and of its liquids, in one place: what docs/art.md
// describes. A level's world is its levelTheme (GameManager::levelTheme, 0..3). The backdrop
// (WorldBackdrop), the ground's finished edge (GroundEdge), the door frames (DoorController)
// and the pools (LiquidRenderer) take every colour from here; the fire and ice identity colours
// are the UI kit's (ui::kTheme.fire, ui::kTheme.ice).
#include <array>

#include "engine/render/Color.h"

namespace game {

using engine::Color;

// How a world finishes the top of its ground.
enum class EdgeStyle {
    StoneCaps,    // a row of cap stones with joints, a lit top and a shadowed lip
    Grass,        // a grass band with a lighter top and blades along its edge
    EmberCrust,   // a dark crust over a glowing seam
    SandRipples,  // a sand drift with ripple lines
};

// The shapes of a backdrop layer.
enum class Silhouette { Pillars, Hills, Trees, Peaks, Dunes, Arches, Spires, Rocks };

struct BackdropLayer {
    Silhouette shape;
    Color color;
    float parallax;  // 0: fixed to the screen (far), 1: moves with the level (near)
    float height;    // how far up the screen its tops reach, 0..1 of the view height
    float spacing;   // world units between its shapes
};

struct WorldPalette {
    const char* name;
    Color skyTop, skyBottom;  // the backdrop's gradient
    Color light;              // the far light (a sun, a moon, a torch glow) at the upper left
    std::array<BackdropLayer, 3> layers;  // far, middle, near
    EdgeStyle edge;
    Color edgeFill, edgeLight, edgeDark;  // the edge band, its lit top, its shadowed lip
    Color doorFrame, doorOpening;
};

// The outline of everything drawn in a level: one ink, widths in world units.
inline constexpr Color kInk = Color::Bytes(28, 20, 34);
inline constexpr float kOutlineWidth = 0.05f;      // elements, doors, pickups
inline constexpr float kThinOutlineWidth = 0.03f;  // small details
inline constexpr float kEdgeThickness = 0.28f;     // the ground's finished edge band

inline constexpr std::array<WorldPalette, 4> kWorlds = {{
    {"Temple",
     Color::Bytes(44, 38, 70),
     Color::Bytes(112, 88, 110),
     Color::Bytes(255, 196, 120),
     {{{Silhouette::Pillars, Color::Bytes(82, 68, 98), 0.15f, 0.70f, 5.0f},
       {Silhouette::Arches, Color::Bytes(66, 54, 80), 0.40f, 0.48f, 7.0f},
       {Silhouette::Rocks, Color::Bytes(50, 40, 60), 0.75f, 0.16f, 3.0f}}},
     EdgeStyle::StoneCaps,
     Color::Bytes(176, 156, 112),
     Color::Bytes(226, 208, 160),
     Color::Bytes(98, 82, 58),
     Color::Bytes(150, 132, 96),
     Color::Bytes(38, 30, 22)},
    {"Forest",
     Color::Bytes(96, 170, 220),
     Color::Bytes(206, 234, 214),
     Color::Bytes(255, 246, 200),
     {{{Silhouette::Hills, Color::Bytes(146, 196, 170), 0.12f, 0.55f, 9.0f},
       {Silhouette::Trees, Color::Bytes(92, 150, 104), 0.38f, 0.45f, 3.5f},
       {Silhouette::Rocks, Color::Bytes(58, 110, 70), 0.72f, 0.14f, 2.5f}}},
     EdgeStyle::Grass,
     Color::Bytes(86, 170, 60),
     Color::Bytes(150, 222, 96),
     Color::Bytes(44, 104, 40),
     Color::Bytes(120, 84, 50),
     Color::Bytes(34, 26, 18)},
    {"Volcano",
     Color::Bytes(40, 18, 32),
     Color::Bytes(120, 46, 34),
     Color::Bytes(255, 120, 50),
     {{{Silhouette::Peaks, Color::Bytes(86, 34, 40), 0.12f, 0.62f, 12.0f},
       {Silhouette::Spires, Color::Bytes(64, 26, 32), 0.40f, 0.42f, 4.0f},
       {Silhouette::Rocks, Color::Bytes(44, 20, 24), 0.75f, 0.15f, 2.8f}}},
     EdgeStyle::EmberCrust,
     Color::Bytes(84, 62, 64),
     Color::Bytes(255, 146, 64),
     Color::Bytes(40, 26, 28),
     Color::Bytes(92, 70, 70),
     Color::Bytes(40, 14, 12)},
    {"Desert",
     Color::Bytes(236, 150, 96),
     Color::Bytes(255, 222, 160),
     Color::Bytes(255, 250, 220),
     {{{Silhouette::Dunes, Color::Bytes(240, 190, 130), 0.10f, 0.42f, 14.0f},
       {Silhouette::Pillars, Color::Bytes(212, 150, 100), 0.36f, 0.50f, 6.0f},
       {Silhouette::Dunes, Color::Bytes(190, 124, 80), 0.70f, 0.18f, 6.0f}}},
     EdgeStyle::SandRipples,
     Color::Bytes(238, 206, 140),
     Color::Bytes(255, 240, 196),
     Color::Bytes(188, 150, 92),
     Color::Bytes(196, 160, 110),
     Color::Bytes(52, 34, 22)},
}};

// The world of a level theme; out of range: the first world.
inline const WorldPalette& WorldOf(int theme) {
    return kWorlds[theme >= 0 && theme < static_cast<int>(kWorlds.size()) ? theme : 0];
}

// The liquids and the snow the maps use.
enum class LiquidKind { Water, Lava, Tar, Snow };
inline constexpr int kLiquidKindCount = 4;

// How a liquid moves and what it is coloured.
//   surface .. deep  the depth gradient, top to bottom
//   crest            the highlight line along the waves
//   detail           its own motion: water glints, lava bubbles, tar sheen, snow sparkles
struct LiquidLook {
    const char* name;
    Color surface, deep, crest, detail;
    float amplitude;   // wave height, world units
    float wavelength;  // world units
    float speed;       // wave travel, world units per second
    float glow;        // 0..1: a light band above the surface (lava)
};

inline constexpr std::array<LiquidLook, kLiquidKindCount> kLiquids = {{
    {"Water", Color::Bytes(74, 170, 255), Color::Bytes(20, 70, 170), Color::Bytes(210, 240, 255),
     Color::Bytes(255, 255, 255), 0.05f, 1.4f, 0.9f, 0.0f},
    {"Lava", Color::Bytes(255, 150, 40), Color::Bytes(200, 40, 20), Color::Bytes(255, 236, 140),
     Color::Bytes(255, 210, 90), 0.035f, 2.2f, 0.35f, 0.55f},
    {"Tar", Color::Bytes(42, 28, 58), Color::Bytes(8, 5, 14), Color::Bytes(200, 160, 240),
     Color::Bytes(232, 210, 255), 0.02f, 3.0f, 0.18f, 0.0f},
    {"Snow", Color::Bytes(248, 252, 255), Color::Bytes(178, 212, 236), Color::Bytes(255, 255, 255),
     Color::Bytes(150, 220, 255), 0.0f, 1.0f, 0.0f, 0.0f},
}};

inline const LiquidLook& LiquidOf(LiquidKind kind) {
    return kLiquids[static_cast<int>(kind)];
}

}  // namespace game
