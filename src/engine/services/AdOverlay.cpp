/*
 * Draws the banner, the interstitial card and the rewarded "video" from plain shapes and text, and
 * tells which part of them a point hits. Nothing is kept between calls: each result follows from
 * the screen size and the AdOverlayState passed in. Draw and HitTest take their rectangles from
 * the same BannerRect, CardRect and CloseButtonRect, so what is seen and what can be pressed agree
 * as long as both get the same screen size. Coordinates are in output pixels with y growing
 * downwards, and later shapes cover earlier ones.
 */
#include "engine/services/AdOverlay.h"
#include "engine/content/Translator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

const Color kDim = Color{0.0f, 0.0f, 0.0f, 0.78f};
const Color kCardColor = Color::Bytes(244, 247, 252);
const Color kSkyTop = Color::Bytes(52, 104, 200);
const Color kSkyBottom = Color::Bytes(168, 210, 248);
const Color kSnow = Color::Bytes(250, 252, 255);
const Color kRock = Color::Bytes(92, 116, 156);
const Color kRockDark = Color::Bytes(62, 82, 120);
const Color kInk = Color::Bytes(28, 34, 52);
const Color kInkSoft = Color::Bytes(96, 104, 124);
const Color kInstall = Color::Bytes(40, 168, 92);
const Color kCloseBack = Color{0.08f, 0.09f, 0.12f, 0.85f};

// The top colour goes on the first two corners and the bottom colour on the last two, so the blend
// is vertical; the two triangles share the diagonal from corner 0 to corner 2.
void Quad(RenderBackend& b, const UiRect& r, Color top, Color bottom) {
    std::vector<Vertex> v = {{{r.x, r.y}, top, {}},
                             {{r.x + r.w, r.y}, top, {}},
                             {{r.x + r.w, r.y + r.h}, bottom, {}},
                             {{r.x, r.y + r.h}, bottom, {}}};
    b.DrawGeometry(kNoTexture, v, {0, 1, 2, 0, 2, 3});
}

void Triangle(RenderBackend& b, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, Color c) {
    std::vector<Vertex> v = {{p0, c, {}}, {p1, c, {}}, {p2, c, {}}};
    b.DrawGeometry(kNoTexture, v);
}

void Disc(RenderBackend& b, glm::vec2 centre, float radius, Color c) {
    constexpr int kSegments = 40;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back({centre, c, {}});
    // Runs one step past the last segment, repeating the first rim point as vertex 41, so that i +
    // 1 below is a valid index for the final triangle, 0-40-41.
    for (int i = 0; i <= kSegments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        v.push_back({centre + radius * glm::vec2(std::cos(a), std::sin(a)), c, {}});
    }
    for (int i = 1; i <= kSegments; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    b.DrawGeometry(kNoTexture, v, idx);
}

// A rect with rounded corners (radius clamped to half the shorter side), as one fan of
// triangles, so a translucent one blends evenly.
void RoundRect(RenderBackend& b, const UiRect& r, float radius, Color c) {
    // Without the clamp the corner centres would cross over. A 100 by 20 rect asked for radius 30
    // gets 10, which makes it a pill.
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    constexpr int kCornerSteps = 8;
    // The order must match the angles below: with y downwards, corner 0 sweeps 0 to 90 degrees at
    // the bottom right, then come bottom left, top left and top right. Another order would make
    // the outline cross itself.
    const glm::vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + radius}};
    std::vector<Vertex> v{{r.center(), c, {}}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kCornerSteps; ++i) {
            float a =
                kPi * 0.5f * (static_cast<float>(corner) + static_cast<float>(i) / kCornerSteps);
            v.push_back({centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)), c, {}});
        }
    std::vector<int> idx;
    // Counts the rim points without the centre: 4 corners of 9 points give 36. The index i % n + 1
    // then turns 36 into 1 and closes the fan without a repeated vertex.
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i % n + 1);
    }
    b.DrawGeometry(kNoTexture, v, idx);
}

void Text(RenderBackend& b, std::string_view text, glm::vec2 at, float size, Color c,
          TextAlign align = TextAlign::Center, TextVAlign valign = TextVAlign::Middle,
          bool bold = false) {
    TextStyle s;
    // Sizes arrive as fractions of a layout height, so they are rounded to whole numbers and kept
    // at 8 or more to stay legible on small screens.
    s.size = std::max(8.0f, std::round(size));
    s.color = c;
    s.align = align;
    s.valign = valign;
    s.bold = bold;
    b.DrawText(text, at, s);
}

