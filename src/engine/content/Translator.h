#pragma once
// The player's language for texts made in code (toasts, ad overlays, reminders, button texts).
// A text is its own key: the English text. The game binds its language table with Use; unbound,
// or for a text the table does not hold, Translate gives the text back unchanged, so English
// always shows.
//
// Labels designed into a screen are translated by their own component; this is for the texts
// code puts on screen. Main thread only.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Translator {
public:
    // Returns the translation of text, or "" when there is none.
    using Function = std::function<std::string(std::string_view text)>;

    Translator() = delete;

    // Binds the table lookup (an empty function unbinds).
    static void Use(Function lookup);
    static bool bound();

    static std::string Translate(std::string_view text);
    // Translate(pattern) with every "{0}", "{1}", ... replaced by the argument at that position.
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args);
};

}  // namespace engine
