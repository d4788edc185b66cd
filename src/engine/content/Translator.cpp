/*
 * Holds one program-wide lookup function and runs text through it, falling back to the text given.
 * Use sets the function; bound and Translate read it. Format translates the pattern first and
 * fills in the arguments afterwards, so the table is asked for the text with its placeholders
 * still in it.
 */
#include "engine/content/Translator.h"

#include <vector>

namespace engine {
namespace {

Translator::Function& Lookup() {
    static Translator::Function lookup;
    return lookup;
}

}  // namespace

void Translator::Use(Function lookup) {
    Lookup() = std::move(lookup);
}

bool Translator::bound() {
    return static_cast<bool>(Lookup());
}

std::string Translator::Translate(std::string_view text) {
    if (const Function& lookup = Lookup()) {
        std::string translated = lookup(text);
        if (!translated.empty()) return translated;
    }
    return std::string(text);
}

std::string Translator::Format(std::string_view pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string text = Translate(pattern);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            // At most two characters may stand between the braces: "{7}" gives close - i = 2 and
            // "{12}" gives 3, while "{123}" gives 4 and stays as written.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                bool digits = true;
                std::size_t index = 0;
                for (std::size_t k = i + 1; k < close; k++) {
                    if (text[k] < '0' || text[k] > '9') digits = false;
                    index = index * 10 + static_cast<std::size_t>(text[k] - '0');
                }
                if (digits && index < values.size()) {
                    // The scan runs over text, not out, so braces inside an argument are not
                    // expanded.
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace engine