// The small yellow "Ad" mark every ad carries.
void AdBadge(RenderBackend& b, glm::vec2 topLeft, float h) {
    TextStyle style;
    // Must stay the same size rule and weight that Text applies below, or the measured width would
    // not fit the word that is drawn.
    style.size = std::max(8.0f, std::round(h * 0.66f));
    style.bold = true;
    const float textW = b.MeasureText(Translator::Translate("Ad"), style).x;
    // Grows with the translated word but is never narrower than 1.6 heights: at h = 20 the minimum
    // is 32, and a 30 wide word gives 42.
    UiRect r{topLeft.x, topLeft.y, std::max(h * 1.6f, textW + h * 0.6f), h};
    RoundRect(b, r, h * 0.2f, AdOverlay::kBannerAccent);
    Text(b, Translator::Translate("Ad"), r.center(), h * 0.66f, kInk, TextAlign::Center,
         TextVAlign::Middle, true);
}

void CloseButton(RenderBackend& b, const UiRect& r) {
    glm::vec2 c = r.center();
    float radius = r.w * 0.5f;
    Disc(b, c, radius, kCloseBack);
    // Each arm ends at 0.42 of the radius along both axes, about 0.59 from the centre, so the
    // cross stays inside the disc.
    float arm = radius * 0.42f;
    float width = std::max(2.0f, radius * 0.16f);
    b.DrawLine(c + glm::vec2(-arm, -arm), c + glm::vec2(arm, arm), width, Color::White());
    b.DrawLine(c + glm::vec2(-arm, arm), c + glm::vec2(arm, -arm), width, Color::White());
}

// Snowy peaks over a sky: the artwork of the game the ads promote (kept inside r).
void Mountains(RenderBackend& b, const UiRect& r) {
    // The outer peaks reach past the rect, from -0.08 to 1.12 of its width, so they need the clip;
    // it must be popped at the end or later drawing would be cut too.
    b.PushClipRect(r);
    Quad(b, r, kSkyTop, kSkyBottom);
    Disc(b, {r.x + r.w * 0.78f, r.y + r.h * 0.28f}, r.h * 0.11f, Color::Bytes(255, 232, 150));
    float base = r.y + r.h;
    // Takes the centre and half width as fractions of r.w and the height as a fraction of r.h,
    // measured up from the bottom edge.
    auto peak = [&](float cx, float halfWidth, float height, Color rock) {
        glm::vec2 top{r.x + r.w * cx, base - r.h * height};
        glm::vec2 left{top.x - r.w * halfWidth, base};
        glm::vec2 right{top.x + r.w * halfWidth, base};
        Triangle(b, left, top, right, rock);
        // The snow cap: the upper third of the same triangle.
        constexpr float k = 0.34f;
        Triangle(b, top + (left - top) * k, top, top + (right - top) * k, kSnow);
    };
    peak(0.22f, 0.30f, 0.62f, kRockDark);
    peak(0.55f, 0.34f, 0.80f, kRock);
    peak(0.86f, 0.26f, 0.55f, kRockDark);
    // Comes after the peaks so that the snow covers their feet.
    b.FillRect({r.x, base - r.h * 0.10f, r.w, r.h * 0.10f}, kSnow);
    b.PopClipRect();
}

void DrawBanner(RenderBackend& b, glm::vec2 screen, AdViewPosition position) {
    UiRect r = AdOverlay::BannerRect(screen, position);
    b.FillRect(r, AdOverlay::kBannerColor);
    // A lighter line along the edge that faces the game.
    const bool top = IsTopPosition(position);
    float edge = std::max(2.0f, r.h * 0.05f);
    // Only the top row has the game below it; the centre and bottom rows get the line on their
    // upper edge.
    b.FillRect({r.x, top ? r.y + r.h - edge : r.y, r.w, edge}, Color::Bytes(86, 156, 224));

    float pad = r.h * 0.16f;
    AdBadge(b, {r.x + pad * 0.6f, r.y + pad * 0.6f}, r.h * 0.28f);
    float icon = r.h - 2 * pad;
    // The extra half height moves the icon past the badge: at its minimum width the badge ends at
    // about 0.54 of the banner height, and the icon starts at 0.66.
    UiRect iconRect{r.x + pad + r.h * 0.5f, r.y + pad, icon, icon};
    RoundRect(b, iconRect, icon * 0.2f, kSkyBottom);
    Mountains(b,
              {iconRect.x + icon * 0.12f, iconRect.y + icon * 0.18f, icon * 0.76f, icon * 0.64f});

    float buttonW = std::min(r.w * 0.22f, r.h * 2.2f);
    UiRect button{r.x + r.w - pad - buttonW, r.y + pad * 1.3f, buttonW, r.h - 2.6f * pad};
    RoundRect(b, button, button.h * 0.3f, AdOverlay::kBannerAccent);
    Text(b, Translator::Translate("PLAY"), button.center(), button.h * 0.55f, kInk,
         TextAlign::Center, TextVAlign::Middle, true);

    float textX = iconRect.x + icon + pad;
    float textW = button.x - pad - textX;
    // The text depends on the gap between icon and button, compared with the banner height. A left
    // banner on a 320 by 480 screen is 160 by 50 and leaves about 34, so it has no text; the
    // tagline needs more than 3.5 heights.
    if (textW > r.h) {
        Text(b, "Glacier Run", {textX, r.y + r.h * 0.36f}, r.h * 0.30f, Color::White(),
             TextAlign::Left, TextVAlign::Middle, true);
        if (textW > r.h * 3.5f)
            Text(b, Translator::Translate("Race down frozen slopes"), {textX, r.y + r.h * 0.70f},
                 r.h * 0.22f, Color::Bytes(200, 224, 250), TextAlign::Left, TextVAlign::Middle);
    }
}

