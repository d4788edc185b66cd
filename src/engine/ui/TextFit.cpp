/*
 * Finds the largest font size that fits by trying sizes and measuring them with the backend. At
 * each size FitText tries the text as it is and then, if it contains spaces, the lines that Wrap
 * builds from Words. Wrapping measures again for nearly every word, so a long text is costly to
 * fit and the result is worth keeping.
 */
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

bool Inside(glm::vec2 measured, glm::vec2 box) {
    constexpr float kSlack = 0.5f;  // rounding of the measured pixels
    return measured.x <= box.x + kSlack && measured.y <= box.y + kSlack;
}

// The words of one line of the text, split at spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        // Runs of spaces yield no empty words, so wrapped text has single spaces.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Greedy wrapping: each line takes as many words as stay within `width`; a word wider than
// the width has a line of its own.
std::string Wrap(RenderBackend& backend, std::string_view text, const TextStyle& style,
                 float width) {
    std::string out;
    std::size_t at = 0;
    // The equal case gives a text ending in a line break its last, empty line.
    while (at <= text.size()) {
        const std::size_t nl = text.find('\n', at);
        const std::string_view line =
            text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        std::string current;
        for (std::string_view word : Words(line)) {
            std::string candidate =
                current.empty() ? std::string(word) : current + " " + std::string(word);
            // Without the empty test, a word too wide for the box would put a blank line before
            // itself.
            if (!current.empty() && backend.MeasureText(candidate, style).x > width) {
                out += current + "\n";
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
        }
        out += current;
        if (nl == std::string_view::npos) break;
        out += "\n";
        at = nl + 1;
    }
    return out;
}

}  // namespace

FittedText FitText(RenderBackend& backend, std::string_view text, const TextStyle& style,
                   glm::vec2 box, float minScale) {
    TextStyle s = style;
    FittedText best;
    const bool wraps = text.find(' ') != std::string_view::npos;
    // A minScale of 0.5 gives 10 steps, so 11 sizes from 100 % to 50 %. Rounding keeps a quotient
    // just under 10 from losing the last one, and a minScale above 1 still gets one try.
    const int steps = std::max(0, static_cast<int>(std::lround((1.0f - minScale) / 0.05f)));
    for (int i = 0; i <= steps; ++i) {
        s.size = style.size * (1.0f - 0.05f * static_cast<float>(i));
        best.text = std::string(text);
        best.size = s.size;
        best.measured = backend.MeasureText(best.text, s);
        if (Inside(best.measured, box)) return best;
        if (!wraps) continue;
        std::string wrapped = Wrap(backend, text, s, box.x);
        const glm::vec2 measured = backend.MeasureText(wrapped, s);
        // On the last step the wrapped text is kept even if too big, for the return after the
        // loop.
        if (Inside(measured, box) || i == steps) {
            best.text = std::move(wrapped);
            best.measured = measured;
            if (Inside(measured, box)) return best;
        }
    }
    best.fits = false;
    return best;
}

}  // namespace engine
