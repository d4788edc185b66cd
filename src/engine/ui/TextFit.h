#pragma once
// Fitting a text into a box: the lines and the font size that keep it inside.
//
//   engine::FittedText f = engine::FitText(backend, "Tap Swap to play the other one",
//                                          {.size = 44, .bold = true}, {600, 90}, 0.5f);
//   backend.DrawText(f.text, anchor, style with f.size);
//
// A text that fits as it is stays as it is. Otherwise, from the full size down to minScale of
// it in steps of 5 %, the first size at which the text fits wins: on one line, or wrapped at its
// spaces onto as many lines as the box is tall enough for. When even the smallest size does not
// fit, the smallest size with the best wrapping is returned and `fits` is false. Sizes are the
// backend's measures (the real font, or its estimate without one); a text with line breaks of
// its own keeps them.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

struct FittedText {
    std::string text;          // the text with the line breaks it is drawn with
    float size = 0.0f;         // the font's pixel size
    glm::vec2 measured{0, 0};  // its size with that font
    bool fits = true;
};

FittedText FitText(RenderBackend& backend, std::string_view text, const TextStyle& style,
                   glm::vec2 box, float minScale);

}  // namespace engine