void DrawInterstitial(RenderBackend& b, glm::vec2 screen) {
    b.FillRect({0, 0, screen.x, screen.y}, kDim);
    UiRect card = AdOverlay::CardRect(screen);
    float radius = card.h * 0.03f;
    RoundRect(b, card, radius, kCardColor);
    // Starts one radius below the card's top because Mountains fills a square-cornered rect, which
    // would hide the rounded corners. The strip and two discs fill that band in kSkyTop, the
    // colour the sky gradient starts with, so no seam shows.
    UiRect art{card.x, card.y + radius, card.w, card.h * 0.56f - radius};
    b.FillRect({card.x + radius, card.y, card.w - 2 * radius, radius}, kSkyTop);
    Disc(b, {card.x + radius, card.y + radius}, radius, kSkyTop);
    Disc(b, {card.x + card.w - radius, card.y + radius}, radius, kSkyTop);
    Mountains(b, art);
    AdBadge(b, {card.x + card.h * 0.03f, card.y + card.h * 0.03f}, card.h * 0.045f);

    float y = art.y + art.h;
    // The space under the artwork, 0.44 of the card's height; the texts and the button are placed
    // by fractions of it. With a card 500 high it is 220, so the button starts 132 down and is
    // about 57 high.
    float rest = card.y + card.h - y;
    Text(b, "Glacier Run", {card.x + card.w * 0.5f, y + rest * 0.20f}, card.h * 0.075f, kInk,
         TextAlign::Center, TextVAlign::Middle, true);
    Text(b, Translator::Translate("Race your friends down frozen slopes"),
         {card.x + card.w * 0.5f, y + rest * 0.42f}, card.h * 0.038f, kInkSoft);
    UiRect install{card.x + card.w * 0.28f, y + rest * 0.60f, card.w * 0.44f, rest * 0.26f};
    RoundRect(b, install, install.h * 0.5f, kInstall);
    Text(b, Translator::Translate("INSTALL"), install.center(), install.h * 0.45f, Color::White(),
         TextAlign::Center, TextVAlign::Middle, true);

    CloseButton(b, AdOverlay::CloseButtonRect(screen, AdScreen::Interstitial));
}

