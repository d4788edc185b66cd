// Fitting a text into its box, measured by the headless backend's estimate (0.6 x size wide a
// character, 1.17 x size tall a line): kept as it is when it fits, wrapped at spaces when the box
// is tall enough, shrunk when it is not, and reported when even the smallest size is too big.
// A Text with fit on lays out again when its text or its rect changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/NullBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace {

TEST(TextFit, KeepsWrapsShrinksOrSaysItCannot) {
    engine::NullBackend backend;
    struct Case {
        const char* text;
        glm::vec2 box;
        const char* shown;
        float size;
        bool fits;
    };
    // "Tap Swap to play" at 10 px: 16 characters, 96 x 11.7.
    const Case cases[] = {
        {"Tap Swap to play", {100, 12}, "Tap Swap to play", 10.0f, true},
        {"Tap Swap to play", {60, 24}, "Tap Swap\nto play", 10.0f, true},  // two lines
        {"Tap Swap to play", {84, 12}, "Tap Swap to play", 8.5f, true},    // one line, smaller
        {"Unbreakable", {50, 40}, "Unbreakable", 7.5f, true},              // no space to wrap at
        {"Tap Swap to play", {20, 5}, "Tap\nSwap\nto\nplay", 5.0f, false},
        {"a\nb c", {100, 30}, "a\nb c", 10.0f, true},  // its own breaks kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.box.x));
        engine::TextStyle style;
        style.size = 10.0f;
        const engine::FittedText f = engine::FitText(backend, c.text, style, c.box, 0.5f);
        EXPECT_EQ(f.text, c.shown);
        EXPECT_NEAR(f.size, c.size, 0.01f);
        EXPECT_EQ(f.fits, c.fits);
        if (c.fits) {
            EXPECT_LE(f.measured.x, c.box.x + 0.5f);
            EXPECT_LE(f.measured.y, c.box.y + 0.5f);
        }
    }
}

TEST(TextFit, ATextLaysOutAgainWhenItsTextOrRectChanges) {
    engine::NullBackend backend;
    engine::Text t;
    t.fontSize = 10.0f;
    t.fit = true;
    t.padding = 5.0f;  // 10 of the width kept clear
    t.text = "Tap Swap";
    EXPECT_EQ(t.Layout(backend, {60, 12}, 1.0f).size, 10.0f);  // 48 in 50
    t.text = "Tap Swap to play";
    EXPECT_EQ(t.Layout(backend, {60, 24}, 1.0f).text, "Tap Swap\nto play");
    EXPECT_LT(t.Layout(backend, {60, 12}, 1.0f).size, 10.0f) << "one line only: it shrinks";
    const engine::FittedText twice = t.Layout(backend, {120, 48}, 2.0f);  // padding 10 px now
    EXPECT_EQ(twice.text, "Tap Swap\nto play");
    EXPECT_EQ(twice.size, 20.0f);
    t.fit = false;
    const engine::FittedText plain = t.Layout(backend, {60, 12}, 1.0f);
    EXPECT_EQ(plain.text, "Tap Swap to play");
    EXPECT_FALSE(plain.fits);
}

}  // namespace