void DrawRewarded(RenderBackend& b, glm::vec2 screen, const AdOverlayState& s) {
    // A video length of zero or less counts as finished, which also avoids dividing by zero.
    const float progress =
        s.videoSeconds > 0.0 ? static_cast<float>(std::clamp(s.elapsed / s.videoSeconds, 0.0, 1.0))
                             : 1.0f;
    // The "video": peaks and a sled that crosses the snow as the video plays.
    UiRect scene{0, 0, screen.x, screen.y};
    Mountains(b, scene);
    // Darker towards the top, so the bar over it reads well.
    Quad(b, {0, 0, screen.x, screen.y * 0.22f}, Color{0.0f, 0.0f, 0.0f, 0.45f}, Color::Clear());
    float slopeY = scene.y + scene.h * 0.93f;
    // The sled travels from 8% to 88% of the width and so never leaves the screen: on 1920 pixels,
    // from about 154 to 1690.
    float sledX = screen.x * (0.08f + 0.80f * progress);
    float unit = screen.y * 0.035f;
    RoundRect(b, {sledX - unit * 1.4f, slopeY - unit * 1.1f, unit * 2.8f, unit * 0.9f}, unit * 0.3f,
              Color::Bytes(214, 52, 60));
    Disc(b, {sledX, slopeY - unit * 1.8f}, unit * 0.7f, Color::Bytes(255, 206, 160));
    b.FillRect({sledX - unit * 1.6f, slopeY - unit * 0.25f, unit * 3.2f, unit * 0.22f}, kInk);

    // The top bar: close on the left, the countdown on the right.
    CloseButton(b, AdOverlay::CloseButtonRect(screen, AdScreen::Rewarded));
    float pillH = screen.y * 0.065f;
    TextStyle pillText;
    pillText.size = std::max(8.0f, std::round(pillH * 0.42f));
    pillText.bold = true;
    // Wide enough for the longest text, so the pill keeps its size when the reward comes.
    const float pillW =
        std::max(pillH * 4.6f,
                 b.MeasureText(Translator::Translate("Reward earned"), pillText).x + pillH * 1.9f);
    UiRect pill{screen.x - pillW - pillH * 0.5f, pillH * 0.5f, pillW, pillH};
    RoundRect(b, pill, pillH * 0.5f, kCloseBack);
    if (!s.rewardGranted) {
        // A ring of the time left.
        glm::vec2 c{pill.x + pillH * 0.55f, pill.y + pillH * 0.5f};
        Disc(b, c, pillH * 0.34f, Color::Bytes(70, 76, 96));
        const int segs = 32;
        std::vector<Vertex> v{{c, AdOverlay::kBannerAccent, {}}};
        std::vector<int> idx;
        // Rounded up so that a sliver stays lit until the time is over: a quarter of the way
        // through, 24 of 32 segments are lit, and at the end none.
        const int lit = static_cast<int>(std::ceil((1.0f - progress) * segs));
        for (int i = 0; i <= lit; ++i) {
            // Starts at twelve o'clock and runs clockwise, since y grows downwards; the lit arc
            // therefore shrinks back towards the top.
            float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / segs;
            v.push_back({c + pillH * 0.34f * glm::vec2(std::cos(a), std::sin(a)),
                         AdOverlay::kBannerAccent,
                         {}});
        }
        for (int i = 1; i <= lit; ++i) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
        // Time can be up before rewardGranted is set; no segment is lit then, and there is nothing
        // to draw.
        if (!idx.empty()) b.DrawGeometry(kNoTexture, v, idx);
        // Covers the middle of the wedge, which turns it into a ring.
        Disc(b, c, pillH * 0.2f, Color::Bytes(26, 28, 36));
    }
    // While the ring is shown the text is centred in the space to its right, afterwards in the
    // whole pill.
    const float textX =
        s.rewardGranted ? pill.x + pill.w * 0.5f : pill.x + pillH + (pill.w - pillH) * 0.5f;
    Text(b, AdOverlay::CountdownText(s), {textX, pill.y + pill.h * 0.5f}, pillH * 0.42f,
         Color::White(), TextAlign::Center, TextVAlign::Middle, true);

    // The progress bar and the "Ad" mark along the bottom.
    float barH = std::max(4.0f, screen.y * 0.012f);
    b.FillRect({0, screen.y - barH, screen.x, barH}, Color{1, 1, 1, 0.25f});
    b.FillRect({0, screen.y - barH, screen.x * progress, barH}, AdOverlay::kBannerAccent);
    AdBadge(b, {screen.y * 0.03f, screen.y - barH - screen.y * 0.075f}, screen.y * 0.045f);

    if (s.rewardGranted) {
        // Sized from the screen height alone, so it keeps its shape at any aspect ratio; 0.42 is
        // half of the 0.84 width, which centres it.
        UiRect panel{screen.x * 0.5f - screen.y * 0.42f, screen.y * 0.36f, screen.y * 0.84f,
                     screen.y * 0.26f};
        RoundRect(b, panel, panel.h * 0.12f, Color{0.05f, 0.06f, 0.10f, 0.82f});
        Text(b, Translator::Translate("Reward earned!"),
             {panel.x + panel.w * 0.5f, panel.y + panel.h * 0.36f}, panel.h * 0.22f,
             AdOverlay::kBannerAccent, TextAlign::Center, TextVAlign::Middle, true);
        Text(b, Translator::Translate("Close the ad to collect it"),
             {panel.x + panel.w * 0.5f, panel.y + panel.h * 0.7f}, panel.h * 0.13f, Color::White());
    }
}

}  // namespace

UiRect AdOverlay::BannerRect(glm::vec2 screen, AdViewPosition position) {
    // Nine percent of the height within 50 to 90: a screen 480 high gives 50, 720 gives 65 and
    // 1080 gives 90.
    const float h = std::clamp(std::round(screen.y * 0.09f), 50.0f, 90.0f);
    const int p = static_cast<int>(position);
    // This and the column choice rely on the enum's numeric values, so renumbering AdViewPosition
    // would move banners.
    const int row = p <= 2 ? 0 : p <= 5 ? 1 : 2;  // top, centre, bottom
    // Columns: 0 left, 1 centre, 2 right (the centre row lists centre, left, right).
    int column = 1;
    if (row == 1)
        column = p == 3 ? 1 : p == 4 ? 0 : 2;
    else
        column = p % 3;
    // A centre column banner spans the full width; a side one takes half the screen but at most 8
    // heights. At 1920 by 1080 that is 720, so a right one starts at x = 1200.
    const float w = column == 1 ? screen.x : std::min(screen.x * 0.5f, h * 8.0f);
    const float x = column == 0 ? 0.0f : column == 1 ? (screen.x - w) * 0.5f : screen.x - w;
    const float y = row == 0 ? 0.0f : row == 1 ? std::round((screen.y - h) * 0.5f) : screen.y - h;
    return {x, y, w, h};
}

UiRect AdOverlay::CardRect(glm::vec2 screen) {
    float h = std::round(screen.y * 0.84f);
    // Normally 1.2 times as wide as high, limited to 92% of a narrow screen. At 1920 by 1080 the
    // card is 1088 by 907.
    float w = std::round(std::min(screen.x * 0.92f, h * 1.2f));
    return {std::round((screen.x - w) * 0.5f), std::round((screen.y - h) * 0.5f), w, h};
}

UiRect AdOverlay::CloseButtonRect(glm::vec2 screen, AdScreen kind) {
    float size = std::max(32.0f, std::round(screen.y * 0.065f));
    // The rewarded button sits at the top left of the screen, clear of the countdown on the right;
    // the interstitial's lies inside the card at its top right.
    if (kind == AdScreen::Rewarded) {
        float m = size * 0.5f;
        return {m, m, size, size};
    }
    UiRect card = CardRect(screen);
    float m = size * 0.3f;
    return {card.x + card.w - size - m, card.y + m, size, size};
}

std::string AdOverlay::CountdownText(const AdOverlayState& s) {
    // The flag decides, not the clock, so the countdown stays at 0 until the reward is actually
    // granted.
    if (s.rewardGranted) return Translator::Translate("Reward earned");
    // Rounds up, so 4.2 seconds left reads 5. The small subtraction keeps a floating-point residue
    // such as 5.0000000001 from reading 6.
    int left = static_cast<int>(std::ceil(std::max(0.0, s.videoSeconds - s.elapsed) - 1e-6));
    return Translator::Format("Reward in {0}", {std::to_string(std::max(left, 0))});
}

void AdOverlay::Draw(RenderBackend& backend, const AdOverlayState& state) {
    if (backend.headless()) return;
    glm::ivec2 size = backend.outputSize();
    glm::vec2 screen{static_cast<float>(size.x), static_cast<float>(size.y)};
    // A full-screen ad replaces the banner instead of covering it; HitTest follows the same rule
    // by testing the banner last.
    if (state.bannerVisible && state.screen == AdScreen::None)
        DrawBanner(backend, screen, state.bannerPosition);
    if (state.screen == AdScreen::Interstitial) DrawInterstitial(backend, screen);
    if (state.screen == AdScreen::Rewarded) DrawRewarded(backend, screen, state);
}

// Pure geometry that needs no backend, so it also works headless, where Draw does nothing.
AdOverlay::Hit AdOverlay::HitTest(glm::vec2 screen, const AdOverlayState& state, glm::vec2 point) {
    switch (state.screen) {
        case AdScreen::Interstitial:
            // Has to come before the card test, because the button lies within the card and would
            // otherwise report Body.
            if (CloseButtonRect(screen, AdScreen::Interstitial).Contains(point)) return Hit::Close;
            // A point on the dimmed area gives Blocked rather than None, so callers can tell it
            // from a point with no ad over it.
            return CardRect(screen).Contains(point) ? Hit::Body : Hit::Blocked;
        case AdScreen::Rewarded:
            // The rewarded ad fills the screen, so every point apart from the close button belongs
            // to its body.
            return CloseButtonRect(screen, AdScreen::Rewarded).Contains(point) ? Hit::Close
                                                                               : Hit::Body;
        case AdScreen::None:
            break;
    }
    if (state.bannerVisible && BannerRect(screen, state.bannerPosition).Contains(point))
        return Hit::Banner;
    return Hit::None;
}

}  // namespace engine
